#pragma once

#include <cstdint>
#include <optional>

namespace kalvaro {

// Page geometry is written in description units; one grid step is 5 of them and the zoom is
// the number of pixels per grid step. Every rounding rule of the page lives here. Results are
// 64 bits so that no stored number can overflow them; callers check them against the range
// they need.

constexpr std::int32_t kZoomBase = 5;

// Ceil(value / divisor) of the exact quotient, for any signs; the divisor is never 0.
constexpr std::int64_t CeilDiv(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  const bool inexact = value % divisor != 0;
  return quotient + (inexact && (value < 0) == (divisor < 0) ? 1 : 0);
}

// Floor(value / divisor) of the exact quotient, for any signs; the divisor is never 0.
constexpr std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  const bool inexact = value % divisor != 0;
  return quotient - (inexact && (value < 0) != (divisor < 0) ? 1 : 0);
}

// value * numerator / denominator with halves rounded away from zero, as Windows' MulDiv
// rounds; the denominator is positive and the product fits 64 bits.
constexpr std::int64_t MulDiv(std::int64_t value, std::int64_t numerator,
                              std::int64_t denominator) {
  const std::int64_t product = value * numerator;
  const std::int64_t half = denominator / 2;
  return product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
}

// A description coordinate in pixels at a zoom: Ceil(value * zoom / 5); nothing when that
// does not fit 32 bits.
std::optional<std::int32_t> TryScale(std::int32_t value, std::int32_t zoom);

// Pixels per description unit on the sheet, its frame and rulers, and the step in which
// texts grow with the zoom: Ceil(zoom / 5).
constexpr std::int64_t SheetScale(std::int64_t zoom) {
  return CeilDiv(zoom, kZoomBase);
}

// A description value moved up to the next grid step, in sheet pixels: Ceil(v / 5) * zoom.
// Component origins and value texts are placed this way.
constexpr std::int64_t Placement(std::int64_t units, std::int32_t zoom) {
  return CeilDiv(units, kZoomBase) * zoom;
}

// Sheet pixels back to description units: Ceil(p * 5 / zoom).
constexpr std::int64_t ToDescriptionUnits(std::int64_t pixels, std::int32_t zoom) {
  return CeilDiv(pixels * kZoomBase, zoom);
}

// Pixels at a zoom back to description units on the grid: Ceil(p / zoom) * 5. Pin ends are
// kept this way, where wires meet them.
constexpr std::int64_t ToGridUnits(std::int64_t pixels, std::int32_t zoom) {
  return CeilDiv(pixels, zoom) * kZoomBase;
}

// Pixels held at one zoom moved to the grid of another: Ceil(p / from) * to.
constexpr std::int64_t Regrid(std::int64_t pixels, std::int32_t fromZoom, std::int32_t toZoom) {
  return CeilDiv(pixels, fromZoom) * toZoom;
}

// Pen width of buses and of bus pins without a port arrow: Ceil(zoom * 1.7 / 5).
constexpr std::int64_t BusWidth(std::int64_t zoom) {
  return CeilDiv(17 * zoom, std::int64_t{10} * kZoomBase);
}

// Size in points of the value texts of a sheet at a zoom: Ceil(4 * zoom / 5). Libraries may
// store any zoom, so the product is taken in 64 bits.
constexpr int LabelFontSize(int zoom) {
  return static_cast<int>(CeilDiv(4 * std::int64_t{zoom}, kZoomBase));
}

}  // namespace kalvaro
