#include "viewer/sheet/printing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "drawing/page_reader.h"
#include "drawing/text_measure.h"
#include "viewer/sheet/print_preview.h"

namespace kalvaro {
namespace {

// At zoom 10: one box component (kind 5) at (20, 10), so placed at (40, 20), its box from
// (50, 20) to (80, 40) and its pin from (40, 30); its plain text "U1" at (40, 10) in green,
// its value text "V9" at (60, 10); a thin wire along y = 50 that runs past the extent to
// x = 300 and a bus far below it at y = 200. The extent is (P(20 + 40), P(10 + 20)) =
// (120, 60): the layout's extent is the component's lower-right corner, not its size.
std::vector<std::string> PageLines(int x, const std::string& kind = "5",
                                   const std::string& texts = "2,1,U1,0,-5,1,V9,10,-5") {
  return {"10,0,1,0,65280,0,400,300,0,0,0,0,0,0,0,0,1",
          "0;" + kind + ";" + std::to_string(x) + ",10,0,0;0,0,0;" + texts + ";",
          "1;1;0,50;300,50;", "1;0;0,200;300,200;",
          "BOX,2,20,10;601,1;0,0;1,0,0,0,0;5,0,20,10;7,P,1,0,0,0,0,0,0,0;0,5,5,5;"};
}

Page MakePage(const std::vector<std::string>& lines) {
  return ParsePage(lines, "print.mod", 10, MakeTextMeasure(96));
}

Page TestPage() {
  return MakePage(PageLines(20));
}

ViewSettings Settings() {
  ViewSettings settings;
  settings.Zoom = 10;
  return settings;
}

// The print bitmap as the print makes it: white, extent-sized, at the screen's 96 DPI.
QImage PrintBitmap(const Page& page, const ViewSettings& settings) {
  QImage image(PrintExtent(page), QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintPrintedPage(painter, page, settings);
  return image;
}

int Count(const QImage& image, QRect area, const std::function<bool(QColor)>& test) {
  int count = 0;
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      count += test(image.pixelColor(x, y));
  return count;
}

QRect InkBounds(const QImage& image) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != Qt::white) ink |= QRect(x, y, 1, 1);
  return ink;
}

bool Greenish(QColor c) {
  return c.green() - std::max(c.red(), c.blue()) > 60;
}
bool Reddish(QColor c) {
  return c.red() - std::max(c.green(), c.blue()) > 60;
}

// Above the box (its pin is red).
const QRect kPlainTextCell(40, 10, 18, 10);
const QRect kValueTextCell(60, 10, 18, 10);
const QRect kBox(50, 20, 31, 21);

TEST(PrintedPage, PlainTextsInTextColourValueTextsInRedWiresInWireColour) {
  const QImage image = PrintBitmap(TestPage(), Settings());
  ASSERT_EQ(image.size(), QSize(120, 60));
  EXPECT_GT(Count(image, kPlainTextCell, Greenish), 0);
  EXPECT_EQ(Count(image, kPlainTextCell, Reddish), 0);
  EXPECT_GT(Count(image, kValueTextCell, Reddish), 0);
  EXPECT_EQ(image.pixelColor(20, 50), QColor(0, 0, 255));
  // The wire runs on to the bitmap's edge, where it is cut.
  EXPECT_EQ(image.pixelColor(119, 50), QColor(0, 0, 255));
}

TEST(PrintedPage, SingleColourModeColoursSymbolsButNotWiresOrTexts) {
  ViewSettings settings = Settings();
  settings.AloneMode = true;
  settings.AloneColor = 0xFF00FF;  // magenta
  const QImage image = PrintBitmap(TestPage(), settings);
  auto magenta = [](QColor c) { return c == QColor(255, 0, 255); };
  EXPECT_GT(Count(image, kBox, magenta), 20);
  EXPECT_EQ(image.pixelColor(20, 50), QColor(0, 0, 255));
  EXPECT_GT(Count(image, kPlainTextCell, Greenish), 0);
  EXPECT_EQ(Count(QImage(PrintBitmap(TestPage(), Settings())), kBox, magenta), 0);
}

TEST(PrintedPage, ColourBoxPrintsItsTextPlainWithoutTheBox) {
  // Kind -21, "Hi" over texts 255, 0, 0: the screen paints a red box, the print does not.
  const Page page = MakePage(PageLines(20, "-21", "4,1,Hi,0,-5,0,255,0,0,0,0,0,0,0,0,0,0"));
  const QImage image = PrintBitmap(page, Settings());
  EXPECT_GT(Count(image, kPlainTextCell, Greenish), 0);
  EXPECT_EQ(Count(image, kPlainTextCell, [](QColor c) { return c == QColor(255, 0, 0); }), 0);
}

// A Qt PDF read back far enough to see what a print put on its page. Qt writes the page's
// content stream Flate-compressed; the image and page dictionaries are plain text.
class Pdf {
 public:
  explicit Pdf(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) bytes_ = file.readAll();
  }

