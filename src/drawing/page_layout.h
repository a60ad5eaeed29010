#pragma once

#include <cstdint>

#include "drawing/page_state.h"
#include "model/symbols/symbol_orientation.h"

namespace kalvaro {

// Lays the page out at zoom. Wire points held at fromScale move to the grid of the new zoom
// (v becomes Ceil(v / fromScale) * zoom); every component gets its symbol parsed at zoom,
// mirrored and turned as it says, its bounds, extent, pins and its own copy of the
// elements. Each distinct symbol and orientation is parsed once per layout. On a fault
// (FormatError naming the component or symbol line) the page is left as it was.
void LayoutPage(Page& page, std::int32_t fromScale, std::int32_t zoom, const TextMeasure& measure);

// One zoom step up (zoom + 5) or down (zoom - 5, never below 5), laying the page out again
// from the old zoom. ZoomOut returns false and changes nothing when zoom is 5 or less.
void ZoomIn(Page& page, std::int32_t& zoom, const TextMeasure& measure);
bool ZoomOut(Page& page, std::int32_t& zoom, const TextMeasure& measure);

}  // namespace kalvaro
