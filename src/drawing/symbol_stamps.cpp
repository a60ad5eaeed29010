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

// A copy is exact only when the painter puts each element on the same device pixels, moved
// by whole pixels: an image, no scaling, no fractional offset.
bool DeviceFits(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  if (painter.opacity() < 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;
  const QTransform t = painter.deviceTransform();
  return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
         t.dy() == std::floor(t.dy());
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
  const QPaintDevice& device = *painter.device();
  const QTransform t = painter.deviceTransform();
  inside_ = QRect(0, 0, device.width(), device.height())
                .translated(-static_cast<int>(t.dx()), -static_cast<int>(t.dy()));
  if (painter.hasClipping()) inside_ &= painter.clipBoundingRect().toAlignedRect();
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
  const Stamp* stamp = nullptr;
  if (deviceFits_ && elements.size() >= kFewestElements) {
    auto found = entries_.find(&elements);
    if (found != entries_.end() && found->second.Uses > 1)
      stamp = StampFor(found->second, elements);
  }
  // Shapes that cross the device's edge or the clip are cut before they are filled, which
  // can move their edge pixels: only a copy wholly inside stands for them.
  if (stamp != nullptr && !inside_.contains(QRect(origin + stamp->Corner, stamp->Picture.size())))
    stamp = nullptr;
  if (stamp == nullptr) {
    DrawComponentSymbol(painter_, elements, origin, settings_);
    return;
  }
  painter_.drawImage(origin + stamp->Corner, stamp->Picture);
  SetPenAndBrush(painter_, stamp->EndPen, stamp->EndBrush);
}

const SymbolStamps::Stamp* SymbolStamps::StampFor(Entry& entry, const List& elements) {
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
    if (stamp.StartPen == pen && stamp.StartBrush == brush) return &stamp;
  // A few start states cover a page: the elements leave the same pen and brush each time.
  constexpr std::size_t kMostStates = 4;
  if (entry.Stamps.size() >= kMostStates) return nullptr;
  entry.Stamps.push_back(MakeStamp(entry, elements));
  ++made_;
  return &entry.Stamps.back();
}

SymbolStamps::Stamp SymbolStamps::MakeStamp(const Entry& entry, const List& elements) const {
  Stamp stamp;
  stamp.StartPen = painter_.pen();
  stamp.StartBrush = painter_.brush();
  // Wide pens reach beyond the points by half their width, square caps and mitred corners
  // further: the pen's width on each side covers them.
  const int margin = std::max(1, painter_.pen().width()) * 2 + 2;
  const QRect box = entry.Reach.adjusted(-margin, -margin, margin, margin);
  stamp.Corner = box.topLeft();
  stamp.Picture = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
  stamp.Picture.fill(Qt::transparent);
  QPainter picture(&stamp.Picture);
  picture.setRenderHints(painter_.renderHints());
  picture.setPen(stamp.StartPen);
  picture.setBrush(stamp.StartBrush);
  DrawComponentSymbol(picture, elements, -box.topLeft(), settings_);
  stamp.EndPen = picture.pen();
  stamp.EndBrush = picture.brush();
  return stamp;
}

}  // namespace kalvaro
