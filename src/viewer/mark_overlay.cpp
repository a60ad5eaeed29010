/*
 * Keeps component indices with the name of the model they were set for, and outlines those
 * components in a transparent child widget over the sheet. No box is stored: each paint works them
 * out from the document's current page and scroll offsets. The marks go when the sheet gets a
 * mouse press or Esc, or when the document opens, empties or changes to another model.
 */
#include "viewer/mark_overlay.h"

#include <QKeyEvent>
#include <QPainter>

#include "library/document.h"

namespace kalvaro {
namespace {

const QColor kHighlight(255, 140, 0);
constexpr int kPadding = 3;

}  // namespace

MarkOverlay::MarkOverlay(const Document& document, QWidget* sheet)
    : QWidget(sheet), document_(document) {
  // Mouse events fall through to the sheet, where the event filter installed below sees the press
  // that clears the marks.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setGeometry(sheet->rect());
  sheet->installEventFilter(this);
  connect(&document, &Document::Opened, this, &MarkOverlay::Clear);
  connect(&document, &Document::PageEmptied, this, &MarkOverlay::Clear);
  // A page change within the same model keeps its marks.
  connect(&document, &Document::PageChanged, this, [this] {
    if (document_.CurrentModelName() != model_) Clear();
  });
  show();
}

void MarkOverlay::SetMarks(std::vector<int> components, Bounds bounds) {
  marks_ = std::move(components);
  bounds_ = std::move(bounds);
  model_ = document_.CurrentModelName();
  raise();
  update();
}

void MarkOverlay::Clear() {
  if (marks_.empty()) return;
  marks_.clear();
  update();
}

bool MarkOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent()) {
    switch (event->type()) {
      case QEvent::Resize:
        setGeometry(parentWidget()->rect());
        break;
      case QEvent::MouseButtonPress:
        Clear();
        break;
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) Clear();
        break;
      default:
        break;
    }
  }
  // The base filter returns false, so the sheet still handles the event itself.
  return QWidget::eventFilter(watched, event);
}

std::vector<QRect> MarkOverlay::MarkedBoxes() const {
  const Page& page = document_.CurrentPage();
  std::vector<QRect> boxes;
  if (document_.CurrentModelName() != model_) return boxes;
  for (int index : marks_) {
    std::optional<PixelRect> found;
    // A given bounds function decides alone; without one, an index outside the component list is
    // skipped.
    if (bounds_)
      found = bounds_(index);
    else if (index >= 0 && static_cast<std::size_t>(index) < page.Data.Components.size())
      found = page.Data.Components[static_cast<std::size_t>(index)].Bounds;
    if (!found) continue;
    const PixelRect& box = *found;
    // From page to view coordinates: Left 120 at ScrollX 100 gives 20.
    boxes.emplace_back(QPoint(box.Left - page.State.ScrollX, box.Top - page.State.ScrollY),
                       QPoint(box.Right - page.State.ScrollX, box.Bottom - page.State.ScrollY));
  }
  return boxes;
}

void MarkOverlay::paintEvent(QPaintEvent* /*event*/) {
  const std::vector<QRect> boxes = MarkedBoxes();
  if (boxes.empty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(kHighlight, 3));
  painter.setBrush(Qt::NoBrush);
  for (const QRect& box : boxes)
    painter.drawRoundedRect(box.adjusted(-kPadding, -kPadding, kPadding, kPadding), 3, 3);
}

}  // namespace kalvaro
