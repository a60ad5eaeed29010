#pragma once

#include <QPoint>
#include <QPolygon>
#include <cstdint>

#include "model/symbols/page_records.h"

class QPainter;

namespace kalvaro {

// What the renderers read of the view: the zoom the elements were scaled at and the
// single-colour mode with its colour word (0x00BBGGRR).
// What one pass over a symbol's elements draws. Vector devices take a symbol's figures
// first and its texts after them, so that SVG and PDF get one run of each pen and brush
// instead of a change at every pin.
enum class SymbolPass { Everything, Figures, Texts };

struct RenderSettings {
  std::int32_t DrawZoom = 5;
  bool AloneMode = false;
  std::int32_t AloneColor = 0;
  SymbolPass Pass = SymbolPass::Everything;
  // With AloneMode: the colour is a tint that keeps pin figures white inside and solid shapes
  // (filled in their outline's colour) filled, so that an inversion circle stays a ring and a
  // junction dot a dot when layers of several colours lie over each other; other shapes stay
  // open, to let the layers below show. The alone mode itself fills every figure and opens
  // every shape.
  bool KeepsFills = false;
};

// Pictures in pixels; false for the paint engines of vector files and printers.
bool DrawsOnPixels(const QPainter& painter);

// Fills a polygon with the brush and outlines it with the pen so that, as on Windows, every
// corner pixel is drawn and none beyond: Qt's own outline of a one pixel pen may stop short
// of a corner or step past it. On paper and in vector files the polygon is one shape, filled
// and outlined at once, whose corners join.
void DrawClosedFigure(QPainter& painter, const QPolygon& polygon);

// The figures of a pin beyond its line. outer is the pin's outer end, inner the end that
// meets the body, both in canvas pixels (origin added). Outlines use the painter's current
// pen; in single-colour mode pen and fill take the single colour, otherwise figures are
// filled white. The brush is left solid.

// A port arrow (PortArrowOf gives a pin type's); PortArrow::None draws nothing. A zero-length
// pin gets both the horizontal and the vertical one.
void DrawPortArrow(QPainter& painter, QPoint outer, QPoint inner, PortArrow arrow,
                   const RenderSettings& settings);

// The inversion circle, clock wedge, name with its bar and number of a pin at its inner end,
// as its flags ask. A slanted or zero-length pin gets no
// figure that needs a direction. Leaves the pen width at 1 when the bar was asked for.
void DrawPinDecorations(QPainter& painter, const SymbolElement& pin, QPoint outer, QPoint inner,
                        const RenderSettings& settings);

}  // namespace kalvaro
