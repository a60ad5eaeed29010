#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/symbols/geometry.h"
#include "model/symbols/symbol_description.h"

namespace kalvaro {

struct TextSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// Measures a text in pixels with a font name and a size in points; the drawing layer passes
// one that asks the device's font metrics.
using TextMeasure =
    std::function<TextSize(const std::string& fontName, int points, const std::string& text)>;

// Mirrors (Y first, then X) and turns the parsed symbol in place, measures its bounds and
// gives each pin label the box of its text. Bounds come in as the component's current
// rectangle: they stay the start when element 0 is a text or a pin label.
// The zoom is the parse's.
void OrientSymbol(SymbolDescription& symbol, const Orientation& orientation, PixelRect& bounds,
                  std::int32_t zoom, const TextMeasure& measure);

}  // namespace kalvaro
