#pragma once

#include <QSize>
#include <cstdint>

#include "drawing/drawn_extent.h"

namespace kalvaro {

// The zoom the zoom box shows as "100%".
inline constexpr std::int32_t kActualSizeZoom = 100;
// Zoom to Fit goes no further: a single small part would otherwise ask for sheets of
// millions of pixels.
inline constexpr std::int32_t kLargestFitZoom = 400;

// The largest zoom step (a multiple of 5, from 5 to kLargestFitZoom) at which the extent,
// measured at zoom at, fits into the area with one grid step to spare on every side.
std::int32_t FitZoom(const SheetBox& extent, std::int32_t at, QSize area);

// Whether the extent, measured at zoom at, fits into the area at zoom with its margin.
bool FitsAt(const SheetBox& extent, std::int32_t at, std::int32_t zoom, QSize area);

// A sheet pixel at one zoom as the same point of the sheet at another, to the nearest pixel.
std::int64_t Rescaled(std::int64_t sheetPixel, std::int32_t from, std::int32_t to);

// The scroll offset that keeps the sheet point under a view position (logical pixels from
// the view's edge) under it after the zoom changes from from to to.
std::int64_t ScrollKeepingPoint(std::int64_t viewPosition, std::int64_t scroll, std::int32_t from,
                                std::int32_t to);

// The scroll offset that centres a span of sheet pixels in a view of some size.
std::int64_t ScrollCentring(std::int64_t first, std::int64_t last, int viewSize);

}  // namespace kalvaro
