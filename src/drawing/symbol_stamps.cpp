#include "drawing/symbol_stamps.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "drawing/element_renderer.h"

namespace kalvaro {
namespace {

// The smallest step of the painter's pixels that moves by whole device pixels at a scale:
// 1 at whole scales, 2 at 1.5, 4 at 1.25; 0 when no step up to 4 does.
int WholeStepOf(qreal scale) {
  for (int step = 1; step <= 4; ++step) {
    const qreal device = scale * step;
    if (std::abs(device - std::round(device)) < 1e-9) return step;
  }
  return 0;
}

// A copy is exact only when the painter puts each element on the same device pixels, moved
// by whole pixels: an image of its own pixels, scaled alike both ways, at a whole offset.
bool DeviceFits(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  if (device->devicePixelRatio() != 1) return false;
  if (painter.opacity() < 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;
  if (painter.hasClipping() && painter.clipRegion().rectCount() > 1) return false;
  const QTransform t = painter.worldTransform();
  auto whole = [](qreal v) { return v == std::floor(v) && std::abs(v) < (1 << 28); };
  return t.type() <= QTransform::TxScale && t.m11() == t.m22() && t.m11() >= 1 && t.m11() <= 8 &&
         WholeStepOf(t.m11()) > 0 && whole(t.dx()) && whole(t.dy());
}

int FloorMod(int value, int step) {
  const int rest = value % step;
  return rest < 0 ? rest + step : rest;
}

// The device pixels wholly inside a box of the painter's coordinates.
QRect InnerPixels(const QTransform& t, const QRectF& box) {
  const QRectF mapped = t.mapRect(box);
  const QPoint topLeft(static_cast<int>(std::ceil(mapped.left())),
                       static_cast<int>(std::ceil(mapped.top())));
  const QPoint bottomRight(static_cast<int>(std::floor(mapped.right())) - 1,
                           static_cast<int>(std::floor(mapped.bottom())) - 1);
  return QRect(topLeft, bottomRight);
}

bool IsPlainShape(ElementKind kind) {
  return kind == ElementKind::Rectangle || kind == ElementKind::Ellipse ||
         kind == ElementKind::Polygon || kind == ElementKind::Polyline || kind == ElementKind::Arc;
}

// Solid or no fill, solid or no line: hatches are laid on the device's grid and dashes on
// fractional lengths, so neither moves with the element by whole pixels for certain.
bool DrawsPlain(const SymbolElement& element) {
  if (!IsPlainShape(element.Kind)) return false;
  if (element.Kind == ElementKind::Arc) return true;
  const ShapeView shape(element);
  const std::int32_t fill = shape.FillStyle(), line = shape.LineStyle();
  const bool plainFill = fill < 2 || fill > 7;
  const bool plainLine = line == 0 || line == 5 || line == 6 || line < 0 || line > 6;
  return plainFill && plainLine;
}

void Include(std::int64_t& left, std::int64_t& top, std::int64_t& right, std::int64_t& bottom,
             PixelPoint point) {
  left = std::min<std::int64_t>(left, point.X);
  top = std::min<std::int64_t>(top, point.Y);
  right = std::max<std::int64_t>(right, point.X);
  bottom = std::max<std::int64_t>(bottom, point.Y);
}

// The box of every corner and point, or an empty box when it is too large to be worth a copy.
QRect ReachOf(const SymbolStamps::List& elements) {
  constexpr std::int64_t kWidest = 2048;
  std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
  for (const SymbolElement& e : elements) {
    Include(left, top, right, bottom, e.Corner1);
    Include(left, top, right, bottom, e.Corner2);
    for (const PixelPoint& p : e.Points)
      Include(left, top, right, bottom, p);
  }
  if (right - left > kWidest || bottom - top > kWidest) return {};
  return QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
               QPoint(static_cast<int>(right), static_cast<int>(bottom)));
}

void SetPenAndBrush(QPainter& painter, const QPen& pen, const QBrush& brush) {
  if (painter.pen() != pen) painter.setPen(pen);
  if (painter.brush() != brush) painter.setBrush(brush);
}

}  // namespace

SymbolStamps::SymbolStamps(QPainter& painter, const RenderSettings& settings)
    : painter_(painter), settings_(settings), deviceFits_(DeviceFits(painter)) {
  if (!deviceFits_) return;
  const QTransform t = painter.worldTransform();
  scale_ = t.m11();
  step_ = WholeStepOf(scale_);
  shift_ = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
  inside_ = QRect(0, 0, painter.device()->width(), painter.device()->height());
  if (painter.hasClipping()) inside_ &= InnerPixels(t, painter.clipBoundingRect());
}

SymbolStamps::~SymbolStamps() = default;

bool SymbolStamps::CanStamp(const List& elements) {
  return elements.size() >= kFewestElements &&
         std::all_of(elements.begin(), elements.end(), DrawsPlain);
}

void SymbolStamps::CountUse(const List& elements) {
  if (deviceFits_ && elements.size() >= kFewestElements) ++entries_[&elements].Uses;
}

void SymbolStamps::Draw(const List& elements, QPoint origin) {
  // At a fractional scale an origin falls between device pixels: its place within a step
  // (its phase) picks the copy drawn at that same fraction.
  const QPoint phase(FloorMod(origin.x(), step_), FloorMod(origin.y(), step_));
  const Stamp* stamp = nullptr;
  if (deviceFits_ && elements.size() >= kFewestElements) {
    auto found = entries_.find(&elements);
    if (found != entries_.end() && found->second.Uses > 1)
      stamp = StampFor(found->second, elements, phase);
  }
  QPoint at;
  if (stamp != nullptr) {
    const QPointF device = QPointF(origin - phase + stamp->Corner) * scale_ + QPointF(shift_);
    at = QPoint(static_cast<int>(std::lround(device.x())),
                static_cast<int>(std::lround(device.y())));
    // Shapes that cross the device's edge or the clip are cut before they are filled, which
    // can move their edge pixels: only a copy wholly inside stands for them.
    if (!inside_.contains(QRect(at, stamp->Picture.size()))) stamp = nullptr;
  }
  if (stamp == nullptr) {
    DrawComponentSymbol(painter_, elements, origin, settings_);
    return;
  }
  // The picture is in device pixels already.
  const QTransform world = painter_.worldTransform();
  const bool plain = world.isIdentity();
  if (!plain) painter_.setWorldTransform(QTransform());
  painter_.drawImage(at, stamp->Picture);
  if (!plain) painter_.setWorldTransform(world);
  SetPenAndBrush(painter_, stamp->EndPen, stamp->EndBrush);
}

const SymbolStamps::Stamp* SymbolStamps::StampFor(Entry& entry, const List& elements,
                                                  QPoint phase) {
  if (!entry.Checked) {
    entry.Checked = true;
    entry.Stampable = CanStamp(elements);
    if (entry.Stampable) entry.Reach = ReachOf(elements);
  }
  constexpr int kWidestPen = 16;
  if (!entry.Stampable || entry.Reach.isEmpty() || painter_.pen().width() > kWidestPen)
    return nullptr;
  const QPen& pen = painter_.pen();
  const QBrush& brush = painter_.brush();
  for (const Stamp& stamp : entry.Stamps)
    if (stamp.Phase == phase && stamp.StartPen == pen && stamp.StartBrush == brush) return &stamp;
  // A few start states cover a page (the elements leave the same pen and brush each time),
  // for each phase.
  const std::size_t most = 4 * static_cast<std::size_t>(step_ * step_);
  if (entry.Stamps.size() >= most) return nullptr;
  entry.Stamps.push_back(MakeStamp(entry, elements, phase));
  ++made_;
  return &entry.Stamps.back();
}

SymbolStamps::Stamp SymbolStamps::MakeStamp(const Entry& entry, const List& elements,
                                            QPoint phase) const {
  Stamp stamp;
  stamp.Phase = phase;
  stamp.StartPen = painter_.pen();
  stamp.StartBrush = painter_.brush();
  // Wide pens reach beyond the points by half their width, square caps and mitred corners
  // further: the pen's width on each side covers them. The corner lies on a whole step, so
  // that it falls on a device pixel.
  const int margin = std::max(1, painter_.pen().width()) * 2 + 2 + step_;
  const QRect box = entry.Reach.adjusted(-margin, -margin, margin, margin);
  stamp.Corner =
      QPoint(box.left() - FloorMod(box.left(), step_), box.top() - FloorMod(box.top(), step_));
  const QSizeF size =
      QSizeF(box.right() + 1 - stamp.Corner.x(), box.bottom() + 1 - stamp.Corner.y()) * scale_;
  stamp.Picture =
      QImage(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())),
             QImage::Format_ARGB32_Premultiplied);
  stamp.Picture.fill(Qt::transparent);
  QPainter picture(&stamp.Picture);
  picture.scale(scale_, scale_);
  picture.setRenderHints(painter_.renderHints());
  picture.setPen(stamp.StartPen);
  picture.setBrush(stamp.StartBrush);
  DrawComponentSymbol(picture, elements, phase - stamp.Corner, settings_);
  stamp.EndPen = picture.pen();
  stamp.EndBrush = picture.brush();
  return stamp;
}

}  // namespace kalvaro
