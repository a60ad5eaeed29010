#pragma once

#include <QRect>
#include <QSize>
#include <optional>
#include <string>

#include "drawing/page_state.h"
#include "model/formats/view_settings.h"

class QPainter;
class QPrinter;
class QWidget;

namespace kalvaro {

// The print bitmap's size: for every component the placed corner (P(X + ex), P(Y + ey)) of
// its position and extent, the largest x and y of these; 0 x 0 for a page without
// components, whatever wires it has. Sides beyond what an int holds are capped.
QSize PrintExtent(const Page& page);

// The box the print's drawing inks, in sheet pixels: every component's paint box (its bounds
// where the layout gave none), the cells of the texts a print writes at the screen's dpi and
// the wires widened by their pen. Empty for a page with nothing to draw. Unlike the print
// extent it is tight: a drawing cropped to it can fill a sheet of paper.
QRect PrintedInkBox(const Page& page, int dpi = 96);

// What a print puts on paper, drawn at the sheet's origin with no scroll offset: the
// component symbols with the colours and texts the last screen paint left in their elements
// (nothing is recomputed), their plain texts in the page's text colour and value texts in
// red, then the wires in the wire colour, also in single-colour mode. No sheet background.
void PaintPrintedPage(QPainter& painter, const Page& page, const ViewSettings& settings);

// Why the printer cannot take a document, or nothing when it can be tried: no printer
// installed (Qt falls back to PDF output, and no file was chosen), or a named printer the
// system does not know.
std::optional<std::string> PrinterProblem(const QPrinter& printer);

// "&Print...": the page on show at the layout's zoom, one bitmap pixel to one printer pixel,
// at the top-left of the printable area, on one sheet, with white left blank; no dialog. The
// bitmap is drawn at bitmapDpi (the screen's), so its texts have their screen pixel sizes.
// Returns the message to show when the printer is missing or fails; then nothing is
// printed. Neither the page nor the settings change.
std::optional<std::string> PrintPage(QPrinter& printer, const Page& page,
                                     const ViewSettings& settings, int bitmapDpi = 96);

// "P&rint Setup...": the printer dialog to choose the printer, its paper and orientation for
// later prints. True when the user confirmed; on cancel the printer is as it was.
bool PrintSetup(QWidget* parent, QPrinter& printer);

}  // namespace kalvaro
