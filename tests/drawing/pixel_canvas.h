/*
 * Sets up small pictures for drawing tests, measures what was drawn on them and builds symbol
 * elements to draw. A test makes a canvas, passes a drawing function to Paint, then reads the
 * finished image through InkBounds or CountPixels with a colour test such as Reddish. The element
 * builders fill a SymbolElement through the view for its kind and return it by value, so nothing
 * is shared between calls.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "model/symbols/page_records.h"

// Rectangles print as their corners in failure messages.
inline void PrintTo(const QRect& rect, std::ostream* os) {
  // InkBounds returns a default QRect when nothing passes, and that one is null. A single inked
  // pixel has width 1, so it still prints as corners.
  if (rect.isNull())
    *os << "no ink";
  else
    *os << "(" << rect.left() << ", " << rect.top() << ") to (" << rect.right() << ", "
        << rect.bottom() << ")";
}

namespace kalvaro::testing {

// A white RGB32 picture at 96 DPI, as the screen the sheet is drawn for.
inline QImage WhiteCanvas(int width = 200, int height = 200, QColor fill = Qt::white) {
  QImage image(width, height, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);  // 96 DPI
  image.setDotsPerMeterY(3780);
  image.fill(fill);
  return image;
}

// A painter as the callers prepare it: a one pixel solid black pen, a white brush.
inline void PrepareCanvas(QPainter& painter) {
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
}

// Draws on the image with a prepared painter.
inline void Paint(QImage& image, const std::function<void(QPainter&)>& draw) {
  // The painter ends when this function returns, so the caller can read the finished pixels
  // straight afterwards.
  QPainter painter(&image);
  PrepareCanvas(painter);
  draw(painter);
}

using PixelTest = std::function<bool(QColor)>;

inline bool Differs(QColor pixel, QColor background) {
  // rgb() leaves out alpha, so only the red, green and blue values are compared. A faint
  // antialiased edge pixel already differs.
  return pixel.rgb() != background.rgb();
}

// Bounding box (inclusive) of the pixels that pass; an empty QRect when none does.
inline QRect InkBounds(const QImage& image, const PixelTest& ink) {
  // The box starts inside out, so the first passing pixel sets its four sides: a lone pixel at (3,
  // 4) gives left = right = 3 and top = bottom = 4. If right is still -1 at the end, nothing
  // passed.
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!ink(image.pixelColor(x, y))) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

inline QRect InkBounds(const QImage& image, QColor background = Qt::white) {
  return InkBounds(image, [background](QColor pixel) { return Differs(pixel, background); });
}

// The area is inclusive at both ends and may overhang the image: valid() is asked first, so
// outside pixels are neither read nor counted. A default QRect counts 0.
inline int CountPixels(const QImage& image, const QRect& area, const PixelTest& test) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x)
      count += image.valid(x, y) && test(image.pixelColor(x, y)) ? 1 : 0;
  }
  return count;
}

// Antialiased text leaves mixtures with white: a pixel belongs to a colour when that colour's
// channel stands clearly above the others.
inline bool Reddish(QColor c) {
  // Red at half strength over white, (255, 128, 128), has a lead of 127 and passes; a fainter
  // (255, 200, 200) leads by 55 and fails. Greys have no lead at all.
  return c.red() - std::max(c.green(), c.blue()) > 60;
}
inline bool Bluish(QColor c) {
  return c.blue() - std::max(c.red(), c.green()) > 60;
}
inline bool Greenish(QColor c) {
  return c.green() - std::max(c.red(), c.blue()) > 60;
}

inline QString Describe(const QRect& rect) {
  return rect.isNull() ? QString("no ink")
                       : QString("(%1, %2) to (%3, %4)")
                             .arg(rect.left())
                             .arg(rect.top())
                             .arg(rect.right())
                             .arg(rect.bottom());
}

// Elements as the parser leaves them, in pixels.
inline SymbolElement Shape(ElementKind kind, PixelPoint corner1, PixelPoint corner2,
                           std::int32_t fill, std::int32_t line, std::int32_t fillStyle = 0,
                           std::int32_t lineStyle = 0) {
  SymbolElement part;
  part.Kind = kind;
  part.Corner1 = corner1;
  part.Corner2 = corner2;
  part.Points.resize(1);
  // Assigning to what the view's accessors return writes into part, which is why the view itself
  // can be dropped on return.
  ShapeView shape(part);
  shape.FillColor() = fill;
  shape.LineColor() = line;
  shape.FillStyle() = fillStyle;
  shape.LineStyle() = lineStyle;
  return part;
}

inline SymbolElement PolyShape(ElementKind kind, std::vector<PixelPoint> points, std::int32_t fill,
                               std::int32_t line, std::int32_t fillStyle = 0,
                               std::int32_t lineStyle = 0) {
  SymbolElement part = Shape(kind, {}, {}, fill, line, fillStyle, lineStyle);
  // Replaces the single default point that Shape put in, so an empty list leaves the element
  // without points.
  part.Points = std::move(points);
  return part;
}

inline SymbolElement Arc(PixelPoint corner1, PixelPoint corner2, PixelPoint start, PixelPoint end,
                         std::int32_t line) {
  SymbolElement part = Shape(ElementKind::Arc, corner1, corner2, 0, line);
  // Slot 0 stays a default point; the start goes in slot 1 and the end in slot 2.
  part.Points = {{}, start, end};
  return part;
}

inline SymbolElement TextElement(PixelPoint corner, std::string text, std::int32_t pictureColor,
                                 std::int32_t sheetColor, std::int32_t points = 8) {
  SymbolElement part;
  part.Kind = ElementKind::Text;
  part.Corner1 = part.Corner2 = corner;
  part.Points.resize(1);
  TextView view(part);
  view.PictureColor() = pictureColor;
  view.SheetColor() = sheetColor;
  view.PointSize() = points;
  // The font comes first and the text second. PinLabel stores them the other way round, so the two
  // orders must not be mixed up.
  part.Texts = {"Arial", std::move(text)};
  return part;
}

struct PinFlags {
  bool Circle = false, Clock = false, Name = false, Number = false, Bar = false;
};

inline SymbolElement Pin(PixelPoint outer, PixelPoint inner, std::int32_t type, std::int32_t port,
                         PinFlags flags = {}, std::string name = "", std::string number = "") {
  SymbolElement part;
  part.Kind = ElementKind::Pin;
  part.Points = {outer, inner};
  PinView pin(part);
  pin.Type() = type;
  pin.PortFlag() = port;
  pin.InversionCircle() = flags.Circle;
  pin.ClockWedge() = flags.Clock;
  pin.ShowsName() = flags.Name;
  pin.ShowsNumber() = flags.Number;
  pin.NameBar() = flags.Bar;
  // Both strings are stored even when empty, so the number stays at index 1 whatever the flags
  // say.
  part.Texts = {std::move(name), std::move(number)};
  return part;
}

inline SymbolElement PinLabel(PixelPoint first, PixelPoint second, std::string text,
                              std::int32_t color, std::int32_t points = 4,
                              std::int32_t weight = 400) {
  SymbolElement part;
  part.Kind = ElementKind::PinLabel;
  part.Points = {first, second};
  PinLabelView label(part);
  label.Color() = color;
  label.PointSize() = points;
  label.Weight() = weight;
  part.Texts = {std::move(text), "Arial"};
  return part;
}

// Colour words 0x00BBGGRR.
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kGreen = 0x00FF00;
// Blue sits in the high byte and red in the low one, the reverse of Qt's QRgb, where this same
// number would be red.
constexpr std::int32_t kBlue = 0xFF0000;
constexpr std::int32_t kBlack = 0x000000;

}  // namespace kalvaro::testing
