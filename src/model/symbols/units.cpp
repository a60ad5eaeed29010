/*
 * Scales in 64 bits and checks the range before narrowing: 7 at zoom 6 gives Ceil(42 / 5) = 9.
 */
#include "model/symbols/units.h"

#include <limits>

namespace kalvaro {

std::optional<std::int32_t> TryScale(std::int32_t value, std::int32_t zoom) {
  const std::int64_t scaled = CeilDiv(std::int64_t{value} * zoom, kZoomBase);
  if (scaled < std::numeric_limits<std::int32_t>::min() ||
      scaled > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(scaled);
}

}  // namespace kalvaro
