#pragma once

#include <QPageSize>
#include <QRectF>
#include <QSize>
#include <functional>
#include <optional>
#include <string>

#include "drawing/page_picture.h"
#include "drawing/page_state.h"
#include "drawing/picture_label.h"
#include "model/formats/view_settings.h"

class QPainter;

namespace kalvaro {

enum class ExportSize {
  ViewZoom,   // one sheet pixel to one picture pixel, as the view shows it
  FitPaper,   // scaled to fill a sheet of paper inside its margins
  GivenSize,  // scaled to fit a picture of a given number of pixels
};

struct ExportOptions {
  ExportSize Size = ExportSize::ViewZoom;
  QPageSize::PageSizeId Paper = QPageSize::A4;  // FitPaper
  QSize Pixels{1600, 1200};                     // GivenSize
  // The sheet with its frame, grid and rulers under the elements, as the view shows it;
  // without it, what a print puts on paper, cropped to the drawing.
  bool WithSheet = true;
};

// A drawing of the page: its natural size in sheet pixels and what paints it from (0, 0).
struct PageDrawing {
  QSize Size;
  std::function<void(QPainter&)> Paint;
};

// The whole sheet (scroll offsets ignored) with the elements over it, or without the sheet
// the print's elements cropped to their ink box with a grid step's margin (empty when there
// is nothing to draw). The drawing keeps its own copy of the
// page, so the page on show is not touched by the special-part states a paint applies.
PageDrawing MakePageDrawing(const Page& page, const ViewSettings& settings, bool withSheet);

// Draws the drawing scaled to fit target, keeping its proportions, centred, clipped to it.
void PaintFitted(QPainter& painter, const PageDrawing& drawing, const QRectF& target);

// The picture size an export of a drawing makes: its own size, the paper at 96 pixels per
// inch (landscape when the drawing is wider than tall), or the given size.
QSize ExportPictureSize(QSize drawingSize, const ExportOptions& options);

// Writes the page as a PNG image, or as vectors in an SVG or PDF file. A PDF fitted to the
// paper has exactly the paper's size. Returns the message to show, naming the file, when
// nothing could be written (empty page without sheet, a picture too large, a file that
// cannot be written); the file is written whole or not at all, so an older file of that name
// then stays as it was.
// label titles an SVG or PDF (the model and its library); PDFs also name their maker and
// language.
std::optional<std::string> ExportPage(const std::string& path, PictureFormat format,
                                      const ExportOptions& options, const Page& page,
                                      const ViewSettings& settings, const PictureLabel& label = {});

}  // namespace kalvaro