  bool IsPdf() const { return bytes_.startsWith("%PDF"); }

  QSizeF MediaBox() const {
    auto m = Match(bytes_, R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])");
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
  }

  int PageCount() const { return int(Latin1().count(QRegularExpression(R"(/Type /Page\b)"))); }

  // Width and height of every colour image the pages draw (not the masks that come with them).
  std::vector<QSize> Images() const {
    std::vector<QSize> sizes;
    QRegularExpression image(
        R"(/Subtype /Image\s+/Width (\d+)\s+/Height (\d+)\s+/BitsPerComponent 8\s+/ColorSpace)");
    for (auto it = image.globalMatch(Latin1()); it.hasNext();) {
      auto m = it.next();
      sizes.emplace_back(m.captured(1).toInt(), m.captured(2).toInt());
    }
    return sizes;
  }

  bool HasLossyImage() const { return bytes_.contains("/DCTDecode"); }

  bool HasFont() const { return bytes_.contains("/Type /Font"); }

  // The page content: every compressed stream that is not an image, inflated.
  QString Content() const {
    QString content;
    QRegularExpression stream(R"(\d+ 0 obj\s*<<((?:(?!endobj).)*?)>>\s*stream\r?\n)",
                              QRegularExpression::DotMatchesEverythingOption);
    for (auto it = stream.globalMatch(Latin1()); it.hasNext();) {
      auto m = it.next();
      if (m.captured(1).contains("/Image") || !m.captured(1).contains("/FlateDecode")) continue;
      const qsizetype start = m.capturedEnd(0);
      const qsizetype end = bytes_.indexOf("endstream", start);
      // qUncompress wants the length first; it grows its buffer when the guess is short.
      QByteArray data = QByteArray::fromHex("00010000") + bytes_.mid(start, end - start);
      content += QString::fromLatin1(qUncompress(data));
    }
    return content;
  }

 private:
  QString Latin1() const { return QString::fromLatin1(bytes_); }
  static QRegularExpressionMatch Match(const QByteArray& bytes, const char* pattern) {
    return QRegularExpression(pattern).match(QString::fromLatin1(bytes));
  }

  QByteArray bytes_;
};

// Where and how large the print's image lands on the page, in points from the page's
// top-left: Qt writes the device-to-points matrix once ("s 0 0 -s x y cm") and then the
// image's own size ("w 0 0 -h 0 h cm /ImN Do").
struct PlacedImage {
  bool Found = false;
  QRectF Points;
};

PlacedImage FindPlacedImage(const Pdf& pdf) {
  const QString content = pdf.Content();
  auto page = QRegularExpression(R"(([\d.]+) 0 0 -([\d.]+) ([\d.]+) ([\d.]+) cm)").match(content);
  auto image = QRegularExpression(R"((\d+) 0 0 -(\d+) 0 (\d+) cm /Im\d+\s+Do)").match(content);
  if (!page.hasMatch() || !image.hasMatch()) return {};
  const double scale = page.captured(1).toDouble();
  const double left = page.captured(3).toDouble();
  const double top = pdf.MediaBox().height() - page.captured(4).toDouble();
  return {true,
          QRectF(left, top, image.captured(1).toInt() * scale, image.captured(2).toInt() * scale)};
}

class PdfTarget : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QString PathOf(const QString& name) const { return dir_.filePath(name); }

  static void Target(QPrinter& printer, const QString& path, int dpi) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(dpi);
  }

  QTemporaryDir dir_;
};

struct ScaleRow {
  const char* Name;
  int ComponentX;
  int Dpi;
  int BitmapWidth;
  double Millimetres;
};

