#include "viewer/nets/net_overlay.h"

#include <QEvent>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "library/document.h"
#include "model/nets/net_lookup.h"
#include "viewer/sheet/sheet_view.h"

namespace kalvaro {
namespace {

const QColor kHighlight(255, 140, 0);
constexpr qreal kWireWidth = 3;
constexpr qreal kPinDot = 3.5;
constexpr qreal kRingWidth = 2;
// Pens, dots and rings reach this far past the points they are drawn on.
constexpr int kMargin = 8;

}  // namespace

NetOverlay::NetOverlay(const Document& document, SheetView& sheet)
    : QWidget(&sheet), document_(document), sheet_(sheet) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setGeometry(sheet.rect());
  sheet.installEventFilter(this);
  show();
}

// Only where the old and the new net lie is drawn again: a short net repaints a few pixels
// of the view, not the view.
void NetOverlay::SetNet(std::optional<std::size_t> net) {
  if (net == net_) return;
  const QRect before = Area();
  net_ = net;
  raise();
  update(before | Area());
}

QRect NetOverlay::Area() const {
  if (!net_) return {};
  const NetLookup& nets = document_.Nets();
  if (*net_ >= nets.Nets().Nets.size()) return {};
  const Page& page = document_.CurrentPage();
  std::int64_t left = std::numeric_limits<std::int64_t>::max(), top = left;
  std::int64_t right = std::numeric_limits<std::int64_t>::min(), bottom = right;
  auto take = [&](std::int64_t x, std::int64_t y) {
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  };
  std::vector<SheetSegment> lines = nets.SegmentsOf(*net_);
  const std::vector<SheetSegment> pins = nets.PinLinesOf(*net_);
  lines.insert(lines.end(), pins.begin(), pins.end());
  for (const SheetSegment& s : lines) {
    take(s.From.X, s.From.Y);
    take(s.To.X, s.To.Y);
  }
  for (std::size_t c : nets.ConnectorsOf(*net_)) {
    const PixelRect& box = page.Data.Components[c].Bounds;
    take(box.Left, box.Top);
    take(box.Right, box.Bottom);
  }
  if (left > right) return {};
  const QRect sheet = rect();
  auto clamp = [](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 20), 1 << 20));
  };
  const QRect area(QPoint(clamp(left - page.State.ScrollX), clamp(top - page.State.ScrollY)),
                   QPoint(clamp(right - page.State.ScrollX), clamp(bottom - page.State.ScrollY)));
  return area.adjusted(-kMargin, -kMargin, kMargin, kMargin) & sheet;
}

bool NetOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &sheet_ && event->type() == QEvent::Resize) setGeometry(sheet_.rect());
  return QWidget::eventFilter(watched, event);
}

// Sheet pixels less the scroll offsets are the view's pixels; the page's picture covers the
// view but for its scroll bars, which the highlight keeps off.
void NetOverlay::paintEvent(QPaintEvent* /*event*/) {
  if (!net_) return;
  const NetLookup& nets = document_.Nets();
  if (*net_ >= nets.Nets().Nets.size()) return;
  const Page& page = document_.CurrentPage();
  const QPointF origin(-static_cast<qreal>(page.State.ScrollX),
                       -static_cast<qreal>(page.State.ScrollY));
  auto line = [&origin](const SheetSegment& s) {
    return QLineF(QPointF(static_cast<qreal>(s.From.X), static_cast<qreal>(s.From.Y)) + origin,
                  QPointF(static_cast<qreal>(s.To.X), static_cast<qreal>(s.To.Y)) + origin);
  };
  QPainter painter(this);
  painter.setClipRect(QRect(QPoint(0, 0), sheet_.ViewImage().deviceIndependentSize().toSize()));
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(kHighlight, kWireWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  std::vector<QLineF> lines;
  for (const SheetSegment& s : nets.SegmentsOf(*net_))
    lines.push_back(line(s));
  for (const SheetSegment& s : nets.PinLinesOf(*net_))
    lines.push_back(line(s));
  painter.drawLines(lines.data(), static_cast<int>(lines.size()));
  painter.setPen(Qt::NoPen);
  painter.setBrush(kHighlight);
  for (const SheetSegment& s : nets.PinLinesOf(*net_))
    painter.drawEllipse(line(s).p1(), kPinDot, kPinDot);
  // Labels and junctions on the net are ringed, so that the names it goes by show.
  painter.setPen(QPen(kHighlight, kRingWidth));
  painter.setBrush(Qt::NoBrush);
  for (std::size_t c : nets.ConnectorsOf(*net_)) {
    const PixelRect& box = page.Data.Components[c].Bounds;
    const QRectF ring(QPointF(box.Left, box.Top) + origin, QPointF(box.Right, box.Bottom) + origin);
    painter.drawRoundedRect(ring.adjusted(-2, -2, 2, 2), 2, 2);
  }
}

}  // namespace kalvaro
