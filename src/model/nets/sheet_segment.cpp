#include "model/nets/sheet_segment.h"

#include <algorithm>

namespace kalvaro {
namespace {

// A product of two differences, kept as sign and magnitude: within the 32-bit box of a wire
// the magnitudes fit 64 unsigned bits where a signed product could overflow.
struct SignedProduct {
  int Sign = 0;
  std::uint64_t Magnitude = 0;
  friend bool operator==(const SignedProduct&, const SignedProduct&) = default;
};

int SignOf(std::int64_t value) {
  return (value > 0) - (value < 0);
}

std::uint64_t MagnitudeOf(std::int64_t value) {
  return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                   : static_cast<std::uint64_t>(value);
}

SignedProduct Multiply(std::int64_t a, std::int64_t b) {
  const int sign = SignOf(a) * SignOf(b);
  return {sign, sign == 0 ? 0 : MagnitudeOf(a) * MagnitudeOf(b)};
}

bool Between(std::int64_t value, std::int64_t a, std::int64_t b) {
  return std::min(a, b) <= value && value <= std::max(a, b);
}

}  // namespace

bool LiesOn(const SheetPoint& point, const SheetSegment& segment) {
  const SheetPoint& a = segment.From;
  const SheetPoint& b = segment.To;
  // The box first: it also keeps every difference below within 32 bits of magnitude.
  if (!Between(point.X, a.X, b.X) || !Between(point.Y, a.Y, b.Y)) return false;
  return Multiply(b.X - a.X, point.Y - a.Y) == Multiply(b.Y - a.Y, point.X - a.X);
}

}  // namespace kalvaro