class PrintScale : public PdfTarget, public ::testing::WithParamInterface<ScaleRow> {};

// One bitmap pixel to one printer pixel: the image on paper is its width in printer dots.
TEST_P(PrintScale, BitmapPrintsOnePixelToOnePrinterDot) {
  const ScaleRow& row = GetParam();
  QPrinter printer(QPrinter::HighResolution);
  Target(printer, PathOf("print.pdf"), row.Dpi);
  ASSERT_EQ(PrintPage(printer, MakePage(PageLines(row.ComponentX)), Settings()), std::nullopt);

  Pdf pdf(PathOf("print.pdf"));
  ASSERT_TRUE(pdf.IsPdf());
  EXPECT_EQ(pdf.PageCount(), 1);
  EXPECT_NEAR(pdf.MediaBox().width(), 595, 1);  // A4 in points
  EXPECT_NEAR(pdf.MediaBox().height(), 842, 1);
  // The bitmap is the extent, so the bus 200 pixels down is cut off: 60 rows.
  ASSERT_EQ(pdf.Images(), std::vector<QSize>{QSize(row.BitmapWidth, 60)});
  EXPECT_FALSE(pdf.HasLossyImage());
  const PlacedImage placed = FindPlacedImage(pdf);
  ASSERT_TRUE(placed.Found) << pdf.Content().toStdString();
  EXPECT_NEAR(placed.Points.width() * 25.4 / 72, row.Millimetres, 0.05);
  EXPECT_NEAR(placed.Points.height(), 60 * 72.0 / row.Dpi, 0.01);
  // At the top-left of the printable area.
  const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Point);
  EXPECT_NEAR(placed.Points.left(), paint.left(), 0.5);
  EXPECT_NEAR(placed.Points.top(), paint.top(), 0.5);
}

// X = 190 lays the box out to (P(190) + 40) = 420 pixels, extent 210 units: P(400) = 800.
INSTANTIATE_TEST_SUITE_P(
    Rows, PrintScale,
    ::testing::Values(ScaleRow{"Picture800At600DpiIsAbout34mm", 190, 600, 800, 33.87},
                      ScaleRow{"Picture120At300DpiIs10mm", 20, 300, 120, 10.16}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PdfTarget, PageWithoutComponentsPrintsAnEmptyPageEvenWithWires) {
  QPrinter printer(QPrinter::HighResolution);
  Target(printer, PathOf("empty.pdf"), 600);
  const Page page = MakePage({"10,-1,0,0,0,0,400,300,0,0,0,0,0,0,0,0,1", "1;1;0,50;300,50;"});
  ASSERT_EQ(PrintPage(printer, page, Settings()), std::nullopt);
  Pdf pdf(PathOf("empty.pdf"));
  ASSERT_TRUE(pdf.IsPdf());
  EXPECT_EQ(pdf.PageCount(), 1);
  EXPECT_TRUE(pdf.Images().empty());
}

TEST_F(PdfTarget, MissingPrinterIsReportedAndNothingIsPrinted) {
  QPrinter printer;
  printer.setPrinterName(QStringLiteral("Kalvaro No Such Printer"));
  if (!PrinterProblem(printer))
    GTEST_SKIP() << "this system replaced the unknown printer with a real one";
  const QString before = printer.printerName();
  const std::optional<std::string> message = PrintPage(printer, TestPage(), Settings());
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find("Cannot print"), std::string::npos) << *message;
  EXPECT_EQ(printer.printerName(), before);
  EXPECT_FALSE(printer.outputFileName().isEmpty() && QFile::exists(printer.outputFileName()));
}

TEST_F(PdfTarget, UnwritableTargetNamesItAndWritesNothing) {
  QPrinter printer(QPrinter::HighResolution);
  const QString path = PathOf("no-such-folder/print.pdf");
  Target(printer, path, 600);
  const std::optional<std::string> message = PrintPage(printer, TestPage(), Settings());
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find(path.toStdString()), std::string::npos) << *message;
  EXPECT_FALSE(QFile::exists(path));
}

