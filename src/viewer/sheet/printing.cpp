/*
 * Measures the page on show and puts it on one sheet of paper. PrintPage leads: it asks
 * PrinterProblem, opens a painter on the printer, cuts PrintExtent down to the paper and walks the
 * rest tile by tile through PrintTile, AllWhite and WhiteTransparent. PrintTile gets its pixels
 * from PaintPrintedPage, which draws the same page for each tile with only the origin moved.
 * PrintedInkBox is a measurement of its own that PrintPage does not use. Problems come back as
 * message text; an empty optional means success.
 */
#include "viewer/sheet/printing.h"

#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <climits>
#include <cmath>

#include "drawing/page_painter.h"
#include "drawing/text_measure.h"
#include "model/symbols/units.h"

namespace kalvaro {
namespace {

// The print bitmap is made and sent in tiles of at most this many pixels a side, so that a
// page at a large zoom never needs one bitmap of gigabytes.
constexpr int kTileSide = 2048;

// Held to 2^28 either way, so that a QRect made of two such corners still has a width that fits an
// int: at most 2^29 + 1.
int ToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 28), 1 << 28));
}

QPoint SheetPoint(std::int64_t x, std::int64_t y) {
  return QPoint(ToInt(x), ToInt(y));
}

// The top-left corner of text j's cell; the text exists.
QPoint TextPlace(const Page& page, const PlacedComponent& c, std::size_t j) {
  // A text without a Vars entry sits at the component's own position. The sums below are made in
  // 64 bits, so a large position plus offset cannot wrap.
  const UnitPoint offset = j < c.Vars.size() ? c.Vars[j].Offset : UnitPoint{};
  return SheetPoint(Placement(std::int64_t{c.Position.X} + offset.X, page.Zoom),
                    Placement(std::int64_t{c.Position.Y} + offset.Y, page.Zoom));
}

// White is the transparent colour: those pixels leave the paper blank.
QImage WhiteTransparent(const QImage& bitmap) {
  // The alpha channel is needed to hold transparency. Writing through scanLine detaches the result
  // from any pixels it still shares, so the caller's bitmap stays as it was.
  QImage result = bitmap.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < result.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x)
      if ((row[x] & 0xFFFFFFu) == 0xFFFFFFu) row[x] = 0;
  }
  return result;
}

QImage PrintTile(const QRect& area, const Page& page, const ViewSettings& settings, int bitmapDpi) {
  QImage tile(area.size(), QImage::Format_RGB32);
  // Font sizes in points become pixels through this density, so it is set before the painter
  // opens: 96 dpi gives 96 / 0.0254 = 3779.5, rounded to 3780 dots a metre.
  const int dotsPerMeter = static_cast<int>(std::lround(bitmapDpi / 0.0254));
  tile.setDotsPerMeterX(dotsPerMeter);
  tile.setDotsPerMeterY(dotsPerMeter);
  tile.fill(Qt::white);
  QPainter painter(&tile);
  // Sheet pixel area.topLeft() lands on the tile's (0, 0): for the tile at (2048, 0) the whole
  // page moves 2048 to the left, and the image's edges cut off the rest.
  painter.translate(-area.topLeft());
  PaintPrintedPage(painter, page, settings);
  return tile;
}

// The mask leaves out the top byte, which holds no colour. The first inked pixel ends the search.
bool AllWhite(const QImage& tile) {
  for (int y = 0; y < tile.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(tile.constScanLine(y));
    for (int x = 0; x < tile.width(); ++x)
      if ((row[x] & 0xFFFFFFu) != 0xFFFFFFu) return false;
  }
  return true;
}

std::string Quoted(const QString& text) {
  return "\"" + text.toStdString() + "\"";
}

std::string TargetName(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat
             ? "the file " + Quoted(printer.outputFileName())
             : "the printer " + Quoted(printer.printerName());
}

}  // namespace

QSize PrintExtent(const Page& page) {
  // Both sides start at 0, so a component wholly left of or above the origin adds nothing.
  std::int64_t width = 0, height = 0;
  for (const PlacedComponent& c : page.Data.Components) {
    width = std::max(width, Placement(std::int64_t{c.Position.X} + c.Extent.X, page.Zoom));
    height = std::max(height, Placement(std::int64_t{c.Position.Y} + c.Extent.Y, page.Zoom));
  }
  return QSize(static_cast<int>(std::min<std::int64_t>(width, INT_MAX)),
               static_cast<int>(std::min<std::int64_t>(height, INT_MAX)));
}

