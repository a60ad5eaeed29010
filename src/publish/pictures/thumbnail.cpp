/*
 * Fits the drawn part of a model's page into a square of size pixels and paints it. The
 * constructor does the layout: it reads the page, measures what is drawn, reads it again at a
 * larger zoom when the drawing would come out too small, and stores the scale, scroll and sizes.
 * Paint then works from these alone.
 */
#include "publish/pictures/thumbnail.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "drawing/colors.h"
#include "drawing/drawn_extent.h"
#include "drawing/page_painter.h"
#include "drawing/page_reader.h"
#include "model/symbols/units.h"

namespace kalvaro {
namespace {

// As far as the sheet zooms in.
constexpr std::int32_t kLargestZoom = 400;

struct Shown {
  std::int64_t Left = 0, Top = 0, Width = 1, Height = 1;
};

// The drawing with a grid step around it; an empty page shows a blank sheet of 4 by 3.
Shown ShownPart(const Page& page, const TextMeasure& measure) {
  const std::optional<SheetBox> extent = DrawnExtent(page, measure);
  if (!extent) return {0, 0, 4 * std::int64_t{page.Zoom}, 3 * std::int64_t{page.Zoom}};
  // The extent's edges are inclusive, hence the + 1: at zoom 10, edges 30 and 129 give a left of
  // 20 and a width of 100 + 20 = 120.
  return {extent->Left - page.Zoom, extent->Top - page.Zoom,
          extent->Right - extent->Left + 1 + 2 * std::int64_t{page.Zoom},
          extent->Bottom - extent->Top + 1 + 2 * std::int64_t{page.Zoom}};
}

double FitScale(const Shown& shown, int size) {
  return std::min(size / double(shown.Width), size / double(shown.Height));
}

int Side(double pixels) {
  // A long, thin drawing may scale to a fraction of a pixel on one side; 0.2 becomes 1.
  return static_cast<int>(std::clamp(std::llround(pixels), 1LL,
                                     static_cast<long long>(std::numeric_limits<int>::max())));
}

std::int32_t Offset(std::int64_t pixels) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      pixels, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

Thumbnail::Thumbnail(const ModelRecord& model, const ViewSettings& settings, int size,
                     const TextMeasure& measure)
    : settings_(settings) {
  settings_.ShowGrid = settings_.ShowGridLines = false;
  page_ = ReadModelPage(model, kZoomBase, measure);
  Shown shown = ShownPart(page_, measure);
  // Laid out a little larger than needed, then scaled down to fit exactly: texts measured at
  // the zoom they are drawn at.
  const double wanted = FitScale(shown, size) * kZoomBase;
  // A blank page at size 256 wants zoom 64 and comes out 256 by 192. Rounding the zoom up leaves
  // the drawing to be shrunk, not enlarged; at the largest zoom a tiny one may stay smaller than
  // size.
  if (wanted > kZoomBase) {
    const auto zoom = static_cast<std::int32_t>(std::min<double>(std::ceil(wanted), kLargestZoom));
    page_ = ReadModelPage(model, zoom, measure);
    shown = ShownPart(page_, measure);
  }
  settings_.Zoom = page_.Zoom;
  scale_ = std::min(FitScale(shown, size), 1.0);
  page_.State.ScrollX = Offset(shown.Left);
  page_.State.ScrollY = Offset(shown.Top);
  view_ = QSize(Side(double(shown.Width)), Side(double(shown.Height)));
  size_ = QSize(Side(shown.Width * scale_), Side(shown.Height * scale_));
}

void Thumbnail::Paint(QPainter& painter) {
  // Filled before scaling, as size_ counts the thumbnail's pixels and view_ the sheet's. The
  // painter is left scaled.
  painter.fillRect(QRect(QPoint(0, 0), size_), ColorFromWord(settings_.SheetColor));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(scale_, scale_);
  PaintPage(painter, page_, settings_, view_, {.Sheet = false});
}

}  // namespace kalvaro
