/*
 * Turns one model record into encoded picture bytes: its page, and its block symbol when asked.
 * DrawModelPictures first settles the zoom, from the options or from FitPage, and writes it into
 * its own copy of the settings, which both drawings then use. Each drawing works out its size,
 * passes it through CheckedPictureSize and hands EncodePicture a function that paints.
 */
#include "publish/pictures/model_pictures.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>

#include "drawing/block_symbol_view.h"
#include "drawing/page_painter.h"
#include "drawing/page_picture.h"
#include "drawing/page_reader.h"
#include "drawing/sheet_painter.h"
#include "model/formats/page_text.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

constexpr std::int32_t kMaxZoom = 1000;
// The smallest zoom at which texts keep their size; smaller zooms shrink the drawing but not
// the sheet (one pixel a unit at least).
constexpr std::int32_t kPlainZoom = 5;

// How a page is drawn to fit a box: at a zoom, and scaled down when too large even at
// kPlainZoom.
struct PageFit {
  std::int32_t Zoom = kPlainZoom;
  double Scale = 1.0;
};

// Sheet pixels grow with the zoom, so the first zoom from the top that fits is the largest.
PageFit FitPage(const ModelRecord& model, QSize box) {
  // The page's stored state is enough to size the sheet; DrawPage reads the page again with the
  // text measure.
  PageState state;
  try {
    state = ReadPageText(model.SchematicLines).State;
  } catch (const FormatError& error) {
    throw error.In(model.FileName);
  }
  for (std::int32_t zoom = kMaxZoom; zoom >= kPlainZoom; --zoom) {
    if (SheetPixelWidth(state, zoom) <= box.width() &&
        SheetPixelHeight(state, zoom) <= box.height())
      return {zoom, 1.0};
  }
  // The tighter side decides, which keeps the proportions: a sheet of 2000 by 1000 pixels at zoom
  // 5 in a box of 500 by 500 gives 0.25 and 0.5, so it is shown at 0.25, as 500 by 250.
  const double across = box.width() / static_cast<double>(SheetPixelWidth(state, kPlainZoom));
  const double down = box.height() / static_cast<double>(SheetPixelHeight(state, kPlainZoom));
  return {kPlainZoom, std::min(across, down)};
}

QSize Scaled(QSize size, double scale) {
  auto side = [scale](int pixels) {
    // The scale is itself a quotient, so the product can land a hair under a whole number; without
    // the 1e-9 a side of 500 could come out as 499. The lower bound of 1 keeps a picture for a
    // very long, thin sheet.
    return std::max(1, static_cast<int>(std::floor(pixels * scale + 1e-9)));
  };
  return {side(size.width()), side(size.height())};
}

// A raster picture is drawn whole and made smaller smoothly, so that thin lines stay visible;
// vector pictures are drawn scaled.
void PaintScaled(QPainter& painter, PictureFormat format, QSize full, QSize shown,
                 const std::function<void(QPainter&)>& paint) {
  if (format != PictureFormat::Png) {
    // Each side was rounded down by itself, so the two scales can differ slightly; together they
    // fill the picture exactly.
    painter.scale(shown.width() / static_cast<double>(full.width()),
                  shown.height() / static_cast<double>(full.height()));
    paint(painter);
    return;
  }
  QImage image(full, QImage::Format_RGB32);
  if (image.isNull()) return;
  image.fill(Qt::white);
  {
    // The block ends this painter before the image is read below.
    QPainter fullPainter(&image);
    paint(fullPainter);
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRect(QPoint(0, 0), shown), image);
}

std::string DrawPage(const ModelRecord& model, const PictureLabel& label,
                     const PictureExportOptions& options, const ViewSettings& settings,
                     double scale, const TextMeasure& measure) {
  Page page = ReadModelPage(model, settings.Zoom, measure);
  // A scroll position stored with the page would shift the drawing; the picture starts at the
  // sheet's top-left corner.
  page.State.ScrollX = page.State.ScrollY = 0;
  const QSize size =
      CheckedPictureSize(SheetPixelWidth(page.State, settings.Zoom),
                         SheetPixelHeight(page.State, settings.Zoom), model.FileName);
  auto paint = [&](QPainter& painter) { PaintPage(painter, page, settings, size); };
  if (scale >= 1.0) return EncodePicture(model.FileName, options.Format, size, paint, label);
  const QSize shown = Scaled(size, scale);
  return EncodePicture(
      model.FileName, options.Format, shown,
      [&](QPainter& painter) { PaintScaled(painter, options.Format, size, shown, paint); }, label);
}

std::string DrawSymbol(const ModelRecord& model, const PictureLabel& label,
                       const PictureExportOptions& options, const ViewSettings& settings,
                       const TextMeasure& measure) {
  const std::string text =
      ChooseBlockSymbol(model, settings.Method, BlockSymbolLabelWidth(measure)).Text;
  try {
    // settings.Zoom is already the page's zoom, fitted or not. The extra scale of a page too large
    // at zoom 5 is not applied here, so with SymbolZoom 0 its symbol is drawn at the full zoom 5.
    const std::int32_t zoom = options.SymbolZoom > 0 ? options.SymbolZoom : settings.Zoom;
    const WholeBlockSymbol layout = LayOutWholeBlockSymbol(text, zoom, settings, kPictureDpi);
    const QSize size =
        CheckedPictureSize(layout.Picture.width(), layout.Picture.height(), model.FileName);
    return EncodePicture(
        model.FileName, options.Format, size,
        [&](QPainter& painter) { DrawWholeBlockSymbol(painter, layout, text, settings); }, label);
  } catch (const FormatError& error) {
    throw error.Within("block symbol").In(model.FileName);
  }
}

}  // namespace

ModelPictureBytes DrawModelPictures(const ModelRecord& model, const ModelOrigin& origin,
                                    const PictureExportOptions& options,
                                    const TextMeasure& measure) {
  ViewSettings settings = options.Settings;
  PageFit fit{settings.Zoom, 1.0};
  if (options.Fit) fit = FitPage(model, *options.Fit);
  settings.Zoom = fit.Zoom;
  // A fitted zoom is at least 5, so this stops a zoom that came from the options, before anything
  // is laid out.
  if (settings.Zoom <= 0)
    throw Error(model.FileName + ": the zoom " + std::to_string(settings.Zoom) + " is not above 0");
  ModelPictureBytes pictures;
  pictures.Page = DrawPage(model, {PictureTitle(origin)}, options, settings, fit.Scale, measure);
  if (options.Symbols)
    pictures.Symbol =
        DrawSymbol(model, {PictureTitle(origin, "block symbol")}, options, settings, measure);
  return pictures;
}

}  // namespace kalvaro
