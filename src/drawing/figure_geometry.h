#pragma once

#include <QPoint>
#include <algorithm>
#include <cstdint>

#include "model/symbols/units.h"

namespace kalvaro {

// Far-off coordinates are held within 2^30 of the origin: no sum wraps, neither here nor in
// Qt's own box arithmetic (left + width), and nothing that far is ever on show.
constexpr std::int64_t kFarthest = std::int64_t{1} << 30;

// Pens wider than any picture draw nothing more.
constexpr std::int64_t kWidest = 32767;

inline int Clamped(std::int64_t value) {
  return static_cast<int>(std::clamp(value, -kFarthest, kFarthest));
}

inline QPoint At(std::int64_t x, std::int64_t y) {
  return {Clamped(x), Clamped(y)};
}

// Which way a pin or a label's guide line runs from its first point to its second: the
// first of the four that holds; a slanted or zero-length line has none.
enum class Direction { Right, Left, Down, Up, None };

inline Direction DirectionOf(QPoint first, QPoint second) {
  if (second.y() == first.y() && second.x() > first.x()) return Direction::Right;
  if (second.y() == first.y() && second.x() < first.x()) return Direction::Left;
  if (second.x() == first.x() && second.y() > first.y()) return Direction::Down;
  if (second.x() == first.x() && second.y() < first.y()) return Direction::Up;
  return Direction::None;
}

}  // namespace kalvaro
