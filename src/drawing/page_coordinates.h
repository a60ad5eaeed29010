#pragma once

#include <cstdint>

#include "model/geometry.h"

namespace kalvaro {

// Page geometry is kept in description units; one grid step is 5 of them and the zoom is
// the number of pixels per grid step. Sums are made in 64 bits so that no stored number
// can overflow them; the callers check the results against the range they need.

constexpr std::int32_t kZoomBase = 5;

// Ceil(value / divisor) for a positive divisor, either sign of value.
constexpr std::int64_t CeilDiv(std::int64_t value, std::int64_t divisor) {
  return value / divisor + (value % divisor > 0 ? 1 : 0);
}

// Pixels per description unit on the sheet, its frame and rulers: Ceil(zoom / 5).
constexpr std::int64_t SheetScale(std::int32_t zoom) {
  return CeilDiv(zoom, kZoomBase);
}

// A description value moved up to the next grid step, in sheet pixels: Ceil(v / 5) * zoom.
// Component origins and value texts are placed this way.
constexpr std::int64_t Placement(std::int64_t value, std::int32_t zoom) {
  return CeilDiv(value, kZoomBase) * zoom;
}

// Sheet pixels back to description units: Ceil(p * 5 / zoom).
constexpr std::int64_t ToDescriptionUnits(std::int64_t pixels, std::int32_t zoom) {
  return CeilDiv(pixels * kZoomBase, zoom);
}

}  // namespace kalvaro
