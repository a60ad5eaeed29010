/*
 * Exports a small test page to PNG, SVG and PDF files in a temporary folder and reads them back to
 * check size, colours and content. One table of rows covers exports that must succeed, with the
 * file's ending choosing both the format and the check; a second covers exports that must fail
 * with a message and leave no file. The last tests run the export dialog over the same page, with
 * scripted prompts standing in for the user's answers. The page and the view settings are shared
 * by all three parts, so changing either shifts the sizes and pixel positions expected throughout.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>
#include <string>

#include "drawing/page_reader.h"
#include "drawing/text_measure.h"
#include "library/prompts.h"
#include "viewer/export_dialog.h"
#include "viewer/page_export.h"

namespace kalvaro {
namespace {

// At zoom 10 the sheet of 400 x 300 units is 800 x 600 pixels; one box component placed at
// (40, 20) with its texts above it, a thin wire along y = 50 and a bus along y = 200, both to
// x = 300. Without the sheet the drawing is the print extent, 120 x 60.
TPage TestPage() {
  return ParsePage(
      {"10,0,1,0,65280,0,400,300,0,0,0,0,0,0,0,0,1", "0;5;20,10,0,0;0,0,0;2,1,U1,0,-5,1,V9,10,-5;",
       "1;1;0,50;300,50;", "1;0;0,200;300,200;",
       "BOX,2,20,10;601,1;0,0;1,0,0,0,0;5,0,20,10;7,P,1,0,0,0,0,0,0,0;0,5,5,5;"},
      "export.mod", 10, MakeTextMeasure(96));
}

TViewSettings Settings() {
  TViewSettings settings;
  // The same zoom that TestPage gives to ParsePage; the expected pixel sizes rest on both.
  settings.Zoom = 10;
  return settings;
}

// The pixels count for GivenSize only. Rows of the other sizes leave the default of 1600 x 1200,
// and their expected sizes show no trace of it.
TExportOptions Options(TExportSize size, bool withSheet, QSize pixels = QSize(1600, 1200)) {
  TExportOptions options;
  options.Size = size;
  options.WithSheet = withSheet;
  options.Pixels = pixels;
  return options;
}

const QColor kBlue(0, 0, 255);
const QColor kCream(255, 251, 240);

// One export that must succeed. The ending of File selects the format, and with it the meaning of
// Expected.
struct TExportRow {
  // Becomes part of the test's name, so it must be unique among the rows and hold only letters,
  // digits or underscores.
  const char* Name;
  const char* File;
  TExportOptions Export;
  // Pixels of a PNG, the view box of an SVG, points of a PDF page.
  QSizeF Expected;
  // PNG only: pixels that must have a colour.
  std::map<std::pair<int, int>, QColor> Pixels;
};

class ExportFiles : public ::testing::TestWithParam<TExportRow> {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no export is tried without a
  // folder.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QTemporaryDir dir_;
};

void CheckPng(const QString& path, const TExportRow& row) {
  QImage image(path);
  // Leaves only this function, which is enough because the test returns right after the check.
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(QSizeF(image.size()), row.Expected);
  for (const auto& [at, color] : row.Pixels)
    EXPECT_EQ(image.pixelColor(at.first, at.second), color)
        << "at (" << at.first << ", " << at.second << ")";
}

// Well-formed XML with an <svg> root of the expected view box and drawing elements in it.
void CheckSvg(const QString& path, const TExportRow& row) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QString root, viewBox, texts;
  int shapes = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    // The first start element is the root; the view box is taken from it alone, so later elements
    // cannot replace it.
    if (root.isEmpty()) {
      root = xml.name().toString();
      viewBox = xml.attributes().value("viewBox").toString();
    }
    if (xml.name() == QLatin1String("path") || xml.name() == QLatin1String("polyline") ||
        xml.name() == QLatin1String("rect"))
      ++shapes;
    // Reads up to the closing tag and raises a reader error if it meets a child element, so a text
    // split into nested elements fails the hasError check below.
    if (xml.name() == QLatin1String("text")) texts += xml.readElementText();
  }
  // The loop also ends when the XML is malformed, since atEnd is true after an error; only this
  // line tells that from a complete read.
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(root, "svg");
  EXPECT_EQ(viewBox, QString("0 0 %1 %2").arg(row.Expected.width()).arg(row.Expected.height()));
  EXPECT_GT(shapes, 3);
  EXPECT_TRUE(texts.contains("U1") && texts.contains("V9")) << texts.toStdString();
}

void CheckPdf(const QString& path, const TExportRow& row) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // Latin-1 turns each byte into one character, so binary streams in the file cannot upset the
  // search. The first MediaBox found is the one compared.
  auto box = QRegularExpression(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])")
                 .match(QString::fromLatin1(bytes));
  ASSERT_TRUE(box.hasMatch());
  // One point of tolerance allows for fractions: A4 is about 841.89 x 595.28 points, while the row
  // says 842 x 595.
  EXPECT_NEAR(box.captured(1).toDouble(), row.Expected.width(), 1);
  EXPECT_NEAR(box.captured(2).toDouble(), row.Expected.height(), 1);
  // Vectors: texts as text, no picture of the page.
  EXPECT_TRUE(bytes.contains("/Type /Font"));
  EXPECT_FALSE(bytes.contains("/Subtype /Image"));
}

TEST_P(ExportFiles, OpenAndHoldTheDrawing) {
  const TExportRow& row = GetParam();
  const QString path = dir_.filePath(row.File);
  const std::string name = path.toStdString();
  // An empty result means success; otherwise it holds the message. The format may be dereferenced
  // because the File of each row ends in .png, .svg or .pdf.
  ASSERT_EQ(ExportPage(name, *PictureFormatOf(name), row.Export, TestPage(), Settings()),
            std::nullopt);
  switch (*PictureFormatOf(name)) {
    case TPictureFormat::Png:
      return CheckPng(path, row);
    case TPictureFormat::Svg:
      return CheckSvg(path, row);
    case TPictureFormat::Pdf:
      return CheckPdf(path, row);
  }
}

// Pixel positions follow from scale and offset. In the given-size row the bus at y = 200 lands on
// 200 x 0.45 + 45 = 135, and the picture spans y = 45 to 315, so 40 and 320 must be white margin.
// PDF sizes are pixels times 72 / 96, so 400 x 300 pixels become 300 x 225 points.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExportFiles,
    ::testing::Values(
        // The whole sheet one to one: cream inside the border, the wires where they lie.
        TExportRow{"PngViewZoomWithSheet",
                   "page.png",
                   Options(TExportSize::ViewZoom, true),
                   {800, 600},
                   {{{600, 400}, kCream}, {{150, 50}, kBlue}, {{250, 200}, kBlue}}},
        // The print's drawing cropped to its ink, (-2, 10) to (302, 202) with the bus's round
        // caps, and a grid step of white around it.
        TExportRow{"PngViewZoomWithoutSheet",
                   "print.png",
                   Options(TExportSize::ViewZoom, false),
                   {325, 213},
                   {{{20 + 12, 50}, kBlue}, {{250 + 12, 200}, kBlue}, {{5, 5}, Qt::white}}},
        // 800 x 600 fitted into 360 x 360: 0.45 times, centred from y = 45.
        TExportRow{"PngGivenSizeFitsAndCentres",
                   "given.png",
                   Options(TExportSize::GivenSize, true, {360, 360}),
                   {360, 360},
                   {{{10, 40}, Qt::white}, {{60, 45 + 90}, kBlue}, {{10, 320}, Qt::white}}},
        // A4 at 96 pixels per inch, landscape for a wide sheet.
        TExportRow{"PngFitPaper",
                   "paper.png",
                   Options(TExportSize::FitPaper, true),
                   {1123, 793},
                   {{{5, 5}, Qt::white}}},
        TExportRow{"SvgViewZoom", "page.svg", Options(TExportSize::ViewZoom, true), {800, 600}, {}},
        TExportRow{"SvgGivenSize",
                   "given.svg",
                   Options(TExportSize::GivenSize, false, {240, 120}),
                   {240, 120},
                   {}},
        // 800 x 600 pixels at 96 per inch: 600 x 450 points.
        TExportRow{"PdfViewZoom", "page.pdf", Options(TExportSize::ViewZoom, true), {600, 450}, {}},
        // Exactly A4, landscape.
        TExportRow{
            "PdfFitPaper", "paper.pdf", Options(TExportSize::FitPaper, true), {842, 595}, {}},
        TExportRow{"PdfGivenSize",
                   "given.pdf",
                   Options(TExportSize::GivenSize, false, {400, 300}),
                   {300, 225},
                   {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// One export that must fail. EmptyPage swaps the test page for one without components, and
// Fragment is the part of the message that tells the cause.
struct TFailureRow {
  const char* Name;
  const char* File;  // in the temp folder
  TExportOptions Export;
  bool EmptyPage;
  const char* Fragment;
};

class ExportFailures : public ::testing::TestWithParam<TFailureRow> {};

TEST_P(ExportFailures, NameTheFileAndLeaveNone) {
  const TFailureRow& row = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The temporary folder is new and empty, so a File under "missing/" points into a folder that
  // does not exist.
  const std::string path = dir.filePath(row.File).toStdString();
  const TPage page =
      row.EmptyPage ? ParsePage({"10,-1,-1,0,0,0,400,300"}, "empty.mod", 10, MakeTextMeasure(96))
                    : TestPage();
  const std::optional<std::string> message =
      ExportPage(path, *PictureFormatOf(path), row.Export, page, Settings());
  // Has to be fatal, as the lines below dereference the message.
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find(path), std::string::npos) << *message;
  EXPECT_NE(message->find(row.Fragment), std::string::npos) << *message;
  // Also covers a failure after writing has begun: no partial file may stay behind.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

// The missing folder is tried once per format. The 40000 x 10 row has 400000 pixels, fewer than
// the 480000 of the page at view zoom, so it tests a limit on the side rather than on the area.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExportFailures,
    ::testing::Values(TFailureRow{"PngInMissingFolder", "missing/page.png",
                                  Options(TExportSize::ViewZoom, true), false, "cannot be written"},
                      TFailureRow{"SvgInMissingFolder", "missing/page.svg",
                                  Options(TExportSize::ViewZoom, true), false, "cannot be written"},
                      TFailureRow{"PdfOnPaperInMissingFolder", "missing/page.pdf",
                                  Options(TExportSize::FitPaper, true), false, "cannot be written"},
                      TFailureRow{"EmptyPageWithoutSheet", "empty.png",
                                  Options(TExportSize::ViewZoom, false), true, "nothing to draw"},
                      TFailureRow{"GivenSizeTooLarge", "huge.png",
                                  Options(TExportSize::GivenSize, true, {40000, 10}), false,
                                  "40000 x 10 pixels"}),
    [](const auto& info) { return std::string(info.param.Name); });

class ExportDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QTemporaryDir dir_;
  TPage page_ = TestPage();
  TViewSettings settings_ = Settings();
  TScriptedPrompts prompts_;
  // Must stay the last member: it is built from the three above, and members are constructed in
  // the order of declaration and destroyed in reverse.
  TExportDialog dialog_{page_, settings_, prompts_};
};

TEST_F(ExportDialogTest, ViewZoomChoiceShowsTheSizeItGives) {
  // The view zoom choice has to be the dialog's first radio button. With an empty list value(0)
  // gives a null pointer, which the assertion then catches.
  auto* viewZoom = dialog_.findChildren<QRadioButton*>().value(0);
  ASSERT_NE(viewZoom, nullptr);
  EXPECT_TRUE(viewZoom->text().contains("800 x 600")) << viewZoom->text().toStdString();
  // Starts from the dialog's own options so that the sheet is the only thing changed; the label
  // must then show 325 x 213, the size the PngViewZoomWithoutSheet row expects of the file.
  TExportOptions options = dialog_.Options();
  options.WithSheet = false;
  dialog_.SetOptions(options);
  EXPECT_TRUE(viewZoom->text().contains("325 x 213")) << viewZoom->text().toStdString();
}

TEST_F(ExportDialogTest, ChosenFileIsWrittenAndTheDialogCloses) {
  const QString path = dir_.filePath("chosen.svg");
  // The answer has to be queued before the click, because the click asks for the file at once.
  prompts_.Choose(path.toStdString());
  for (QPushButton* button : dialog_.findChildren<QPushButton*>())
    if (button->text() == "Browse...") button->click();
  EXPECT_EQ(dialog_.FilePath(), path);
  dialog_.SetOptions(Options(TExportSize::GivenSize, false, {300, 200}));
  dialog_.accept();
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  EXPECT_TRUE(QFile::exists(path));
  // Other kinds of record are allowed; only an error shown on the way fails the test.
  for (const TPromptRecord& record : prompts_.Records())
    EXPECT_NE(record.Kind, TPromptRecord::TKind::Error) << record.Text;
}

TEST_F(ExportDialogTest, UnknownEndingIsShownAndTheDialogStays) {
  const QString path = dir_.filePath("page.bmp");
  dialog_.SetFilePath(path);
  dialog_.accept();
  EXPECT_NE(dialog_.result(), QDialog::Accepted);
  // Fatal, so that the lines below do not index an empty list; it also means the user is told
  // once, not twice.
  ASSERT_EQ(prompts_.Records().size(), 1u);
  EXPECT_EQ(prompts_.Records()[0].Kind, TPromptRecord::TKind::Error);
  EXPECT_NE(prompts_.Records()[0].Text.find(".png, .svg or .pdf"), std::string::npos);
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace kalvaro
