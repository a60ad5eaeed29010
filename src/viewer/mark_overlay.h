#pragma once

#include <QWidget>
#include <vector>

namespace kalvaro {

class Document;

// Outlines drawn over the sheet around components found or pointed to, in a highlight
// colour, until the next click on the sheet or Esc. A transparent layer over the sheet's
// own picture, so marking never repaints the page.
class MarkOverlay final : public QWidget {
  Q_OBJECT

 public:
  MarkOverlay(const Document& document, QWidget* sheet);

  void SetMarks(std::vector<int> components);
  const std::vector<int>& Marks() const { return marks_; }
  // The marked components' boxes on the sheet view, as they are outlined.
  std::vector<QRect> MarkedBoxes() const;
  void Clear();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const Document& document_;
  std::vector<int> marks_;
};

}  // namespace kalvaro
