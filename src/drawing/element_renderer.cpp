/*
 * Draws symbol elements with a QPainter, in two ways. DrawComponentSymbol draws a placed component
 * as the sheet shows it, with alone mode, line and fill styles and thick pins; DrawSymbol draws a
 * symbol description as a preview in its own colours. Each walks its elements in order and hands
 * them to a dispatcher by kind, which shares the helpers for boxes, arcs, shapes and pin labels.
 * The painter's pen and brush are state carried from one element to the next, so what an element
 * does not set, it inherits.
 */
#include "drawing/element_renderer.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <string>

#include "drawing/colors.h"
#include "drawing/figure_geometry.h"
#include "drawing/text_output.h"

namespace kalvaro {
namespace {

// The sum is taken in 64 bits and then brought into range, since a far point plus the origin could
// overflow an int.
QPoint Moved(PixelPoint point, QPoint origin) {
  return {Clamped(std::int64_t{point.X} + origin.x()), Clamped(std::int64_t{point.Y} + origin.y())};
}

// The box between two corners, both of them inside it, in either order.
QRect BoxOf(const SymbolElement& element, QPoint origin) {
  const QPoint a = Moved(element.Corner1, origin), b = Moved(element.Corner2, origin);
  const int left = std::min(a.x(), b.x()), top = std::min(a.y(), b.y());
  // The width is the plain difference, without adding one: corners at 10 and 30 give 20, and a one
  // pixel pen then inks pixels 10 through 30. The difference is taken in 64 bits because two far
  // corners can lie further apart than an int holds.
  const std::int64_t width = std::int64_t{std::max(a.x(), b.x())} - left;
  const std::int64_t height = std::int64_t{std::max(a.y(), b.y())} - top;
  return QRect(left, top, Clamped(width), Clamped(height));
}

QPolygon PointsOf(const SymbolElement& element, QPoint origin) {
  QPolygon polygon;
  polygon.reserve(static_cast<int>(element.Points.size()));
  for (const PixelPoint& point : element.Points)
    polygon.append(Moved(point, origin));
  return polygon;
}

// Fill style indexes 0 ... 7; any other index fills solid, as the sheet resets the brush
// before each element.
Qt::BrushStyle FillStyle(const ShapeView<const SymbolElement>& shape) {
  static constexpr Qt::BrushStyle kStyles[] = {
      Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
      Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
  const std::int32_t index = shape.FillStyle();
  return index >= 0 && index < 8 ? kStyles[index] : Qt::SolidPattern;
}

// The alone mode opens every shape; its tint keeps the solid figures, filled in the colour
// of their outline (a junction dot), and opens the bodies, whose fill would cover the other
// layers and their own texts.
Qt::BrushStyle TintedFill(const ShapeView<const SymbolElement>& shape,
                          const RenderSettings& settings) {
  if (!settings.KeepsFills || shape.FillColor() != shape.LineColor()) return Qt::NoBrush;
  return FillStyle(shape);
}

// Line style indexes 0 ... 6, inside-frame drawing solid; any other index draws solid, as the
// sheet resets the pen before each element.
Qt::PenStyle LineStyle(const ShapeView<const SymbolElement>& shape) {
  static constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                             Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                             Qt::SolidLine};
  const std::int32_t index = shape.LineStyle();
  return index >= 0 && index < 7 ? kStyles[index] : Qt::SolidLine;
}

// Elements set the pen and brush before each figure, mostly to what they already are:
// checking first spares a copy of the pen for each.
void SetPenColor(QPainter& painter, const QColor& color) {
  if (painter.pen().color() == color) return;
  QPen pen = painter.pen();
  pen.setColor(color);
  painter.setPen(pen);
}

void SetPenStyle(QPainter& painter, Qt::PenStyle style) {
  if (painter.pen().style() == style) return;
  QPen pen = painter.pen();
  pen.setStyle(style);
  painter.setPen(pen);
}

// Clamps before the cast. The setters compare the pen with this same clamped width; compared with
// the raw one, an overwide pen would never match and would be set again for each element.
int PenWidth(std::int64_t width) {
  return static_cast<int>(std::clamp<std::int64_t>(width, 0, kWidest));
}

void SetPenWidth(QPainter& painter, std::int64_t width) {
  if (painter.pen().width() == PenWidth(width)) return;
  QPen pen = painter.pen();
  pen.setWidth(PenWidth(width));
  painter.setPen(pen);
}

// Wide pens end and join round, as Windows draws them.
void SetPinPen(QPainter& painter, const QColor& color, std::int64_t width) {
  // Colour, width, cap and join go in with one setPen call. SetPenWidth later changes the width
  // alone, so the round caps and joins stay on the pen for the elements after a pin.
  const QPen& now = painter.pen();
  if (now.color() == color && now.width() == PenWidth(width) && now.capStyle() == Qt::RoundCap &&
      now.joinStyle() == Qt::RoundJoin)
    return;
  QPen pen = now;
  pen.setColor(color);
  pen.setWidth(PenWidth(width));
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
}

// Every brush here is a plain colour in a pattern, so its colour and style tell it whole.
void SetBrush(QPainter& painter, const QColor& color, Qt::BrushStyle style) {
  const QBrush& now = painter.brush();
  if (now.style() == style && now.color() == color) return;
  painter.setBrush(QBrush(color, style));
}

// The angle Qt's arc takes for the ray from the ellipse's centre through a point: Qt measures
// arcs on the circle the ellipse is stretched from, so the ray's angle is taken there too.
double RayAngle(const QRect& box, QPoint point) {
  const double halfWidth = box.width() / 2.0, halfHeight = box.height() / 2.0;
  const double dx = point.x() - (box.left() + halfWidth);
  // Device y grows downwards and angles turn counter-clockwise, so dy is measured upwards.
  const double dy = (box.top() + halfHeight) - point.y();
  // In a box at (0, 0) of 40 by 20, the corner (40, 0) has dx 20 and dy 10. Scaling gives
  // atan2(200, 200), 45 degrees, where the plain ray would give about 27. A flat box keeps the
  // plain angle, as a zero half side would wipe out one of the two terms.
  const double radians = halfWidth > 0 && halfHeight > 0
                             ? std::atan2(dy * halfWidth, dx * halfHeight)
                             : std::atan2(dy, dx);
  return radians * 180.0 / std::acos(-1.0);
}

// Counter-clockwise from the start ray to the end ray; equal rays make the whole ellipse.
void DrawArcElement(QPainter& painter, const SymbolElement& arc, QPoint origin) {
  // The box comes from the two corners, the rays from points 1 and 2; an arc with fewer than three
  // points draws nothing.
  if (arc.Points.size() < 3) return;
  const QRect box = BoxOf(arc, origin);
  const double start = RayAngle(box, Moved(arc.Points[1], origin));
  const double end = RayAngle(box, Moved(arc.Points[2], origin));
  // The span ends up above 0 and at most 360. From 170 to -170 degrees the difference is -340,
  // which becomes 20, the short way across the left side; a difference of 0 becomes 360.
  double span = std::fmod(end - start, 360.0);
  if (span <= 0) span += 360.0;
  // Qt counts arc angles in sixteenths of a degree, so a span of 20 is passed as 320.
  painter.drawArc(box, static_cast<int>(std::lround(start * 16)),
                  static_cast<int>(std::lround(span * 16)));
}

// Draws with the pen and brush the caller has set. The kinds here must match IsShape: one added
// there alone would be sent here and draw nothing.
void DrawShape(QPainter& painter, const SymbolElement& shape, QPoint origin) {
  switch (shape.Kind) {
    case ElementKind::Rectangle:
      painter.drawRect(BoxOf(shape, origin));
      break;
    case ElementKind::Ellipse:
      painter.drawEllipse(BoxOf(shape, origin));
      break;
    case ElementKind::Polygon:
      DrawClosedFigure(painter, PointsOf(shape, origin));
      break;
    case ElementKind::Polyline:
      painter.drawPolyline(PointsOf(shape, origin));
      break;
    default:
      break;
  }
}

bool IsShape(ElementKind kind) {
  return kind == ElementKind::Rectangle || kind == ElementKind::Ellipse ||
         kind == ElementKind::Polygon || kind == ElementKind::Polyline;
}

// The label stands beside the guide line's first point, on the side away from the second,
// centred across the line; a slanted or empty guide line shows no text.
void DrawPinLabelText(QPainter& painter, const SymbolElement& element, QPoint origin,
                      std::int32_t zoom, const QColor& color) {
  if (element.Points.size() < 2) return;
  const QPoint first = Moved(element.Points[0], origin);
  const QPoint second = Moved(element.Points[1], origin);
  const Direction direction = DirectionOf(first, second);
  if (direction == Direction::None) return;
  const PinLabelView label(element);
  // The font grows with the sheet's scale, and the same size is used to measure and to draw, so
  // the centring holds.
  const std::int64_t points = SheetScale(zoom) * label.PointSize();
  const TextSize size = MeasureText(painter, label.FontName(), points, label.Text());
  const std::int64_t x0 = first.x(), y0 = first.y(), w = size.Width;
  const std::int64_t halfStep = CeilDiv(zoom, 2), halfHeight = CeilDiv(size.Height, 2);
  // These first values serve a label above the point: turned 90 degrees, the text runs upwards
  // from half a grid step over it, and half its height to the left centres it across the line. The
  // branches below change what differs for the other directions.
  std::int64_t x = x0 - halfHeight, y = y0 - halfStep;
  int angle = 90;
  if (direction == Direction::Right || direction == Direction::Left) {
    // With x0 100, a half step of 5 and a text 40 wide, Right starts at 105; Left starts at 55, so
    // that the text ends 5 short of the point.
    x = direction == Direction::Right ? x0 + halfStep : x0 - w - halfStep;
    y = y0 - halfHeight;
    angle = 0;
  } else if (direction == Direction::Down) {
    // The text still runs upwards, so below the point it must start a whole width further down:
    // with y0 100, width 40 and half step 5 it runs from 145 up to 105.
    y = y0 + w + halfStep;
  }
  const FontStyle style{label.Weight(), label.Italic(), label.Underline(), label.StrikeOut()};
  TextOutRotatedStyled(painter,
                       {At(x, y), angle, label.FontName(), label.Text(), points, style, color});
}

std::int64_t SheetPinWidth(const SymbolElement& element, std::int32_t zoom) {
  // A thick pin is as wide as a bus wire at the same zoom, so the two join without a step.
  return PinView(element).IsThickOnSheet() ? BusWidth(zoom) : 1;
}

void DrawSheetPin(QPainter& painter, const SymbolElement& pin, QPoint origin,
                  const RenderSettings& settings) {
  if (pin.Points.size() < 2) return;
  const QPoint outer = Moved(pin.Points[0], origin), inner = Moved(pin.Points[1], origin);
  // The line and the port arrow were drawn in the figures pass; drawing them again here would put
  // them over texts already written.
  if (settings.Pass == SymbolPass::Texts) {
    DrawPinDecorations(painter, pin, outer, inner, settings);  // the name and number
    return;
  }
  SetPinPen(painter, settings.AloneMode ? ColorFromWord(settings.AloneColor) : QColor(Qt::red),
            SheetPinWidth(pin, settings.DrawZoom));
  painter.drawLine(outer, inner);
  DrawPinDecorations(painter, pin, outer, inner, settings);
  // The port arrow needs a thin pen, and so do the elements that follow: they set colour and style
  // but not width, so a thick pin's width would carry on into them.
  SetPenWidth(painter, 1);
  const PinView view(pin);
  if (view.IsPort()) DrawPortArrow(painter, outer, inner, view.Arrow(), settings);
}

// A pin is listed here but not in IsTextOnly, because it has a line for the figures pass and a
// name and number for the texts pass. Texts and pin labels belong to the texts pass alone.
bool HasText(ElementKind kind) {
  return kind == ElementKind::Text || kind == ElementKind::PinLabel || kind == ElementKind::Pin;
}

bool IsTextOnly(ElementKind kind) {
  return kind == ElementKind::Text || kind == ElementKind::PinLabel;
}

void DrawSheetElement(QPainter& painter, const SymbolElement& element, QPoint origin,
                      const RenderSettings& settings) {
  // A pass that is neither Texts nor Figures lets every kind through, so each element is drawn
  // whole in one go.
  if (settings.Pass == SymbolPass::Texts && !HasText(element.Kind)) return;
  if (settings.Pass == SymbolPass::Figures && IsTextOnly(element.Kind)) return;
  // The shape before may have left a hatched brush or a pen that draws no line, and arcs and pins
  // set neither style themselves. The brush keeps its colour here, as just its pattern is being
  // reset.
  SetBrush(painter, painter.brush().color(), Qt::SolidPattern);
  SetPenStyle(painter, Qt::SolidLine);
  const bool alone = settings.AloneMode;
  const QColor aloneColor = ColorFromWord(settings.AloneColor);
  if (IsShape(element.Kind)) {
    const ShapeView shape(element);
    SetPenColor(painter, alone ? aloneColor : ColorFromWord(shape.LineColor()));
    // Alone mode replaces the colours and the fill, but the line style set below stays the shape's
    // own, so dashed outlines remain dashed.
    if (alone)
      SetBrush(painter, aloneColor, TintedFill(shape, settings));
    else
      SetBrush(painter, ColorFromWord(shape.FillColor()), FillStyle(shape));
    SetPenStyle(painter, LineStyle(shape));
    DrawShape(painter, element, origin);
    return;
  }
  switch (element.Kind) {
    case ElementKind::Arc:
      SetPenColor(painter, alone ? aloneColor : ColorFromWord(ShapeView(element).LineColor()));
      DrawArcElement(painter, element, origin);
      break;
    case ElementKind::Text: {
      const TextView text(element);
      const QPoint corner = Moved(element.Corner1, origin);
      // The text functions take their colour as an argument, so no pen colour is set for them
      // here.
      TextOutRotated(painter, corner.x(), corner.y(), 0, text.FontName(), text.Text(),
                     text.PointSize(), alone ? aloneColor : ColorFromWord(text.SheetColor()));
      break;
    }
    case ElementKind::Pin:
      DrawSheetPin(painter, element, origin, settings);
      break;
    case ElementKind::PinLabel:
      DrawPinLabelText(painter, element, origin, settings.DrawZoom,
                       alone ? aloneColor : ColorFromWord(PinLabelView(element).Color()));
      break;
    default:
      break;
  }
}

void DrawPreviewPin(QPainter& painter, const SymbolElement& pin, QPoint origin,
                    const RenderSettings& settings) {
  if (pin.Points.size() < 2) return;
  const QPoint outer = Moved(pin.Points[0], origin), inner = Moved(pin.Points[1], origin);
  // Unlike a sheet pin, a preview pin is red whatever the alone mode says, and keeps the pen's
  // current width even when the pin is thick on the sheet.
  SetPenColor(painter, Qt::red);
  painter.drawLine(outer, inner);
  DrawPinDecorations(painter, pin, outer, inner, settings);
  const PinView view(pin);
  if (view.IsPort()) DrawPortArrow(painter, outer, inner, view.Arrow(), settings);
}

void DrawPreviewElement(QPainter& painter, const SymbolElement& element, QPoint origin,
                        const RenderSettings& settings) {
  if (IsShape(element.Kind)) {
    const ShapeView shape(element);
    SetPenColor(painter, ColorFromWord(shape.LineColor()));
    // The pattern is the one already on the brush, which DrawSymbol makes solid; the shape's own
    // fill and line styles are not applied in a preview.
    SetBrush(painter, ColorFromWord(shape.FillColor()), painter.brush().style());
    DrawShape(painter, element, origin);
    return;
  }
  switch (element.Kind) {
    case ElementKind::Arc:
      SetPenColor(painter, ColorFromWord(ShapeView(element).LineColor()));
      DrawArcElement(painter, element, origin);
      break;
    case ElementKind::Text: {
      const TextView text(element);
      const QPoint corner = Moved(element.Corner1, origin);
      TextOutRotated(painter, corner.x(), corner.y(), 0, text.FontName(), text.Text(),
                     text.PointSize(), ColorFromWord(text.PictureColor()));
      break;
    }
    case ElementKind::Pin:
      DrawPreviewPin(painter, element, origin, settings);
      break;
    case ElementKind::PinLabel:
      // A preview also shows the label's guide line, which the sheet leaves out. The line is drawn
      // for a slanted guide too, although its text is not.
      SetPenColor(painter, Qt::red);
      painter.drawPolyline(PointsOf(element, origin));
      DrawPinLabelText(painter, element, origin, settings.DrawZoom,
                       ColorFromWord(PinLabelView(element).Color()));
      break;
    default:
      break;
  }
}

// One pixel lines at whole pixel positions stay one pixel wide only without antialiasing;
// the caller's hint comes back afterwards.
class AliasedShapes {
 public:
  explicit AliasedShapes(QPainter& painter)
      : painter_(painter), was_(painter.testRenderHint(QPainter::Antialiasing)) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
  }
  ~AliasedShapes() { painter_.setRenderHint(QPainter::Antialiasing, was_); }
  // A copy would put the caller's hint back when it ended, while the original was still drawing.
  AliasedShapes(const AliasedShapes&) = delete;
  AliasedShapes& operator=(const AliasedShapes&) = delete;

