#pragma once

#include <QObject>
#include <array>

class QLabel;
class QStatusBar;

namespace kalvaro {

class SheetView;

// The status bar's five panels (StatusPanel0-4): the pointer's position on the sheet, the
// current under it in the page's units, and the name of the part under the pointer, "Page 01"
// until one is named.
class StatusPanels final : public QObject {
  Q_OBJECT

 public:
  // The panels are added to bar; sheet must outlive them.
  StatusPanels(QStatusBar& bar, const SheetView& sheet);

 private:
  std::array<QLabel*, 5> panels_{};
};

}  // namespace kalvaro