// The preview's printout is vectors: no image, the texts as text.
TEST_F(PdfTarget, PrintoutIsVectorsAndLeavesThePrinterResolution) {
  for (PreviewScale scale : {PreviewScale::ViewZoom, PreviewScale::FitPaper}) {
    QPrinter printer(QPrinter::HighResolution);
    Target(printer, PathOf("vectors.pdf"), 1200);
    ASSERT_EQ(PaintPrintout(printer, TestPage(), Settings(), scale), std::nullopt);
    EXPECT_EQ(printer.resolution(), 1200);
    Pdf pdf(PathOf("vectors.pdf"));
    ASSERT_TRUE(pdf.IsPdf());
    EXPECT_TRUE(pdf.Images().empty());
    EXPECT_TRUE(pdf.HasFont());
    EXPECT_GT(pdf.Content().size(), 200);
  }
}

QImage White(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  return image;
}

// The box holds all the ink and no more than a text cell's leading beyond it. The drawing is
// shifted so that ink left of or above the sheet's origin would show.
TEST(PrintedInkBox, HoldsTheInkTightly) {
  const Page page = TestPage();
  QImage image = White(QSize(400, 300));
  {
    QPainter painter(&image);
    painter.translate(50, 50);
    PaintPrintedPage(painter, page, Settings());
  }
  const QRect ink = InkBounds(image).translated(-50, -50);
  const QRect box = PrintedInkBox(page);
  EXPECT_TRUE(box.contains(ink)) << "ink " << ink.left() << "," << ink.top() << " to "
                                 << ink.right() << "," << ink.bottom();
  EXPECT_TRUE(ink.contains(box.adjusted(4, 4, -4, -4)));
  EXPECT_LT(box.left(), 0);  // the bus's round cap
  EXPECT_TRUE(PrintedInkBox(MakePage({"10,-1,-1,0,0,0,400,300"})).isEmpty());
}

TEST(Printout, ViewZoomShowsTheDrawingOneToOneCroppedWithAMargin) {
  const Page page = TestPage();
  const QRect box = PrintedInkBox(page).adjusted(-10, -10, 10, 10);
  QImage image = White(box.size());
  {
    QPainter painter(&image);
    PaintPrintoutOn(painter, QSize(2000, 2000), page, Settings(), PreviewScale::ViewZoom);
  }
  const QRect ink = InkBounds(image);
  EXPECT_TRUE(image.rect().adjusted(8, 8, -8, -8).contains(ink));
  EXPECT_EQ(image.pixelColor(QPoint(20, 50) - box.topLeft()), QColor(0, 0, 255));
}

TEST(Printout, FitPaperFillsTheAreaKeepingProportionsCentred) {
  QImage image = White(QSize(400, 400));
  {
    QPainter painter(&image);
    PaintPrintoutOn(painter, image.size(), TestPage(), Settings(), PreviewScale::FitPaper);
  }
  // The drawing is wider than tall: it fills the width, less the scaled margin.
  const QRect ink = InkBounds(image);
  EXPECT_GT(ink.width(), 360);
  EXPECT_LT(ink.height(), 360);
  EXPECT_NEAR(ink.center().x(), 200, 6);
  EXPECT_NEAR(ink.center().y(), 200, 6);
}

// Closes the next modal dialog once it shows, after letting check look at it; gives up after
// about ten seconds so that a dialog that never shows fails the test instead of hanging it.
void RejectWhenShown(const std::function<void(QDialog&)>& check, int triesLeft) {
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr) {
    if (triesLeft > 0)
      QTimer::singleShot(10, [check, triesLeft] { RejectWhenShown(check, triesLeft - 1); });
    return;
  }
  if (check) check(*dialog);
  dialog->reject();
}

void RejectNextDialog(std::function<void(QDialog&)> check = {}) {
  QTimer::singleShot(0, [check] { RejectWhenShown(check, 1000); });
}

TEST_F(PdfTarget, CancelledPrintSetupLeavesThePrinterAsItWas) {
  QPrinter printer(QPrinter::HighResolution);
  Target(printer, PathOf("setup.pdf"), 600);
  RejectNextDialog();
  EXPECT_FALSE(PrintSetup(nullptr, printer));
  EXPECT_EQ(printer.outputFileName(), PathOf("setup.pdf"));
  EXPECT_EQ(printer.resolution(), 600);
}