QRect PrintedInkBox(const Page& page, int dpi) {
  if (page.Zoom <= 0) return {};
  // A null QRect takes no part in a union, so the first add sets the box and the sheet's origin is
  // not pulled in.
  QRect box;
  auto add = [&box](std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    box |= QRect(SheetPoint(left, top), SheetPoint(right, bottom));
  };
  const PageData& data = page.Data;
  for (std::size_t i = 0; i < data.Components.size(); ++i) {
    const PixelRect& r =
        i < data.PaintBounds.size() ? data.PaintBounds[i] : data.Components[i].Bounds;
    add(r.Left, r.Top, r.Right, r.Bottom);
  }
  const TextMeasure measure = MakeTextMeasure(dpi);
  const int points = LabelFontSize(page.Zoom);
  ForEachShownText(page, page.State, ElementStyle::Paper,
                   [&](const PlacedComponent& c, std::size_t j, const QColor&, bool) {
                     const QPoint at = TextPlace(page, c, j);
                     const TextSize cell = measure("Arial", points, c.Vars[j].Text);
                     if (cell.Width > 0 && cell.Height > 0)
                       add(at.x(), at.y(), std::int64_t{at.x()} + cell.Width,
                           std::int64_t{at.y()} + cell.Height);
                   });
  // Half the pen's width, rounded up: widths 3 and 4 both give 2. Widening the points is enough,
  // since a straight line between two points stays inside the box around both.
  const int half = static_cast<int>((BusWidth(page.Zoom) + 1) / 2);
  for (const Wire& wire : data.Wires)
    for (const PixelPoint& p : wire.LinePoints)
      add(std::int64_t{p.X} - half, std::int64_t{p.Y} - half, std::int64_t{p.X} + half,
          std::int64_t{p.Y} + half);
  return box;
}

void PaintPrintedPage(QPainter& painter, const Page& page, const ViewSettings& settings) {
  // A copy, so the page keeps its scroll offsets while the print ignores them.
  PageState origin = page.State;
  origin.ScrollX = origin.ScrollY = 0;
  PaintPreparedPage(painter, page, settings, origin, QSize(),
                    {.Sheet = false, .Style = ElementStyle::Paper});
}

std::optional<std::string> PrinterProblem(const QPrinter& printer) {
  // The format is asked first: PDF output depends on a file name, so isValid decides only for a
  // real printer.
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    if (printer.outputFileName().isEmpty())
      return "Cannot print: no printer is installed. Install one, or choose printing to a file "
             "with Print Setup.";
    return std::nullopt;
  }
  if (!printer.isValid())
    return "Cannot print: the printer " + Quoted(printer.printerName()) +
           " is not available. Choose another with Print Setup.";
  return std::nullopt;
}

std::optional<std::string> PrintPage(QPrinter& printer, const Page& page,
                                     const ViewSettings& settings, int bitmapDpi) {
  if (std::optional<std::string> problem = PrinterProblem(printer)) return problem;
  QPainter painter;
  if (!painter.begin(&printer))
    return "Cannot print: " + TargetName(printer) + " did not accept the document.";
  // One pixel lines and small texts do not survive a lossy image compression.
  painter.setRenderHint(QPainter::LosslessImageRendering);
  // The bitmap lands at the top-left of the printable area: what lies beyond the paper would
  // be cut there anyway, so it is never drawn.
  const QRect paper(0, 0, printer.width(), printer.height());
  const QRect bitmap = QRect(QPoint(0, 0), PrintExtent(page)).intersected(paper);
  // bottom() and right() are the last pixels inside, hence the <=. An empty bitmap has both at -1,
  // so no tile is made.
  for (int top = bitmap.top(); top <= bitmap.bottom(); top += kTileSide) {
    for (int left = bitmap.left(); left <= bitmap.right(); left += kTileSide) {
      // The last tile of a row or column is cut to what is left: a 4800 x 3000 bitmap takes six
      // tiles, the last one 704 x 952 at (4096, 2048).
      const QRect area = QRect(left, top, kTileSide, kTileSide).intersected(bitmap);
      const QImage tile = PrintTile(area, page, settings, bitmapDpi);
      if (!AllWhite(tile)) painter.drawImage(area.topLeft(), WhiteTransparent(tile));
    }
  }
  // Ended by hand, because the painter's destructor would close the document without reporting a
  // failure.
  if (!painter.end())
    return "Cannot print: " + TargetName(printer) + " did not finish the document.";
  return std::nullopt;
}

bool PrintSetup(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Print Setup"));
  // This replaces the default options, so a page range, which PrintPage does not read, is not
  // offered.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace kalvaro
