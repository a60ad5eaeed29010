#pragma once

#include <cstdint>

#include "model/formats/page_text.h"
#include "model/nets/page_nets.h"

namespace kalvaro {

// Nets are found on a page laid out at the smallest zoom: its points are grid steps.
inline constexpr std::int32_t kNetZoom = 5;

// The page laid out at zoom as far as its nets need: every component gets its symbol's name,
// its oriented elements and its pins, and the wires move from the text's WireScale to the
// zoom's grid. Pin ends do not depend on how wide texts are, so this needs no text measure
// and joins what the drawing's layout joins. A symbol that does not parse or a point that
// leaves the 32-bit range throws FormatError.
PageText LayOutPins(PageText page, std::int32_t zoom);

// A page text laid out at kNetZoom (see LayOutPins) and the nets found on it.
struct PageTextNets {
  PageText Page;
  PageNets Nets;
};

PageTextNets FindPageTextNets(PageText page);

}  // namespace kalvaro
