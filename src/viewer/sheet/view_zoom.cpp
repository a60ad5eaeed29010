#include "viewer/sheet/view_zoom.h"

#include <algorithm>

#include "model/symbols/units.h"

namespace kalvaro {
namespace {

// The largest zoom at which a span of pixels measured at zoom at, with a grid step before
// and after it, fits into size pixels: span * z / at + 2 z <= size.
std::int64_t LargestZoomFor(std::int64_t span, std::int32_t at, int size) {
  return std::int64_t{size} * at / (span + 2 * std::int64_t{at});
}

}  // namespace

std::int32_t FitZoom(const SheetBox& extent, std::int32_t at, QSize area) {
  if (at <= 0) return kZoomBase;
  const std::int64_t across = LargestZoomFor(extent.Right - extent.Left, at, area.width());
  const std::int64_t down = LargestZoomFor(extent.Bottom - extent.Top, at, area.height());
  const std::int64_t zoom = FloorDiv(std::min(across, down), kZoomBase) * kZoomBase;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(zoom, kZoomBase, kLargestFitZoom));
}

bool FitsAt(const SheetBox& extent, std::int32_t at, std::int32_t zoom, QSize area) {
  return at > 0 && LargestZoomFor(extent.Right - extent.Left, at, area.width()) >= zoom &&
         LargestZoomFor(extent.Bottom - extent.Top, at, area.height()) >= zoom;
}

std::int64_t Rescaled(std::int64_t sheetPixel, std::int32_t from, std::int32_t to) {
  if (from <= 0) return sheetPixel;
  // Rounded half up, so that points on both sides of the origin move alike.
  return FloorDiv(2 * sheetPixel * to + from, 2 * std::int64_t{from});
}

std::int64_t ScrollKeepingPoint(std::int64_t viewPosition, std::int64_t scroll, std::int32_t from,
                                std::int32_t to) {
  return Rescaled(viewPosition + scroll, from, to) - viewPosition;
}

std::int64_t ScrollCentring(std::int64_t first, std::int64_t last, int viewSize) {
  return FloorDiv(first + last + 1 - viewSize, 2);
}

}  // namespace kalvaro
