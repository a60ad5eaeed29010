#pragma once

#include <QSize>
#include <optional>
#include <string>

#include "drawing/page_state.h"
#include "model/formats/view_settings.h"

class QPainter;
class QPrinter;
class QWidget;

namespace kalvaro {

enum class PreviewScale {
  ViewZoom,  // one sheet pixel to one screen pixel's size on paper (1/96 inch)
  FitPaper,  // the drawing's ink scaled to fill the printable area, proportions kept
};

// The printout on a painter whose printable area, from (0, 0), is area pixels at the screen's
// DPI: what a print puts on paper, cropped to the drawing, one to one or fitted to the area.
void PaintPrintoutOn(QPainter& painter, QSize area, const Page& page, const ViewSettings& settings,
                     PreviewScale scale);

// Paints what a print puts on paper (no sheet background) as vectors on the printer, at the
// view's zoom or fitted to the paper. The printer works at the screen's layoutDpi while
// painting, so texts keep their size against the shapes; its resolution is set back after.
// Returns the message to show when the printer would not start the document.
std::optional<std::string> PaintPrintout(QPrinter& printer, const Page& page,
                                         const ViewSettings& settings, PreviewScale scale,
                                         int layoutDpi = 96);

// "Print Preview...": the page's printout in a preview dialog whose tool bar offers the
// choice between the view's zoom and fitting the paper; its print button prints the vectors
// on the printer given (the window's, so a printer chosen there stays chosen). The printer
// works at the screen's DPI while the dialog is open and gets its resolution back after.
// Returns the message to show when printing from the preview failed.
std::optional<std::string> ShowPrintPreview(QWidget* parent, const Page& page,
                                            const ViewSettings& settings, QPrinter& printer);

}  // namespace kalvaro
