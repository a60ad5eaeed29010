#pragma once

#include "model/symbols/symbol_orientation.h"

namespace kalvaro {

// Text sizes as a device of the given logical DPI draws them: the font's pixel size is
// MulDiv(points, dpi, 72). Needs a QGuiApplication for the font database.
TextMeasure MakeTextMeasure(int logicalDpiY);

// Pixel size of a font of some points on a device, rounded as Windows' MulDiv rounds.
int FontPixelSize(int points, int logicalDpiY);

}  // namespace kalvaro
