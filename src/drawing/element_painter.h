#pragma once

#include <QSize>

#include "drawing/page_state.h"
#include "model/formats/view_settings.h"

class QPainter;

namespace kalvaro {

// Paints the page's elements over the sheet in four passes: the colour pass, the symbols
// (each after its special-part state), the value texts, then the wires over all of it.
// Geometry is the page's layout zoom; scroll offsets come from the page state. Only
// components and wires that meet the view's viewSize pixels are drawn, but the colour pass
// and the special-part states run for every component, as the details of a component
// show them.
void PaintElements(QPainter& painter, Page& page, const ViewSettings& settings, QSize viewSize);

// PaintElements in the settings' alone colour as a tint: where the alone mode fills every pin
// figure and opens every shape, the tint keeps a junction dot filled and an inversion circle
// white inside, so that layers in several colours read as the page does.
void PaintElementsTinted(QPainter& painter, Page& page, const ViewSettings& settings,
                         QSize viewSize);

// PaintElements in two steps, for a view painted in parts at once: the colour pass and the
// special-part states, which write the page, then the painting, which only reads it. The
// painting takes its scroll offsets, texts shown and text colour from state, so each part
// can be painted as a view of its own while the page keeps its offsets.
void PrepareElements(Page& page, const ViewSettings& settings);
void PaintPreparedElements(QPainter& painter, const Page& page, const ViewSettings& settings,
                           const PageState& state, QSize viewSize);

}  // namespace kalvaro
