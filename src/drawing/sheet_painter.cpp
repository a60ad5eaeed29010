#include "drawing/sheet_painter.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>
#include <string>

#include "drawing/colors.h"
#include "drawing/page_rectangle.h"
#include "drawing/text_output.h"
#include "model/symbols/units.h"

namespace kalvaro {
namespace {

constexpr std::int32_t kBlueWord = 0xFF0000;
// The system's grey-text colour of the grid lines: a fixed grey, so pictures do not depend
// on the desktop theme.
const QColor kGridLineColor(128, 128, 128);
constexpr std::int64_t kLabelStep = 5;

// Coordinates far outside the image are pulled in just beyond its edge: what is drawn there
// is off the image anyway, and painters take ints.
double Near(std::int64_t v, int size) {
  return static_cast<double>(std::clamp<std::int64_t>(v, -64, std::int64_t{size} + 64));
}

struct PixelBox {
  std::int64_t Left, Top, Right, Bottom;
};

void DrawBox(QPainter& painter, const PixelBox& box, QSize image, const QPen& pen,
             const QBrush& brush) {
  const int w = image.width(), h = image.height();
  DrawCanvasRectangle(painter,
                      QRectF(QPointF(Near(box.Left, w), Near(box.Top, h)),
                             QPointF(Near(box.Right, w), Near(box.Bottom, h))),
                      pen, brush);
}

QPen SolidPen(const QColor& color, int width) {
  QPen pen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  return pen;
}

struct SheetGeometry {
  std::int32_t Zoom;
  std::int64_t S;   // sheet scale
  std::int64_t SW;  // sheet pixel width
  std::int64_t SH;
  std::int64_t ScrollX;
  std::int64_t ScrollY;
  QSize Image;
};

PixelBox Inset(const SheetGeometry& g, const PageState& state, std::int64_t units) {
  return {units * g.S - g.ScrollX, units * g.S - g.ScrollY,
          g.S * (std::int64_t{state.SheetWidth} - units) - g.ScrollX,
          g.S * (std::int64_t{state.SheetHeight} - units) - g.ScrollY};
}

// Grid positions k * zoom (k >= 1, at most limit) whose view coordinate lies in 0 ... size:
// every one that can touch the image, also at a device pixel ratio, whatever part of the
// sheet the image shows.
struct RulerSteps {
  std::int64_t First, Last;
};

RulerSteps VisibleSteps(std::int64_t zoom, std::int64_t limit, std::int64_t scroll, int size) {
  std::int64_t first = std::max<std::int64_t>(1, CeilDiv(scroll, zoom));
  std::int64_t last = std::min(FloorDiv(limit, zoom), FloorDiv(scroll + size, zoom));
  return {first, last};
}

void PaintDots(QPainter& painter, const SheetGeometry& g) {
  const std::int64_t z = g.Zoom;
  RulerSteps xs = VisibleSteps(z, g.SW - z, g.ScrollX, g.Image.width());
  RulerSteps ys = VisibleSteps(z, g.SH - z, g.ScrollY, g.Image.height());
  if (xs.First > xs.Last || ys.First > ys.Last) return;
  QPolygon dots;
  dots.reserve(static_cast<int>((xs.Last - xs.First + 1) * (ys.Last - ys.First + 1)));
  for (std::int64_t j = ys.First; j <= ys.Last; ++j)
    for (std::int64_t i = xs.First; i <= xs.Last; ++i)
      dots.append(QPoint(static_cast<int>(i * z - g.ScrollX), static_cast<int>(j * z - g.ScrollY)));
  painter.setPen(SolidPen(ColorFromWord(kRedWord), 1));
  painter.drawPoints(dots);
}

// The grid lines are dotted: a pixel in three, from the pixel after the line's start. The dots
// are placed on the sheet one by one rather than left to a dashed pen, whose pattern would
// begin wherever the line enters the image: so the dots stay where they are on the sheet
// whatever part of it is painted.
constexpr std::int64_t kDotPitch = 3;

// The view coordinates of a line's dots from start to end (view coordinates of its ends)
// that can touch an image of size pixels: first, first + kDotPitch ... up to last.
RulerSteps LineDots(std::int64_t start, std::int64_t end, int size) {
  std::int64_t first = start + 1;
  if (first < 0) first += CeilDiv(-first, kDotPitch) * kDotPitch;
  return {first, std::min<std::int64_t>(end, size)};
}

void PaintGridLines(QPainter& painter, const SheetGeometry& g) {
  const std::int64_t z = g.Zoom;
  const int w = g.Image.width(), h = g.Image.height();
  QPolygon dots;
  const RulerSteps xs = VisibleSteps(z, g.SW - z, g.ScrollX, w);
  const RulerSteps down = LineDots(z - g.ScrollY, g.SH - z - g.ScrollY, h);
  for (std::int64_t i = xs.First; i <= xs.Last; ++i)
    for (std::int64_t y = down.First; y <= down.Last; y += kDotPitch)
      dots.append(QPoint(static_cast<int>(i * z - g.ScrollX), static_cast<int>(y)));
  const RulerSteps ys = VisibleSteps(z, g.SH - z, g.ScrollY, h);
  const RulerSteps across = LineDots(z - g.ScrollX, g.SW - z - g.ScrollX, w);
  for (std::int64_t j = ys.First; j <= ys.Last; ++j)
    for (std::int64_t x = across.First; x <= across.Last; x += kDotPitch)
      dots.append(QPoint(static_cast<int>(x), static_cast<int>(j * z - g.ScrollY)));
  painter.setPen(SolidPen(kGridLineColor, 1));
  painter.drawPoints(dots);
}

// Labels 5, 10, 15 ... while label < sheet size / 5; a label is drawn where it can reach the
// image: its anchor within one label step of it.
struct RulerLabels {
  std::int64_t First, Last;
};

RulerLabels VisibleLabels(const SheetGeometry& g, std::int64_t sheetUnits, std::int64_t scroll,
                          int size) {
  const std::int64_t step = kLabelStep * g.Zoom;
  std::int64_t first = (FloorDiv(scroll - 2 * g.S, step) - 1) * kLabelStep;
  std::int64_t last = (FloorDiv(scroll + size - 2 * g.S, step) + 2) * kLabelStep;
  // 5 * (L - 5) < units - 25, that is 5 * L < units.
  std::int64_t end = FloorDiv(sheetUnits - 1, kLabelStep);
  end -= end % kLabelStep;
  return {std::max(first, kLabelStep), std::min(last, end)};
}

void PaintRulers(QPainter& painter, const SheetGeometry& g, const PageState& state) {
  const std::int64_t points = 2 * g.S;
  const QColor blue = ColorFromWord(kBlueWord);
  RulerLabels across = VisibleLabels(g, state.SheetWidth, g.ScrollX, g.Image.width());
  for (std::int64_t label = across.First; label <= across.Last; label += kLabelStep) {
    std::string text = std::to_string(label);
    std::int64_t w = MeasureText(painter, "Arial", points, text).Width;
    std::int64_t x = 2 * g.S + label * g.Zoom - g.ScrollX - CeilDiv(w, 2);
    TextOutRotated(painter, static_cast<int>(x), static_cast<int>(2 * g.S - g.ScrollY), 0, "Arial",
                   text, points, blue);
  }
  RulerLabels down = VisibleLabels(g, state.SheetHeight, g.ScrollY, g.Image.height());
  for (std::int64_t label = down.First; label <= down.Last; label += kLabelStep) {
    std::string text = std::to_string(label);
    std::int64_t h = MeasureText(painter, "Arial", points, text).Height;
    std::int64_t y = 2 * g.S + label * g.Zoom - g.ScrollY - CeilDiv(h, 2);
    TextOutRotated(painter, static_cast<int>(2 * g.S - g.ScrollX), static_cast<int>(y), 90, "Arial",
                   text, points, blue);
  }
}

}  // namespace

std::int64_t SheetPixelWidth(const PageState& state, std::int32_t zoom) {
  return SheetScale(zoom) * state.SheetWidth;
}

std::int64_t SheetPixelHeight(const PageState& state, std::int32_t zoom) {
  return SheetScale(zoom) * state.SheetHeight;
}

SheetFit FitSheetToView(PageState& state, std::int32_t zoom, QSize viewArea, QMargins slack) {
  // View pixel v shows sheet pixel v + scroll; the sheet holds pixels 0 to sheet - 1.
  auto fit = [](std::int64_t sheet, int view, int before, int after, std::int32_t& scroll,
                int& origin, int& image) {
    const std::int64_t overflow = std::max<std::int64_t>(sheet - view, 0);
    scroll = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        scroll, -std::int64_t{std::max(before, 0)}, overflow + std::max(after, 0)));
    origin = std::max(0, -scroll);
    const std::int64_t end =
        std::min<std::int64_t>(view, std::max<std::int64_t>(sheet, 0) - scroll);
    image = static_cast<int>(std::max<std::int64_t>(end - origin, 0));
    return overflow;
  };
  SheetFit result;
  int width = 0, height = 0;
  result.OverflowX = fit(SheetPixelWidth(state, zoom), viewArea.width(), slack.left(),
                         slack.right(), state.ScrollX, result.Origin.rx(), width);
  result.OverflowY = fit(SheetPixelHeight(state, zoom), viewArea.height(), slack.top(),
                         slack.bottom(), state.ScrollY, result.Origin.ry(), height);
  result.ImageSize = QSize(width, height);
  return result;
}

