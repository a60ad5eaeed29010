#pragma once

#include <QString>

class QAbstractItemView;

namespace kalvaro {

// The report tables copy as tab-separated text, one line per row, so that they paste into a
// spreadsheet or an editor as they show: the selected cells (the rows and columns they span)
// when there is a selection, else the whole table with its column titles first.
QString TableText(const QAbstractItemView& view);

// Makes Ctrl+C (the platform's copy keys) and a "&Copy" context menu item on the view put
// TableText on the clipboard. The view's own copy would take only the current cell.
void InstallTableCopy(QAbstractItemView& view);

}  // namespace kalvaro
