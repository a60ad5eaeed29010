#pragma once

#include <cstdint>
#include <tuple>

namespace kalvaro {

// A point of the sheet in pixels. Wire points fit 32 bits, but a pin's point is its
// component's origin plus its end, which a far-off component can push past that range; 64
// bits hold both.
struct SheetPoint {
  std::int64_t X = 0;
  std::int64_t Y = 0;
  friend bool operator==(const SheetPoint&, const SheetPoint&) = default;
  friend bool operator<(const SheetPoint& a, const SheetPoint& b) {
    return std::tie(a.X, a.Y) < std::tie(b.X, b.Y);
  }
};

// A straight piece of a wire between two of its points, which fit 32 bits; of any slope.
struct SheetSegment {
  SheetPoint From;
  SheetPoint To;
};

// Whether the point lies on the segment, its ends included, decided exactly: wires of any
// slope meet only where their pixels say they do, never by a rounded distance.
bool LiesOn(const SheetPoint& point, const SheetSegment& segment);

}  // namespace kalvaro
