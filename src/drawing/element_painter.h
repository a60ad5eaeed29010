#pragma once

#include <QColor>
#include <QSize>
#include <cstddef>
#include <functional>

#include "drawing/page_state.h"
#include "model/formats/view_settings.h"

class QPainter;

namespace kalvaro {

// How a page's elements are put on their device.
enum class ElementStyle {
  // As the window shows them: only what meets the view is drawn, a component's hidden texts
  // stay hidden and colour boxes are boxes.
  Screen,
  // The screen's, in the settings' alone colour as a tint: where the alone mode fills every
  // pin figure and opens every shape, the tint keeps a junction dot filled and an inversion
  // circle white inside, so that layers in several colours read as the page does.
  Tint,
  // As a print has them on paper: every component and wire, every shown text (also of a
  // component whose texts the screen hides), colour boxes as plain texts (their boxes belong
  // to the screen), and the wires in the wire colour even in single-colour mode.
  Paper,
};

// Calls write(component, text index, colour, boxed) for every text the style writes: plain
// texts in the page state's text colour, a part's value text in red, a colour box's text
// (boxed) in the screen styles.
void ForEachShownText(
    const Page& page, const PageState& state, ElementStyle style,
    const std::function<void(const PlacedComponent&, std::size_t, const QColor&, bool)>& write);

// Paints the page's elements over the sheet in four passes: the colour pass, the symbols
// (each after its special-part state), the value texts, then the wires over all of it.
// Geometry is the page's layout zoom; scroll offsets come from the page state. In the screen
// styles only components and wires that meet the view's viewSize pixels are drawn, but the
// colour pass and the special-part states run for every component, as the details of a
// component show them.
void PaintElements(QPainter& painter, Page& page, const ViewSettings& settings, QSize viewSize,
                   ElementStyle style = ElementStyle::Screen);

// PaintElements in two steps, for a view painted in parts at once or a page painted before
// (a print takes what the last screen paint left): the colour pass and the special-part
// states, which write the page, then the painting, which only reads it. The painting takes
// its scroll offsets, texts shown and text colour from state, so each part can be painted as
// a view of its own while the page keeps its offsets.
void PrepareElements(Page& page, const ViewSettings& settings);
void PaintPreparedElements(QPainter& painter, const Page& page, const ViewSettings& settings,
                           const PageState& state, QSize viewSize,
                           ElementStyle style = ElementStyle::Screen);

}  // namespace kalvaro
