#pragma once

#include <cstdint>

#include "drawing/page_state.h"

namespace kalvaro {

// Special parts show a state taken from their value texts: a LED on or off, the selected
// line of a switch, the bits of a display. Written into the component's own elements, so
// the state stays until the next layout parses them again. Element indexes the component
// lacks are skipped; a text read as a number counts 0 when it is not an integer.
void ApplyIndicatorStates(PlacedComponent& component);

// Junctions (kind -1) and bus taps (kind -2) take the wire colour; a junction that joins
// four pins is drawn as a dot of the sheet's scale.
void ApplyColorPass(PageData& data, std::int32_t wireColor, std::int32_t zoom);

}  // namespace kalvaro
