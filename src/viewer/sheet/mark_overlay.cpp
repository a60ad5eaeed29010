/*
 * Draws rings round chosen components on a transparent widget laid over the sheet. SetMarks keeps
 * component numbers and the model's name, not boxes; MarkedBoxes works the boxes out anew at each
 * paint, from the scroll offsets of that moment. An event filter on the sheet keeps the overlay at
 * its size and clears the marks on a click or Esc, and signals of the document clear them when the
 * numbers no longer apply.
 */
#include "viewer/sheet/mark_overlay.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "drawing/drawn_extent.h"
#include "library/document.h"

namespace kalvaro {
namespace {

const QColor kHighlight(255, 140, 0);
// A mark tints what it surrounds, so that the texts under it stay legible.
const QColor kTint(255, 140, 0, 56);
constexpr int kPadding = 4;
// The ring is at least this wide and high, so that a mark shows at any zoom.
constexpr int kSmallestRing = 28;

// Widens the box evenly on both sides up to the given size and never shrinks it. An odd rest goes
// to the right or bottom: from 21 to 28 wide adds 3 on the left and 4 on the right.
QRect Grown(QRect box, int width, int height) {
  const int across = std::max(width - box.width(), 0), down = std::max(height - box.height(), 0);
  return box.adjusted(-across / 2, -down / 2, across - across / 2, down - down / 2);
}

// The padding comes first: a box 10 wide becomes 18 and is then grown to 28, while one 50 wide
// ends at 58.
QRect Ring(const QRect& box) {
  return Grown(box.adjusted(-kPadding, -kPadding, kPadding, kPadding), kSmallestRing,
               kSmallestRing);
}

}  // namespace

MarkOverlay::MarkOverlay(const Document& document, QWidget* sheet)
    : QWidget(sheet), document_(document) {
  // Clicks fall through to the sheet, where the event filter sees them.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setGeometry(sheet->rect());
  sheet->installEventFilter(this);
  connect(&document, &Document::LibraryOpened, this, &MarkOverlay::Clear);
  connect(&document, &Document::PageEmptied, this, &MarkOverlay::Clear);
  // A change within the same model keeps the marks.
  connect(&document, &Document::PageChanged, this, [this] {
    if (document_.CurrentModelName() != model_) Clear();
  });
  show();
}

void MarkOverlay::SetMarks(std::vector<int> components, Bounds bounds) {
  marks_ = std::move(components);
  // Replaced even when empty, so that marks set without bounds are measured on the page again.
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
  // The base class lets the event pass, so the sheet still handles the click or key that cleared
  // the marks.
  return QWidget::eventFilter(watched, event);
}

std::vector<QRect> MarkOverlay::MarkedBoxes() const {
  const Page& page = document_.CurrentPage();
  std::vector<QRect> boxes;
  if (document_.CurrentModelName() != model_) return boxes;
  for (int index : marks_) {
    std::optional<SheetBox> found;
    // bounds_ is asked about any number; without it a negative one is skipped, as the cast to
    // size_t would make it huge.
    if (bounds_) {
      found = bounds_(index);
    } else if (index >= 0) {
      found = ComponentExtent(page, static_cast<std::size_t>(index), document_.Measure());
    }
    if (!found) continue;
    const SheetBox& box = *found;
    // Sheet pixels become view pixels: a left edge at 500 with the sheet scrolled by 120 is drawn
    // at 380.
    const std::int64_t x = page.State.ScrollX, y = page.State.ScrollY;
    boxes.emplace_back(QPoint(static_cast<int>(box.Left - x), static_cast<int>(box.Top - y)),
                       QPoint(static_cast<int>(box.Right - x), static_cast<int>(box.Bottom - y)));
  }
  return boxes;
}

void MarkOverlay::paintEvent(QPaintEvent* /*event*/) {
  const std::vector<QRect> boxes = MarkedBoxes();
  if (boxes.empty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(kHighlight, 3));
  painter.setBrush(kTint);
  for (const QRect& box : boxes)
    painter.drawRoundedRect(Ring(box), 3, 3);
}

}  // namespace kalvaro
