#pragma once

#include <cstdint>

namespace kalvaro {

// Two kinds of coordinates meet on a page, and each has a type of its own so that neither is
// taken for the other:
// - description units, in which page texts place components, value texts and pins: one grid
//   step is 5 of them;
// - pixels at a zoom, into which symbols are parsed and pages laid out: element corners and
//   points, wire points, bounds.
// model/symbols/units.h converts between them.

struct UnitPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const UnitPoint&, const UnitPoint&) = default;
};

struct PixelPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct PixelRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace kalvaro
