#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/symbols/page_records.h"

namespace kalvaro {

// Parsers of the component and wire lines of a schematic text. Each throws FormatError
// naming the field at fault; the caller puts the line number in front (FormatError::Within).

// Field 2 of a component line: x, y, then the corner's y and x, in text order.
std::array<std::int32_t, 4> ParsePlacement(std::string_view text);
// Field 3: mirror X, mirror Y, swap axes; a flag is set when its field is exactly "1".
Orientation ParseOrientation(std::string_view text);
// Field 4: the count, then per value text: shown flag, text, x, y. A negative count reads as
// none.
std::vector<ValueText> ParseVars(std::string_view text);
// One component line: symbol index; kind code; placement; orientation; value texts;
PlacedComponent ParseComponent(std::string_view line);
// One wire line: last point index; "0" for a thick wire; then the points "x,y";
Wire ParseWire(std::string_view line);

}  // namespace kalvaro
