#pragma once

#include <QPoint>
#include <cstdint>
#include <vector>

#include "drawing/pin_symbols.h"
#include "model/symbols/page_records.h"
#include "model/symbols/symbol_description.h"

class QPainter;

namespace kalvaro {

// The sheet renderer: draws a component's elements in order at an origin (canvas pixels),
// with the fill and line styles of each shape and, in single-colour mode, every shape, text,
// pin and pin label in the single colour with shapes left unfilled. settings.DrawZoom is the
// zoom the elements were scaled at. The list is not changed. Shapes are drawn without
// antialiasing, so that one pixel lines stay one pixel; the painter's other render hints are
// kept. The painter is left with the pen and brush the last element set.
void DrawComponentSymbol(QPainter& painter, const std::vector<SymbolElement>& elements,
                         QPoint origin, const RenderSettings& settings);

// The single-symbol renderer of the model preview and the part picture: draws the elements
// of the last parse once at an origin, shapes filled solid in their colours with the pen style
// and width the caller left on the painter, texts in their picture colour, pin labels with
// their red guide line. The zoom is the parse's (symbol.DrawZoom); of the settings only the
// single-colour mode is read, and it colours pin arrows and decorations only.
void DrawSymbol(QPainter& painter, const SymbolDescription& symbol, QPoint origin,
                const RenderSettings& settings);

}  // namespace kalvaro
