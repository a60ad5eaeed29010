#pragma once

#include <cstdint>
#include <vector>

#include "model/symbols/page_records.h"
#include "model/symbols/symbol_element.h"

namespace kalvaro {

// The pins of a symbol's elements, parsed and oriented at zoom, in element order: each pin
// element with a point gives one, its outer end moved back to description units on the grid,
// where wires meet it. The drawing's layout and the nets of a page text both take pins from
// here, so that what the sheet shows joined is what the nets join.
std::vector<ComponentPin> SymbolPins(const std::vector<SymbolElement>& elements, std::int32_t zoom);

}  // namespace kalvaro
