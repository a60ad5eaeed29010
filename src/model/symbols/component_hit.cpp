/*
 * Picks the component under a point in two passes: collect the boxes that hold the point, then
 * take the first that encloses none of the others.
 */
#include "model/symbols/component_hit.h"

#include <algorithm>

namespace kalvaro {
namespace {

bool Inside(const PixelRect& r, std::int64_t x, std::int64_t y) {
  // The borders themselves do not count: a box from 10 to 20 takes 11 to 19.
  return r.Left < x && x < r.Right && r.Top < y && y < r.Bottom;
}

// Equal boxes do not enclose each other: the lower index takes them.
bool Encloses(const PixelRect& outer, const PixelRect& inner) {
  return outer != inner && outer.Left <= inner.Left && inner.Right <= outer.Right &&
         outer.Top <= inner.Top && inner.Bottom <= outer.Bottom;
}

}  // namespace

int ComponentAt(const std::vector<PlacedComponent>& components, std::int64_t x, std::int64_t y) {
  std::vector<const PixelRect*> under;
  std::vector<int> indexes;
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (!Inside(components[i].Bounds, x, y)) continue;
    under.push_back(&components[i].Bounds);
    indexes.push_back(static_cast<int>(i));
  }
  for (std::size_t i = 0; i < under.size(); ++i) {
    const bool enclosesAnother = std::any_of(
        under.begin(), under.end(), [&](const PixelRect* r) { return Encloses(*under[i], *r); });
    if (!enclosesAnother) return indexes[i];
  }
  // Reached only when no box holds the point, since strict enclosure always leaves some box
  // enclosing no other.
  return -1;
}

}  // namespace kalvaro
