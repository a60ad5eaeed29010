/*
 * Plain integer point and rectangle values that start at zero and compare field by field through
 * defaulted equality.
 */
#pragma once

#include <cstdint>

namespace kalvaro {

struct Point {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace kalvaro
