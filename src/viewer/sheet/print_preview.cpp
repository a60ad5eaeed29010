#include "viewer/sheet/print_preview.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <algorithm>

#include "viewer/sheet/page_export.h"
#include "viewer/sheet/printing.h"
#include "viewer/window/object_names.h"

namespace kalvaro {
namespace {

// Texts are measured at the screen's 96 pixels per inch; the printout is painted at it.
constexpr int kLayoutDpi = 96;

std::string TargetName(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat
             ? "the file \"" + printer.outputFileName().toStdString() + "\""
             : "the printer \"" + printer.printerName().toStdString() + "\"";
}

// The scale choice, added to the preview's own tool bar; every change draws the preview
// again.
// Qt's preview leaves its fields, its page view and its tool bar's overflow button nameless:
// a screen reader would say only "edit" or "button".
void NamePreviewParts(QPrintPreviewDialog& dialog) {
  for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
    field->setAccessibleName(qobject_cast<QComboBox*>(field->parentWidget()) != nullptr
                                 ? QObject::tr("Zoom of the preview")
                                 : QObject::tr("Page number"));
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
    if (button->objectName() == QLatin1String("qt_toolbar_ext_button"))
      button->setAccessibleName(QObject::tr("More tools"));
  if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) {
    for (QGraphicsView* view : preview->findChildren<QGraphicsView*>()) {
      view->setAccessibleName(QObject::tr("Preview of the printed page"));
      view->viewport()->setAccessibleName(QObject::tr("Preview of the printed page"));
    }
  }
}

void AddScaleChoice(QPrintPreviewDialog& dialog, PreviewScale& scale) {
  auto* choice = new QComboBox(&dialog);
  choice->setObjectName(QLatin1String(object_names::kPreviewScale));
  choice->addItem(QStringLiteral("View's zoom"), static_cast<int>(PreviewScale::ViewZoom));
  choice->addItem(QStringLiteral("Fit to paper"), static_cast<int>(PreviewScale::FitPaper));
  choice->setCurrentIndex(scale == PreviewScale::FitPaper ? 1 : 0);
  if (auto* bar = dialog.findChild<QToolBar*>()) {
    bar->addSeparator();
    bar->addWidget(choice);
  }
  QObject::connect(choice, &QComboBox::currentIndexChanged, &dialog, [&dialog, &scale, choice] {
    scale = static_cast<PreviewScale>(choice->currentData().toInt());
    if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) preview->updatePreview();
  });
}

// Where the drawing goes so that its ink, not the blank grid step around it, fills the area in
// the limiting direction, centred; the blank border may reach into the paper's margins.
QRectF FittedTarget(QSize area, const PageDrawing& drawing, QSize ink) {
  const qreal scale = std::min(qreal(area.width()) / std::max(ink.width(), 1),
                               qreal(area.height()) / std::max(ink.height(), 1));
  QRectF target(QPointF(0, 0), QSizeF(drawing.Size) * scale);
  target.moveCenter(QRectF(QPointF(0, 0), QSizeF(area)).center());
  return target;
}

}  // namespace

void PaintPrintoutOn(QPainter& painter, QSize area, const Page& page, const ViewSettings& settings,
                     PreviewScale scale) {
  const PageDrawing drawing = MakePageDrawing(page, settings, false);
  if (drawing.Size.isEmpty()) return;
  if (scale == PreviewScale::FitPaper) {
    PaintFitted(painter, drawing, FittedTarget(area, drawing, PrintedInkBox(page).size()));
    return;
  }
  drawing.Paint(painter);
}

std::optional<std::string> PaintPrintout(QPrinter& printer, const Page& page,
                                         const ViewSettings& settings, PreviewScale scale,
                                         int layoutDpi) {
  const int resolution = printer.resolution();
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
  // The preview lays its pages out in the printer's pixels after they are painted: the
  // printer keeps the resolution they are painted at while the preview is open.
  const int resolution = printer.resolution();
  printer.setResolution(kLayoutDpi);
  std::optional<std::string> failure;
  {
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    PreviewScale scale = PreviewScale::ViewZoom;
    AddScaleChoice(dialog, scale);
    NamePreviewParts(dialog);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
      if (auto problem = PaintPrintout(*target, page, settings, scale, kLayoutDpi))
        failure = problem;
    });
    dialog.exec();
  }
  printer.setResolution(resolution);
  return failure;
}

}  // namespace kalvaro
