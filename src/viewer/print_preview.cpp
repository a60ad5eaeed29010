/*
 * Paints one page for the print preview or for a printer handed in. The preview dialog asks for
 * each drawing through paintRequested; the request goes to PaintPrintout, which prepares the
 * printer, and on to PaintPrintoutOn, which places the drawing. The chosen scale lives in
 * ShowPrintPreview and is shared by reference with the combo box. Failures come back as text for
 * the caller to show.
 */
#include "viewer/print_preview.h"

#include <QComboBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

#include "viewer/object_names.h"
#include "viewer/page_export.h"

namespace kalvaro {
namespace {

std::string TargetName(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat
             ? "the file \"" + printer.outputFileName().toStdString() + "\""
             : "the printer \"" + printer.printerName().toStdString() + "\"";
}

// The scale choice, added to the preview's own tool bar; every change draws the preview
// again.
void AddScaleChoice(QPrintPreviewDialog& dialog, PreviewScale& scale) {
  auto* choice = new QComboBox(&dialog);
  choice->setObjectName(QLatin1String(object_names::kPreviewScale));
  choice->addItem(QStringLiteral("View's zoom"), static_cast<int>(PreviewScale::ViewZoom));
  choice->addItem(QStringLiteral("Fit to paper"), static_cast<int>(PreviewScale::FitPaper));
  // The index follows the order of the two addItem calls. It is set before the signal is
  // connected, so opening the dialog asks for no extra repaint.
  choice->setCurrentIndex(scale == PreviewScale::FitPaper ? 1 : 0);
  // The dialog offers no accessor for its tool bar, so it is looked up by type; without one the
  // choice gets no place in a bar.
  if (auto* bar = dialog.findChild<QToolBar*>()) {
    bar->addSeparator();
    bar->addWidget(choice);
  }
  QObject::connect(choice, &QComboBox::currentIndexChanged, &dialog, [&dialog, &scale, choice] {
    // The new scale must be stored before updatePreview, whose paint request reads it.
    scale = static_cast<PreviewScale>(choice->currentData().toInt());
    if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) preview->updatePreview();
  });
}

}  // namespace

void PaintPrintoutOn(QPainter& painter, QSize area, const Page& page, const ViewSettings& settings,
                     PreviewScale scale) {
  const PageDrawing drawing = MakePageDrawing(page, settings, false);
  // An empty drawing leaves the paper blank: there is no size to fit.
  if (drawing.Size.isEmpty()) return;
  if (scale == PreviewScale::FitPaper) {
    PaintFitted(painter, drawing, QRectF(QPointF(0, 0), QSizeF(area)));
    return;
  }
  drawing.Paint(painter);
}

std::optional<std::string> PaintPrintout(QPrinter& printer, const Page& page,
                                         const ViewSettings& settings, PreviewScale scale,
                                         int layoutDpi) {
  const int resolution = printer.resolution();
  // The resolution has to change before the painter begins, and width and height are then counted
  // at layoutDpi: a printable width of 8 inches at 96 dpi gives 960 / 10 * 8 = 768. The old value
  // goes back after the painter has ended, also on failure, because the caller's printer is used
  // again.
  printer.setResolution(layoutDpi);
  std::optional<std::string> failure;
  QPainter painter;
  if (painter.begin(&printer)) {
    PaintPrintoutOn(painter, QSize(printer.width(), printer.height()), page, settings, scale);
    if (!painter.end())
      failure = "Cannot print: " + TargetName(printer) + " did not finish the document.";
  } else {
    failure = "Cannot print: " + TargetName(printer) + " did not accept the document.";
  }
  printer.setResolution(resolution);
  return failure;
}

std::optional<std::string> ShowPrintPreview(QWidget* parent, const Page& page,
                                            const ViewSettings& settings, QPrinter& printer) {
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Print Preview"));
  PreviewScale scale = PreviewScale::ViewZoom;
  std::optional<std::string> failure;
  AddScaleChoice(dialog, scale);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
    // Paint requests arrive while exec runs, so a problem is kept here and returned once the
    // dialog has closed.
    if (auto problem = PaintPrintout(*target, page, settings, scale)) failure = problem;
  });
  dialog.exec();
  return failure;
}

}  // namespace kalvaro