TEST_F(PdfTarget, PreviewOffersTheScaleChoiceAndLeavesThePrinter) {
  QPrinter printer(QPrinter::HighResolution);
  Target(printer, PathOf("preview.pdf"), 600);
  QStringList choices;
  RejectNextDialog([&](QDialog& dialog) {
    if (auto* choice = dialog.findChild<QComboBox*>(QStringLiteral("PreviewScale"))) {
      for (int i = 0; i < choice->count(); ++i)
        choices << choice->itemText(i);
      choice->setCurrentIndex(1);
    }
  });
  EXPECT_EQ(ShowPrintPreview(nullptr, TestPage(), Settings(), printer), std::nullopt);
  EXPECT_EQ(choices, QStringList({"View's zoom", "Fit to paper"}));
  EXPECT_EQ(printer.resolution(), 600);
  EXPECT_FALSE(QFile::exists(PathOf("preview.pdf")));
}

struct PaperRow {
  const char* Name;
  QPageSize::PageSizeId Paper;
  QPageLayout::Orientation Orientation;
};

class PreviewFit : public PdfTarget, public ::testing::WithParamInterface<PaperRow> {};

// What the preview shows on its one page, as a picture of the whole paper: the page item lays
// the paper out from its origin in the printer's pixels at the resolution it has on show.
QImage PreviewPaper(const QDialog& dialog, const QPrinter& printer) {
  const auto* view = dialog.findChild<QGraphicsView*>();
  if (view == nullptr || view->scene() == nullptr || view->scene()->items().isEmpty()) return {};
  const QGraphicsItem* page = view->scene()->items().front();
  const QSizeF paper = printer.pageLayout().fullRectPixels(printer.resolution()).size();
  QImage picture((paper * (1000 / std::max(paper.width(), paper.height()))).toSize(),
                 QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  view->scene()->render(&painter, QRectF(picture.rect()),
                        page->mapRectToScene(QRectF(QPointF(0, 0), paper)));
  return picture;
}

// "Fit to paper" in the preview: the drawing fills the printable area in the direction that
// limits it and stays inside it in the other, on every paper and orientation. The preview
// lays its page out after painting it, so a printer resolution changed only while painting
// would leave the drawing at a fraction of the page.
TEST_P(PreviewFit, FitToPaperFillsThePrintableArea) {
  const PaperRow& row = GetParam();
  QPrinter printer(QPrinter::HighResolution);
  Target(printer, PathOf("fit.pdf"), 1200);
  printer.setPageSize(QPageSize(row.Paper));
  printer.setPageOrientation(row.Orientation);
  QImage paper;
  RejectNextDialog([&](QDialog& dialog) {
    if (auto* choice = dialog.findChild<QComboBox*>(QStringLiteral("PreviewScale")))
      choice->setCurrentIndex(1);
    paper = PreviewPaper(dialog, printer);
  });
  EXPECT_EQ(ShowPrintPreview(nullptr, TestPage(), Settings(), printer), std::nullopt);
  ASSERT_FALSE(paper.isNull());

  const QPageLayout layout = printer.pageLayout();
  const QRectF full = layout.fullRect(QPageLayout::Point);
  const QRectF paint = layout.paintRect(QPageLayout::Point);
  const double toPicture = paper.width() / full.width();
  const QRectF printable(paint.topLeft() * toPicture, paint.size() * toPicture);
  const QRectF ink = InkBounds(paper);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_TRUE(printable.adjusted(-1, -1, 1, 1).contains(ink))
      << "ink " << ink.left() << "," << ink.top() << " " << ink.width() << "x" << ink.height()
      << " printable " << printable.left() << "," << printable.top() << " " << printable.width()
      << "x" << printable.height();
  const double across = ink.width() / printable.width();
  const double down = ink.height() / printable.height();
  EXPECT_GE(std::max(across, down), 0.97) << across << " across, " << down << " down";
}

INSTANTIATE_TEST_SUITE_P(
    Papers, PreviewFit,
    ::testing::Values(PaperRow{"A4Portrait", QPageSize::A4, QPageLayout::Portrait},
                      PaperRow{"A4Landscape", QPageSize::A4, QPageLayout::Landscape},
                      PaperRow{"LetterPortrait", QPageSize::Letter, QPageLayout::Portrait},
                      PaperRow{"LetterLandscape", QPageSize::Letter, QPageLayout::Landscape},
                      PaperRow{"A3Portrait", QPageSize::A3, QPageLayout::Portrait},
                      PaperRow{"A3Landscape", QPageSize::A3, QPageLayout::Landscape}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kalvaro