void PaintSheet(QPainter& painter, QSize imageSize, const PageState& state,
                const ViewSettings& settings) {
  if (settings.Zoom <= 0 || imageSize.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  const SheetGeometry g{settings.Zoom,
                        SheetScale(settings.Zoom),
                        SheetPixelWidth(state, settings.Zoom),
                        SheetPixelHeight(state, settings.Zoom),
                        state.ScrollX,
                        state.ScrollY,
                        imageSize};
  const QColor white = ColorFromWord(kWhiteWord), red = ColorFromWord(kRedWord);
  const bool fine = settings.Zoom > 2 * kZoomBase;
  painter.fillRect(QRect(QPoint(0, 0), imageSize), white);
  DrawBox(painter, Inset(g, state, 2), imageSize, SolidPen(red, 1),
          fine ? QBrush(white) : QBrush(Qt::NoBrush));
  DrawBox(painter, Inset(g, state, 5), imageSize, SolidPen(red, 1),
          QBrush(ColorFromWord(settings.SheetColor)));
  if (fine && settings.ShowGrid) PaintDots(painter, g);
  if (fine && settings.ShowGridLines) PaintGridLines(painter, g);
  const int border = fine ? static_cast<int>(CeilDiv(2 * std::int64_t{settings.Zoom}, 30) + 2) : 1;
  DrawBox(painter, Inset(g, state, 5), imageSize, SolidPen(red, border), QBrush(Qt::NoBrush));
  PaintRulers(painter, g, state);
  painter.restore();
}

}  // namespace kalvaro
