/*
 * Turns an item view's contents into tab-separated text and puts it on the clipboard. TableText
 * takes the bounding range of the selection, or the whole model without one, and builds one line
 * per row. InstallTableCopy offers this in two ways that both end in CopyTable: an event filter
 * for the copy keys and an action for the context menu. The filter and the action are children of
 * the view, so the references they hold to it do not outlive it.
 */
#include "viewer/dialogs/table_copy.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStringList>
#include <QTableView>
#include <algorithm>

namespace kalvaro {
namespace {

// Both ends are inclusive, so the default last index of -1 describes an empty range over which the
// loops do not run.
struct CellRange {
  int FirstRow = 0;
  int LastRow = -1;
  int FirstColumn = 0;
  int LastColumn = -1;
};

CellRange SelectedRange(const QAbstractItemView& view) {
  const QAbstractItemModel& model = *view.model();
  const QItemSelectionModel* selection = view.selectionModel();
  const QModelIndexList cells = selection ? selection->selectedIndexes() : QModelIndexList();
  // An empty model gives last indexes of -1 here, which again means an empty range.
  if (cells.isEmpty()) return {0, model.rowCount() - 1, 0, model.columnCount() - 1};
  // Starts from one selected cell and widens to the smallest rectangle around them all: cells (1,
  // 2) and (3, 0), as row and column, give rows 1 to 3 and columns 0 to 2.
  CellRange range{cells.front().row(), cells.front().row(), cells.front().column(),
                  cells.front().column()};
  for (const QModelIndex& cell : cells) {
    range.FirstRow = std::min(range.FirstRow, cell.row());
    range.LastRow = std::max(range.LastRow, cell.row());
    range.FirstColumn = std::min(range.FirstColumn, cell.column());
    range.LastColumn = std::max(range.LastColumn, cell.column());
  }
  return range;
}

QString HeaderLine(const QAbstractItemModel& model, const CellRange& range) {
  QStringList titles;
  for (int column = range.FirstColumn; column <= range.LastColumn; ++column)
    titles << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  return titles.join(QLatin1Char('\t'));
}

// Cells of the range that the selection leaves out copy empty, so that columns stay aligned.
QString RowLine(const QAbstractItemModel& model, int row, const CellRange& range,
                const QItemSelectionModel* selection) {
  QStringList cells;
  for (int column = range.FirstColumn; column <= range.LastColumn; ++column) {
    const QModelIndex cell = model.index(row, column);
    // A null selection means that every cell is copied. In the rectangle from (1, 2) and (3, 0),
    // row 1 becomes two empty fields and then its text.
    cells << (selection && !selection->isSelected(cell)
                  ? QString()
                  : model.data(cell, Qt::DisplayRole).toString());
  }
  return cells.join(QLatin1Char('\t'));
}

void CopyTable(const QAbstractItemView& view) {
  QGuiApplication::clipboard()->setText(TableText(view));
}

// Takes the copy keys before the view's own handler (which copies one cell) and before any
// window shortcut that shares them.
class CopyKeyFilter final : public QObject {
 public:
  explicit CopyKeyFilter(QAbstractItemView& view) : QObject(&view), view_(view) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &view_) return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
      return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->matches(QKeySequence::Copy)) return false;
    // Qt sends ShortcutOverride before it looks for a matching shortcut; accepting it makes the
    // key arrive as an ordinary KeyPress. Copying happens on that second event only, so one
    // keystroke copies once.
    key->accept();
    if (event->type() == QEvent::KeyPress) CopyTable(view_);
    return true;
  }

 private:
  QAbstractItemView& view_;
};

}  // namespace

QString TableText(const QAbstractItemView& view) {
  const QAbstractItemModel* model = view.model();
  if (!model) return {};
  const bool selected = view.selectionModel() && view.selectionModel()->hasSelection();
  const CellRange range = SelectedRange(view);
  QStringList lines;
  const auto* table = qobject_cast<const QTableView*>(&view);
  // Only table views have column titles, so a list copies without a title line. isHidden tells
  // whether the header was explicitly hidden, so the answer is also right while the window is not
  // on the screen.
  const bool titled = table && !table->horizontalHeader()->isHidden();
  if (!selected && titled) lines << HeaderLine(*model, range);
  for (int row = range.FirstRow; row <= range.LastRow; ++row)
    lines << RowLine(*model, row, range, selected ? view.selectionModel() : nullptr);
  // Every line ends in a newline, the last one included; a copy without any lines gives an empty
  // string rather than a lone newline.
  return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void InstallTableCopy(QAbstractItemView& view) {
  view.installEventFilter(new CopyKeyFilter(view));
  auto* copy = new QAction(QObject::tr("&Copy"), &view);
  // Shows the keys beside the menu item; while the view has the focus the filter takes them first,
  // so the action does not copy again.
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  QObject::connect(copy, &QAction::triggered, &view, [&view] { CopyTable(view); });
  view.addAction(copy);
  // Makes the view build its context menu from its own actions, which is how the action added
  // above gets there.
  view.setContextMenuPolicy(Qt::ActionsContextMenu);
}

}  // namespace kalvaro
