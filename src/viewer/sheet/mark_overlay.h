#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drawing/drawn_extent.h"

namespace kalvaro {

class Document;

// Outlines drawn over the sheet around components found or pointed to, in a highlight
// colour, until the next click on the sheet or Esc, or until another model or library comes
// on show: a mark names a component by its number on the page it was made on. A transparent layer
// over the sheet's own picture, so marking never repaints the page.
class MarkOverlay final : public QWidget {
  Q_OBJECT

 public:
  MarkOverlay(const Document& document, QWidget* sheet);

  // Where a marked component lies on the sheet, in sheet pixels; nothing when it is not there.
  using Bounds = std::function<std::optional<SheetBox>(int)>;

  // Components of the page on show, or with bounds of a page painted over it (the old
  // version under review).
  void SetMarks(std::vector<int> components, Bounds bounds = {});
  const std::vector<int>& Marks() const { return marks_; }
  // The marked components' boxes on the sheet view, their shown texts included; the ring
  // drawn round each leaves them clear and is never too small to see.
  std::vector<QRect> MarkedBoxes() const;
  void Clear();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const Document& document_;
  std::string model_;  // the model on show when the marks were set
  std::vector<int> marks_;
  Bounds bounds_;
};

}  // namespace kalvaro