 private:
  QPainter& painter_;
  bool was_;
};

}  // namespace

void DrawComponentSymbol(QPainter& painter, const std::vector<SymbolElement>& elements,
                         QPoint origin, const RenderSettings& settings) {
  if (elements.empty() || !painter.isActive()) return;
  AliasedShapes aliased(painter);
  // On a pixel device each element is drawn whole, in list order, so a later filled shape can
  // cover an earlier text. On other devices all figures come first and all texts after them, so
  // the texts lie on top.
  if (DrawsOnPixels(painter)) {
    for (const SymbolElement& element : elements)
      DrawSheetElement(painter, element, origin, settings);
    return;
  }
  RenderSettings pass = settings;
  // The caller's settings are copied and just the pass is changed, so both walks use the same zoom
  // and colours.
  pass.Pass = SymbolPass::Figures;
  for (const SymbolElement& element : elements)
    DrawSheetElement(painter, element, origin, pass);
  pass.Pass = SymbolPass::Texts;
  // Declared after the figures loop so that it spans the texts loop alone; it lasts until the
  // function returns.
  const TextPenRun texts(painter);
  for (const SymbolElement& element : elements)
    DrawSheetElement(painter, element, origin, pass);
}

void DrawSymbol(QPainter& painter, const SymbolDescription& symbol, QPoint origin,
                const RenderSettings& settings) {
  if (symbol.Elements.empty() || !painter.isActive()) return;
  RenderSettings parsed = settings;
  // The zoom is the description's own, whatever the caller's settings hold, so that labels and pin
  // decorations are sized by it.
  parsed.DrawZoom = symbol.DrawZoom;
  AliasedShapes aliased(painter);
  // One reset is enough for the whole symbol, since the preview shapes change the brush colour and
  // keep its pattern. The pen's width and style are not reset here: they are the ones the caller
  // left on the painter.
  SetBrush(painter, painter.brush().color(), Qt::SolidPattern);
  for (const SymbolElement& element : symbol.Elements)
    DrawPreviewElement(painter, element, origin, parsed);
}

}  // namespace kalvaro
