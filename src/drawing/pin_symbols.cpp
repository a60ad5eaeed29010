/*
 * Draws what a pin shows beyond its line: port arrow, inversion circle, clock wedge, name and
 * number. Sizes follow from DrawZoom and positions from the pin's outer and inner ends, whose
 * order also gives the direction. Figures depend on the pen and brush left in the painter, which
 * are prepared before them, while texts get their colour as an argument. Polygons go through one
 * routine that treats pixel devices and vector devices differently.
 */
#include "drawing/pin_symbols.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <string>

#include "drawing/colors.h"
#include "drawing/figure_geometry.h"
#include "drawing/text_output.h"

namespace kalvaro {
namespace {

// Figures are filled white, or drawn wholly in the single colour.
// QPainter takes every new brush object as a change, and a vector device opens a group for
// each: a brush that is already set stays.
void KeepOrSetBrush(QPainter& painter, const QColor& color) {
  // The style is compared as well as the colour, since an unset brush also reports a colour.
  const QBrush& now = painter.brush();
  if (now.style() != Qt::SolidPattern || now.color() != color)
    painter.setBrush(QBrush(color, Qt::SolidPattern));
}

// Only the pen's colour is replaced, so the width and style chosen by the caller stay; outside
// single-colour mode the pen is not touched at all.
void PrepareFigures(QPainter& painter, const RenderSettings& settings) {
  if (settings.AloneMode) {
    const QColor alone = ColorFromWord(settings.AloneColor);
    QPen pen = painter.pen();
    pen.setColor(alone);
    painter.setPen(pen);
    // A tint keeps the figures white inside, over the pin line, as the page has them.
    KeepOrSetBrush(painter, settings.KeepsFills ? QColor(Qt::white) : alone);
  } else {
    KeepOrSetBrush(painter, Qt::white);
  }
}

QColor TextColor(const RenderSettings& settings) {
  return settings.AloneMode ? ColorFromWord(settings.AloneColor) : QColor(Qt::black);
}

QPolygon Triangle(QPoint a, QPoint b, QPoint c) {
  return QPolygon({a, b, c});
}

// The arrow of a horizontal pin; the vertical one is the same with the axes exchanged.
QPolygon ArrowShape(PortArrow arrow, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                    std::int64_t y1, std::int64_t c, bool vertical) {
  // Coordinates are given along and across the pin, and a vertical pin swaps them back to x and y.
  // Its caller must therefore pass y values as x0 and x1.
  auto point = [vertical](std::int64_t along, std::int64_t across) {
    return vertical ? At(across, along) : At(along, across);
  };
  switch (arrow) {
    case PortArrow::Inward:
      // The base, 2c wide, is at the outer end and the tip at the inner one: from (0, 10) to (20,
      // 10) with c = 4 the corners are (0, 14), (0, 6) and (20, 10).
      return Triangle(point(x0, y0 + c), point(x0, y0 - c), point(x1, y0));
    case PortArrow::Outward:
      return Triangle(point(x0, y0), point(x1, y0 - c), point(x1, y0 + c));
    case PortArrow::BothWays: {
      // s is the direction of travel, so the widest part lies c before the inner end whichever way
      // the pin runs. From (0, 10) to (20, 10) with c = 4 the side corners are (16, 6) and (16,
      // 14).
      const std::int64_t s = x0 < x1 ? 1 : -1;
      return QPolygon(
          {point(x0, y0), point(x1 - s * c, y0 - c), point(x1, y1), point(x1 - s * c, y1 + c)});
    }
    case PortArrow::None:
      return {};
  }
  return {};
}

void DrawCircle(QPainter& painter, Direction direction, std::int64_t x1, std::int64_t y1,
                std::int64_t r) {
  // Starts centred on the inner end; each direction then moves one coordinate so that the circle
  // lies on the pin's side and touches that end. For Right with x1 = 100, y1 = 50 and r = 4 the
  // box begins at (92, 46) and is 8 wide.
  std::int64_t left = x1 - r, top = y1 - r;
  switch (direction) {
    case Direction::Right:
      left = x1 - 2 * r;
      break;
    case Direction::Left:
      left = x1;
      break;
    case Direction::Down:
      top = y1 - 2 * r;
      break;
    case Direction::Up:
      top = y1;
      break;
    case Direction::None:
      return;
  }
  // The box takes in both corners: left ... left + 2r.
  painter.drawEllipse(QRect(At(left, top), At(left + 2 * r, top + 2 * r)).adjusted(0, 0, -1, -1));
}

// The base lies across the inner end and the tip points r further into the body. The circle lies
// on the other side of that end, so a pin can show both.
void DrawWedge(QPainter& painter, Direction direction, std::int64_t x1, std::int64_t y1,
               std::int64_t r) {
  switch (direction) {
    case Direction::Right:
      DrawClosedFigure(painter, Triangle(At(x1, y1 - r), At(x1, y1 + r), At(x1 + r, y1)));
      break;
    case Direction::Left:
      DrawClosedFigure(painter, Triangle(At(x1, y1 - r), At(x1, y1 + r), At(x1 - r, y1)));
      break;
    case Direction::Down:
      DrawClosedFigure(painter, Triangle(At(x1 - r, y1), At(x1 + r, y1), At(x1, y1 + r)));
      break;
    case Direction::Up:
      DrawClosedFigure(painter, Triangle(At(x1 - r, y1), At(x1 + r, y1), At(x1, y1 - r)));
      break;
    case Direction::None:
      break;
  }
}

// Where a name goes: the corner handed to the text output, its angle in degrees, and the two ends
// of the bar.
struct NamePlace {
  QPoint Corner;
  int Angle = 0;
  QPoint BarFrom;
  QPoint BarTo;
};

// The name stands inside the body, half a zoom step from the inner end, centred on the line.
NamePlace PlaceOfName(Direction direction, std::int64_t x1, std::int64_t y1, std::int64_t halfStep,
                      TextSize size) {
  const std::int64_t w = size.Width, halfHeight = CeilDiv(size.Height, 2);
  switch (direction) {
    case Direction::Right:
      // With x1 = 100, y1 = 50, a half step of 3 and a text of 20 x 10, the corner is (103, 45)
      // and the bar runs from x = 103 to 123 at y = 45.
      return {At(x1 + halfStep, y1 - halfHeight), 0, At(x1 + halfStep, y1 - halfHeight),
              At(x1 + halfStep + w, y1 - halfHeight)};
    case Direction::Left:
      return {At(x1 - w - halfStep, y1 - halfHeight), 0, At(x1 - halfStep, y1 - halfHeight),
              At(x1 - halfStep - w, y1 - halfHeight)};
    case Direction::Down:
      // Turned text runs upwards from its corner, so below the pin the corner is at the far end, a
      // text width further down.
      return {At(x1 - halfHeight, y1 + w + halfStep), 90, At(x1 - halfStep, y1 + w + halfStep),
              At(x1 - halfStep, y1 + halfStep)};
    // Direction::None lands here too; its result is not used, because the caller draws neither
    // name nor bar for it.
    case Direction::Up:
    default:
      return {At(x1 - halfHeight, y1 - halfStep), 90, At(x1 - halfStep, y1 - w - halfStep),
              At(x1 - halfStep, y1 - halfStep)};
  }
}

void SetPenWidth(QPainter& painter, std::int64_t width) {
  QPen pen = painter.pen();
  pen.setWidth(static_cast<int>(std::clamp<std::int64_t>(width, 0, kWidest)));
  painter.setPen(pen);
}

void DrawName(QPainter& painter, const SymbolElement& pin, Direction direction, QPoint inner,
              const RenderSettings& settings, std::int64_t points) {
  const std::string& name = PinView(pin).Name();
  // Measured with the same font and point size as it is drawn with, or the centring would be off.
  const TextSize size = MeasureText(painter, "Arial", points, name);
  const NamePlace place =
      PlaceOfName(direction, inner.x(), inner.y(), CeilDiv(settings.DrawZoom, 2), size);
  if (direction != Direction::None) {
    TextOutRotated(painter, place.Corner.x(), place.Corner.y(), place.Angle, "Arial", name, points,
                   TextColor(settings));
  }
  if (!PinView(pin).NameBar()) return;
  // The bar is black even in single-colour mode.
  QPen pen = painter.pen();
  // The pen stays black after the bar. Figures are therefore drawn before the name, and the number
  // is not affected as it brings its own colour.
  pen.setColor(Qt::black);
  painter.setPen(pen);
  // Zoom 30 gives a width of 2; zoom 10 gives 0, which Qt draws as a line one pixel wide.
  SetPenWidth(painter, CeilDiv(settings.DrawZoom, 10) - 1);
  if (direction != Direction::None) painter.drawLine(place.BarFrom, place.BarTo);
  SetPenWidth(painter, 1);
}

// The number stands beside the inner end on the outer side: above a horizontal pin, left of
// a vertical one.
void DrawNumber(QPainter& painter, const SymbolElement& pin, QPoint outer, QPoint inner,
                const RenderSettings& settings, std::int64_t points) {
  const std::string& number = PinView(pin).Number();
  const TextSize size = MeasureText(painter, "Arial", points, number);
  const std::int64_t x0 = outer.x(), y0 = outer.y(), x1 = inner.x(), y1 = inner.y();
  const std::int64_t w = size.Width, h = size.Height;
  const QColor color = TextColor(settings);
  // A slanted pin matches neither branch and gets no number; a zero-length pin takes this one.
  if (y1 == y0) {
    // The number ends at the inner end when the pin runs right: x1 = 100 and a width of 12 start
    // it at 88. Running left, it starts at the inner end.
    const QPoint corner = x1 > x0 ? At(x1 - w, y1 - h) : At(x1, y1 - h);
    TextOutRotated(painter, corner.x(), corner.y(), 0, "Arial", number, points, color);
  } else if (x1 == x0) {
    // The text runs upwards, so on a pin going up the corner is moved down by the width and the
    // text ends at the inner end.
    const QPoint corner = y1 > y0 ? At(x0 - h, y1) : At(x0 - h, y1 + w);
    TextOutRotated(painter, corner.x(), corner.y(), 90, "Arial", number, points, color);
  }
}

}  // namespace

bool DrawsOnPixels(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  // An inactive painter has no engine and counts as a pixel device.
  return engine == nullptr || engine->type() == QPaintEngine::Raster;
}

void DrawClosedFigure(QPainter& painter, const QPolygon& polygon) {
  const QPen pen = painter.pen();
  // Only a solid pen at most one pixel wide on a pixel device needs the edges drawn one by one;
  // the rest go to Qt as one shape.
  if (polygon.isEmpty() || pen.widthF() > 1 || pen.style() != Qt::SolidLine ||
      !DrawsOnPixels(painter)) {
    painter.drawPolygon(polygon, Qt::OddEvenFill);
    return;
  }
  // Filled without a pen first, so that the edges drawn afterwards lie on top of the fill.
  painter.setPen(Qt::NoPen);
  painter.drawPolygon(polygon, Qt::OddEvenFill);
  QPen edge = pen;
  edge.setCapStyle(Qt::SquareCap);  // a one pixel line then takes in both of its ends
  painter.setPen(edge);
  // The remainder leads the last corner back to the first and closes the outline.
  for (qsizetype i = 0; i < polygon.size(); ++i)
    painter.drawLine(polygon[i], polygon[(i + 1) % polygon.size()]);
  // The caller's pen comes back, including its cap style.
  painter.setPen(pen);
}

void DrawPortArrow(QPainter& painter, QPoint outer, QPoint inner, PortArrow arrow,
                   const RenderSettings& settings) {
  PrepareFigures(painter, settings);
  const std::int64_t c = SheetScale(settings.DrawZoom);
  if (outer.y() == inner.y()) {
    QPolygon shape = ArrowShape(arrow, outer.x(), outer.y(), inner.x(), inner.y(), c, false);
    DrawClosedFigure(painter, shape);
  }
  // Not an else: outer and inner may coincide, and then both tests hold.
  if (outer.x() == inner.x()) {
    QPolygon shape = ArrowShape(arrow, outer.y(), outer.x(), inner.y(), inner.x(), c, true);
    DrawClosedFigure(painter, shape);
  }
}

void DrawPinDecorations(QPainter& painter, const SymbolElement& pin, QPoint outer, QPoint inner,
                        const RenderSettings& settings) {
  // Everything differs from both of the other passes, so it turns on figures and texts alike.
  const bool figures = settings.Pass != SymbolPass::Texts;
  const bool texts = settings.Pass != SymbolPass::Figures;
  if (figures) PrepareFigures(painter, settings);
  const Direction direction = DirectionOf(outer, inner);
  // Two fifths of the zoom: 2 at zoom 5, 4 at zoom 10. The product is taken in 64 bits, so a large
  // zoom cannot overflow.
  const std::int64_t r = CeilDiv(2 * std::int64_t{settings.DrawZoom}, 5);
  const std::int64_t points = 2 * SheetScale(settings.DrawZoom);
  const PinView view(pin);
  if (figures && view.InversionCircle()) DrawCircle(painter, direction, inner.x(), inner.y(), r);
  if (figures && view.ClockWedge()) DrawWedge(painter, direction, inner.x(), inner.y(), r);
  if (texts && view.ShowsName()) DrawName(painter, pin, direction, inner, settings, points);
  if (texts && view.ShowsNumber()) DrawNumber(painter, pin, outer, inner, settings, points);
}

}  // namespace kalvaro
