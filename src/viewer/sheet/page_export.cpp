#include "viewer/sheet/page_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <QString>
#include <algorithm>
#include <climits>
#include <memory>
#include <string_view>
#include "drawing/pdf_language.h"

#include "drawing/page_painter.h"
#include "drawing/sheet_painter.h"
#include "model/files/atomic_file_writer.h"
#include "model/text/errors.h"
#include "model/text/utf8_path.h"
#include "viewer/sheet/printing.h"

namespace kalvaro {
namespace {

// Vector pictures are laid out at the screen's 96 pixels per inch, so texts keep the size
// they have on a screen.
constexpr int kDpi = 96;
// A picture larger than this would take gigabytes before anything is drawn.
constexpr std::int64_t kMaxSide = 32'000;
constexpr std::int64_t kMaxPixels = 100'000'000;
constexpr qreal kPaperMarginMm = 10;

int CappedInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, 0, INT_MAX));
}

std::string Failure(const std::string& path, const std::string& problem) {
  return "Cannot export to \"" + path + "\": " + problem;
}

QPageLayout::Orientation OrientationFor(QSize drawing) {
  return drawing.width() > drawing.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Where the drawing goes on a picture of a size: all of it one to one at the view's zoom,
// else inside the paper's margins or the whole picture.
QRectF TargetRect(QSize picture, const ExportOptions& options) {
  QRectF whole(QPointF(0, 0), QSizeF(picture));
  if (options.Size != ExportSize::FitPaper) return whole;
  const qreal margin = kPaperMarginMm / 25.4 * kDpi;
  return whole.adjusted(margin, margin, -margin, -margin);
}

std::optional<std::string> CheckPictureSize(const std::string& path, PictureFormat format,
                                            QSize size) {
  const std::int64_t w = size.width(), h = size.height();
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide ||
      (format == PictureFormat::Png && w * h > kMaxPixels))
    return Failure(
        path,
        "the picture would be " + std::to_string(w) + " x " + std::to_string(h) +
            " pixels; it must be 1 to " + std::to_string(kMaxSide) + " on each side" +
            (format == PictureFormat::Png ? " and at most " + std::to_string(kMaxPixels) + " in all"
                                          : std::string()));
  return std::nullopt;
}

// A PDF page of exactly the paper's size, the drawing fitted inside its margins. Made in
// memory and written whole like every other picture, so that a failed write leaves an older
// file as it was and a link at the target is replaced instead of followed.
void WritePaperPdf(const std::string& path, const ExportOptions& options,
                   const PageDrawing& drawing, const PictureLabel& label) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(kDpi);
    if (!label.Title.empty()) pdf.setTitle(QString::fromStdString(label.Title));
    pdf.setCreator(QString::fromStdString(PictureCreator()));
    pdf.setPageLayout(
        QPageLayout(QPageSize(options.Paper), OrientationFor(drawing.Size),
                    QMarginsF(kPaperMarginMm, kPaperMarginMm, kPaperMarginMm, kPaperMarginMm),
                    QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&pdf)) throw FileError(path, "cannot be drawn as PDF");
    PaintFitted(painter, drawing, QRectF(0, 0, pdf.width(), pdf.height()));
    if (!painter.end()) throw FileError(path, "cannot be drawn as PDF");
  }
  WriteFileAtomically(PathFromUtf8(path), WithPdfLanguage(bytes.toStdString(), kPictureLanguage));
}

}  // namespace

PageDrawing MakePageDrawing(const Page& page, const ViewSettings& settings, bool withSheet) {
  auto copy = std::make_shared<Page>(page);
  copy->State.ScrollX = copy->State.ScrollY = 0;
  ViewSettings drawn = settings;
  // The layout's zoom is the geometry's: the sheet must match it.
  drawn.Zoom = page.Zoom;
  if (!withSheet) {
    // Cropped to the ink with a grid step of paper around it, so that fitting fills the paper
    // with the drawing rather than with the blank sheet above and left of it.
    const QRect ink = PrintedInkBox(page);
    if (ink.isEmpty()) return {};
    const QRect box = ink.adjusted(-page.Zoom, -page.Zoom, page.Zoom, page.Zoom);
    return {box.size(), [copy, drawn, box](QPainter& painter) {
              painter.translate(-box.topLeft());
              painter.setClipRect(box, Qt::IntersectClip);
              PaintPrintedPage(painter, *copy, drawn);
            }};
  }
  const QSize size(CappedInt(SheetPixelWidth(page.State, page.Zoom)),
                   CappedInt(SheetPixelHeight(page.State, page.Zoom)));
  return {size, [copy, drawn, size](QPainter& painter) { PaintPage(painter, *copy, drawn, size); }};
}

void PaintFitted(QPainter& painter, const PageDrawing& drawing, const QRectF& target) {
  if (drawing.Size.isEmpty() || target.isEmpty()) return;
  const qreal scale =
      std::min(target.width() / drawing.Size.width(), target.height() / drawing.Size.height());
  painter.save();
  painter.translate(target.left() + (target.width() - drawing.Size.width() * scale) / 2,
                    target.top() + (target.height() - drawing.Size.height() * scale) / 2);
  painter.scale(scale, scale);
  painter.setClipRect(QRect(QPoint(0, 0), drawing.Size));
  drawing.Paint(painter);
  painter.restore();
}

QSize ExportPictureSize(QSize drawingSize, const ExportOptions& options) {
  switch (options.Size) {
    case ExportSize::ViewZoom:
      return drawingSize;
    case ExportSize::FitPaper: {
      const QSize paper = QPageSize(options.Paper).sizePixels(kDpi);
      return OrientationFor(drawingSize) == QPageLayout::Landscape ? paper.transposed() : paper;
    }
    case ExportSize::GivenSize:
      return options.Pixels;
  }
  return drawingSize;
}

std::optional<std::string> ExportPage(const std::string& path, PictureFormat format,
                                      const ExportOptions& options, const Page& page,
                                      const ViewSettings& settings, const PictureLabel& label) {
  if (page.Zoom <= 0) return Failure(path, "the page is laid out at no zoom");
  const PageDrawing drawing = MakePageDrawing(page, settings, options.WithSheet);
  if (drawing.Size.isEmpty()) return Failure(path, "the page has nothing to draw");
  const QSize picture = ExportPictureSize(drawing.Size, options);
  if (auto tooLarge = CheckPictureSize(path, format, picture)) return tooLarge;
  try {
    if (options.Size == ExportSize::FitPaper && format == PictureFormat::Pdf) {
      WritePaperPdf(path, options, drawing, label);
    } else {
      const QRectF target = TargetRect(picture, options);
      WritePicture(
          path, format, picture,
          [&](QPainter& painter) {
            if (options.Size == ExportSize::ViewZoom)
              drawing.Paint(painter);
            else
              PaintFitted(painter, drawing, target);
          },
          label);
    }
  } catch (const Error& e) {
    // The file's own message names it. Nothing was written: an older file stays as it was.
    return std::string("Cannot export: ") + e.what();
  } catch (const std::exception& e) {
    return Failure(path, e.what());
  }
  return std::nullopt;
}

}  // namespace kalvaro
