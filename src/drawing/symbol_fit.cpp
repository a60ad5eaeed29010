#include "drawing/symbol_fit.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "drawing/element_renderer.h"
#include "model/symbols/symbol_description.h"
#include "model/symbols/units.h"

namespace kalvaro {
namespace {

// Room for rounding when a scaled drawing is measured: it may ink a pixel beyond its estimate.
constexpr int kPad = 8;
// A fit is taken when the symbol fills this much of the room in its limiting direction; a
// scaled drawing's size is only known to the pixel, so asking for all of it could not end.
constexpr double kEnough = 0.99;
constexpr int kTries = 4;
// Far beyond any panel: keeps a hostile header from asking for gigabytes of picture. A symbol
// larger than that at one grid step is measured in part and fitted as well as that allows.
constexpr int kLargestSide = 4096;
constexpr int kLargestMeasure = 2048;

SymbolDescription Parsed(const std::string& description, std::int32_t zoom) {
  SymbolDescription symbol;
  symbol.FillRecordList(description);
  symbol.ParseDescription(zoom);
  return symbol;
}

QImage WhitePicture(QSize size, int dpi) {
  QImage picture(size.boundedTo(QSize(kLargestSide, kLargestSide)), QImage::Format_RGB32);
  const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
  picture.setDotsPerMeterX(dotsPerMeter);
  picture.setDotsPerMeterY(dotsPerMeter);
  picture.fill(Qt::white);
  return picture;
}

QRect InkOf(const QImage& picture) {
  const QRgb white = QColor(Qt::white).rgb();
  int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      if (row[x] == white) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Where a symbol's drawing lands: the symbol point From (pixels at the parse's zoom) goes to
// (Pad, Pad) of a picture of Size, everything scaled by Scale about it.
struct Spot {
  QPointF From;
  double Scale = 1;
  int Pad = kPad;
  QSize Size;
};

FittedSymbol Draw(const SymbolDescription& symbol, const Spot& place,
                  const RenderSettings& settings, int dpi) {
  FittedSymbol drawn{WhitePicture(place.Size, dpi), {}};
  {
    QPainter painter(&drawn.Picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(place.Pad, place.Pad);
    painter.scale(place.Scale, place.Scale);
    painter.translate(-place.From);
    // Cosmetic: the outlines stay one pixel at every scale.
    painter.setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    DrawSymbol(painter, symbol, QPoint(0, 0),
               RenderSettings{symbol.DrawZoom, settings.AloneMode, settings.AloneColor});
  }
  drawn.Ink = InkOf(drawn.Picture);
  return drawn;
}

// Ink that reaches the picture's edge may go on beyond it.
bool Whole(const FittedSymbol& drawn) {
  return drawn.Picture.rect().adjusted(1, 1, -1, -1).contains(drawn.Ink);
}

// Whole grid steps, so that the texts grow with the boxes; never below one step, a smaller
// symbol is scaled down from there.
std::int32_t GridZoomFor(double zoom) {
  const double steps = std::clamp(std::ceil(zoom / kZoomBase), 1.0, 1000.0);
  return static_cast<std::int32_t>(steps) * kZoomBase;
}

double FitFactor(QSizeF room, QSizeF ink) {
  return std::min(double(room.width()) / ink.width(), double(room.height()) / ink.height());
}

// The ink at one grid step, in symbol pixels: how large the symbol is against the size its
// header declares, labels and arrows included.
// A symbol may ink far beyond its declared size: the picture it is measured on grows until
// the ink stays clear of its edges, or reaches the largest measure.
QRectF InkAtOneStep(const SymbolDescription& small, const RenderSettings& settings, int dpi) {
  const int declared = std::max({small.SymbolWidth, small.SymbolHeight, 1});
  for (int margin = std::min(declared, kLargestMeasure / 3);; margin *= 4) {
    const int side = std::min(2 * margin + declared + 2 * kPad, kLargestMeasure);
    const FittedSymbol drawn =
        Draw(small, {QPointF(-margin, -margin), 1, kPad, QSize(side, side)}, settings, dpi);
    if (drawn.Ink.isEmpty()) return {};
    if (Whole(drawn) || side == kLargestMeasure)
      return QRectF(drawn.Ink).translated(-(kPad + margin), -(kPad + margin));
  }
}

}  // namespace

QRect SymbolInk(const std::string& description, std::int32_t zoom, const RenderSettings& settings,
                int dpi) {
  const QRectF one = InkAtOneStep(Parsed(description, kZoomBase), settings, dpi);
  if (one.isEmpty()) return {};
  const std::int32_t z = std::max(zoom, kZoomBase);
  const double step = double(z) / kZoomBase;
  const QRect estimate = QRectF(one.topLeft() * step, one.size() * step).toAlignedRect();
  const int pad = kPad + std::max(estimate.width(), estimate.height()) / 8;
  const QSize size = estimate.size() + 2 * QSize(pad, pad);
  if (size.width() > kLargestSide || size.height() > kLargestSide) return estimate;
  const FittedSymbol drawn =
      Draw(Parsed(description, z), {QPointF(estimate.topLeft()), 1, pad, size}, settings, dpi);
  if (drawn.Ink.isEmpty()) return {};
  // Picture pixel q shows symbol pixel q + corner - pad.
  const QRect ink = drawn.Ink.translated(estimate.topLeft() - QPoint(pad, pad));
  return Whole(drawn) ? ink : ink.united(estimate);
}

FittedSymbol FitSymbol(const std::string& description, QSize room, const RenderSettings& settings,
                       int dpi) {
  const SymbolDescription small = Parsed(description, kZoomBase);
  if (room.isEmpty()) return {};
  const QRectF ink = InkAtOneStep(small, settings, dpi);
  if (ink.isEmpty()) return {};

  const double wanted = kZoomBase * FitFactor(room, ink.size());
  const std::int32_t zoom = GridZoomFor(wanted);
  const SymbolDescription symbol = Parsed(description, zoom);
  const double step = double(zoom) / kZoomBase;
  const int pad = kPad + std::max(room.width(), room.height()) / 8;
  Spot place{ink.topLeft() * step, wanted / zoom, pad, room + 2 * QSize(pad, pad)};
  FittedSymbol fitted = Draw(symbol, place, settings, dpi);
  // Texts and pixel rounding do not scale exactly: the drawing is measured and scaled again
  // until it fills the room.
  for (int i = 0; i < kTries && !fitted.Ink.isEmpty(); ++i) {
    const double factor = FitFactor(room, fitted.Ink.size());
    const bool fits = Whole(fitted) && factor >= 1;
    if (fits && factor * kEnough <= 1) break;
    // The ink's corner stays at the picture's (pad, pad) under the new scale.
    place.From += QPointF(fitted.Ink.topLeft() - QPoint(pad, pad)) / place.Scale;
    place.Scale *= fits ? factor : std::min(factor, 1.0) * kEnough;
    fitted = Draw(symbol, place, settings, dpi);
  }
  return fitted;
}

}  // namespace kalvaro
