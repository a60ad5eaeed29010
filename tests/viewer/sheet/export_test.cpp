/*
 * Exports one small page as PNG, SVG and PDF and checks the files that come out, then drives the
 * export dialog over the same page. The format follows from the file's ending, and that same value
 * picks the checker which opens the result and compares its size and contents with the row. The
 * failing rows expect a message that names the file, and no file left behind. The dialog tests lay
 * their answers ready in the scripted prompts before they click or accept, and read the recorded
 * prompts afterwards.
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
#include "library/user_prompts.h"
#include "viewer/dialogs/export_dialog.h"
#include "viewer/sheet/export_page.h"
#include "viewer/sheet/page_export.h"

namespace kalvaro {
namespace {

Page TestPage() {
  return testing::ExportTestPage();
}

ViewSettings Settings() {
  return testing::ExportTestSettings();
}

// The default pixel size is only a filler for rows whose size comes from the zoom or the paper:
// the view zoom row still expects 800 x 600.
ExportOptions Options(ExportSize size, bool withSheet, QSize pixels = QSize(1600, 1200)) {
  ExportOptions options;
  options.Size = size;
  options.WithSheet = withSheet;
  options.Pixels = pixels;
  return options;
}

// The colour expected on the wires, compared exactly; the sampled points therefore lie on the
// lines themselves and not on their softened edges.
const QColor kBlue(0, 0, 255);
const QColor kCream(255, 251, 240);

struct ExportRow {
  const char* Name;
  const char* File;
  // The size choice, whether the sheet is drawn, and the pixels for a given size.
  ExportOptions Export;
  // Pixels of a PNG, the view box of an SVG, points of a PDF page.
  QSizeF Expected;
  // PNG only: pixels that must have a colour.
  std::map<std::pair<int, int>, QColor> Pixels;
};

class ExportFiles : public ::testing::TestWithParam<ExportRow> {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QTemporaryDir dir_;
};

// An ASSERT in a checker leaves only the checker. That is enough here, since the test returns
// straight after calling it.
void CheckPng(const QString& path, const ExportRow& row) {
  QImage image(path);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(QSizeF(image.size()), row.Expected);
  for (const auto& [at, color] : row.Pixels)
    EXPECT_EQ(image.pixelColor(at.first, at.second), color)
        << "at (" << at.first << ", " << at.second << ")";
}

// Well-formed XML with an <svg> root of the expected view box and drawing elements in it.
void CheckSvg(const QString& path, const ExportRow& row) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QString root, viewBox, texts;
  int shapes = 0;
  while (!xml.atEnd()) {
    // End tags, white space and the XML declaration are passed over; only opening tags are looked
    // at.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    // The first opening tag is the root, and its name being stored keeps later elements from
    // overwriting the view box.
    if (root.isEmpty()) {
      root = xml.name().toString();
      viewBox = xml.attributes().value("viewBox").toString();
    }
    if (xml.name() == QLatin1String("path") || xml.name() == QLatin1String("polyline") ||
        xml.name() == QLatin1String("rect"))
      ++shapes;
    // Reading the text moves the reader on to the closing tag, so this comes last in the loop. A
    // text element with other elements inside it would raise an error, which the check after the
    // loop reports.
    if (xml.name() == QLatin1String("text")) texts += xml.readElementText();
  }
  // The loop also ends when the XML is broken, so this must be asked before the collected values
  // mean anything.
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(root, "svg");
  // The sizes are written without decimals when they are whole: 800 by 600 gives "0 0 800 600".
  EXPECT_EQ(viewBox, QString("0 0 %1 %2").arg(row.Expected.width()).arg(row.Expected.height()));
  EXPECT_GT(shapes, 3);
  EXPECT_TRUE(texts.contains("U1") && texts.contains("V9")) << texts.toStdString();
}

void CheckPdf(const QString& path, const ExportRow& row) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // Latin-1 turns every byte into one character, so the binary parts of the PDF cannot upset the
  // search for the page size.
  auto box = QRegularExpression(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])")
                 .match(QString::fromLatin1(bytes));
  ASSERT_TRUE(box.hasMatch());
  // One point of tolerance, because A4 is not a whole number of points: 841.89 x 595.28 is
  // compared with 842 x 595.
  EXPECT_NEAR(box.captured(1).toDouble(), row.Expected.width(), 1);
  EXPECT_NEAR(box.captured(2).toDouble(), row.Expected.height(), 1);
  // Vectors: texts as text, no picture of the page.
  EXPECT_TRUE(bytes.contains("/Type /Font"));
  EXPECT_FALSE(bytes.contains("/Subtype /Image"));
}

// Every vector export names what it shows; a PDF also its maker and language, the paper's
// PDF (written by the export itself) as much as the others.
TEST(ExportLabels, TitleTheSvgAndPdfAndNameTheirMaker) {
  QTemporaryDir dir;
  const PictureLabel label{"Top \u2014 demo.mtr"};
  // Two PDFs, because the one at view zoom and the one on paper are made in different ways and
  // each has to carry the labels.
  for (const auto& [file, size] :
       {std::pair{"page.svg", ExportSize::ViewZoom}, std::pair{"page.pdf", ExportSize::ViewZoom},
        std::pair{"paper.pdf", ExportSize::FitPaper}}) {
    const std::string name = dir.filePath(QString::fromLatin1(file)).toStdString();
    ExportOptions options;
    options.Size = size;
    ASSERT_EQ(ExportPage(name, *PictureFormatOf(name), options, TestPage(), Settings(), label),
              std::nullopt);
    QFile out(QString::fromStdString(name));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    if (*PictureFormatOf(name) == PictureFormat::Svg) {
      EXPECT_TRUE(bytes.contains("<title>Top \xE2\x80\x94 demo.mtr</title>")) << file;
      EXPECT_TRUE(bytes.contains("xml:lang=\"en\"")) << file;
    } else {
      // Only the presence of the three entries is checked, not their values.
      EXPECT_TRUE(bytes.contains("/Lang")) << file;
      EXPECT_TRUE(bytes.contains("/Title")) << file;
      EXPECT_TRUE(bytes.contains("/Creator")) << file;
    }
  }
}

// The export must report success before the file is opened. The format decides the checker, so a
// new format needs its own case here and its own meaning of the expected size.
TEST_P(ExportFiles, OpenAndHoldTheDrawing) {
  const ExportRow& row = GetParam();
  const QString path = dir_.filePath(row.File);
  const std::string name = path.toStdString();
  ASSERT_EQ(ExportPage(name, *PictureFormatOf(name), row.Export, TestPage(), Settings()),
            std::nullopt);
  switch (*PictureFormatOf(name)) {
    case PictureFormat::Png:
      return CheckPng(path, row);
    case PictureFormat::Svg:
      return CheckSvg(path, row);
    case PictureFormat::Pdf:
      return CheckPdf(path, row);
  }
}

// Without the sheet the ink is 304 x 192, and 21 more each way give 325 x 213. The ink's left edge
// moves from -2 to 10, hence the 12 added to x, while y stays. In the 360 x 360 picture the
// drawing is 270 high and covers y = 45 to 315, so 40 and 320 are white, and the bus at 200 lies
// at 45 + 0.45 * 200 = 135. For PDF, 400 x 300 pixels times 72 / 96 are 300 x 225 points.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExportFiles,
    ::testing::Values(
        // The whole sheet one to one: cream inside the border, the wires where they lie.
        ExportRow{"PngViewZoomWithSheet",
                  "page.png",
                  Options(ExportSize::ViewZoom, true),
                  {800, 600},
                  {{{600, 400}, kCream}, {{150, 50}, kBlue}, {{250, 200}, kBlue}}},
        // The print's drawing cropped to its ink, (-2, 10) to (302, 202) with the bus's round
        // caps, and a grid step of white around it.
        ExportRow{"PngViewZoomWithoutSheet",
                  "print.png",
                  Options(ExportSize::ViewZoom, false),
                  {325, 213},
                  {{{20 + 12, 50}, kBlue}, {{250 + 12, 200}, kBlue}, {{5, 5}, Qt::white}}},
        // 800 x 600 fitted into 360 x 360: 0.45 times, centred from y = 45.
        ExportRow{"PngGivenSizeFitsAndCentres",
                  "given.png",
                  Options(ExportSize::GivenSize, true, {360, 360}),
                  {360, 360},
                  {{{10, 40}, Qt::white}, {{60, 45 + 90}, kBlue}, {{10, 320}, Qt::white}}},
        // A4 at 96 pixels per inch, landscape for a wide sheet.
        ExportRow{"PngFitPaper",
                  "paper.png",
                  Options(ExportSize::FitPaper, true),
                  {1123, 793},
                  {{{5, 5}, Qt::white}}},
        ExportRow{"SvgViewZoom", "page.svg", Options(ExportSize::ViewZoom, true), {800, 600}, {}},
        ExportRow{"SvgGivenSize",
                  "given.svg",
                  Options(ExportSize::GivenSize, false, {240, 120}),
                  {240, 120},
                  {}},
        // 800 x 600 pixels at 96 per inch: 600 x 450 points.
        ExportRow{"PdfViewZoom", "page.pdf", Options(ExportSize::ViewZoom, true), {600, 450}, {}},
        // Exactly A4, landscape.
        ExportRow{"PdfFitPaper", "paper.pdf", Options(ExportSize::FitPaper, true), {842, 595}, {}},
        ExportRow{"PdfGivenSize",
                  "given.pdf",
                  Options(ExportSize::GivenSize, false, {400, 300}),
                  {300, 225},
                  {}}),
    [](const auto& info) { return std::string(info.param.Name); });

struct FailureRow {
  const char* Name;
  const char* File;  // in the temp folder
  ExportOptions Export;
  // Uses a page with nothing placed on it in place of the usual test page.
  bool EmptyPage;
  // Words the message must contain beside the path, to tell one reason from another.
  const char* Fragment;
};

class ExportFailures : public ::testing::TestWithParam<FailureRow> {};

TEST_P(ExportFailures, NameTheFileAndLeaveNone) {
  const FailureRow& row = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath(row.File).toStdString();
  // The empty page is parsed from a first line alone, with no component, wire or symbol after it.
  // Exported without its sheet, it leaves nothing to draw.
  const Page page =
      row.EmptyPage ? ParsePage({"10,-1,-1,0,0,0,400,300"}, "empty.mod", 10, MakeTextMeasure(96))
                    : TestPage();
  const std::optional<std::string> message =
      ExportPage(path, *PictureFormatOf(path), row.Export, page, Settings());
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find(path), std::string::npos) << *message;
  EXPECT_NE(message->find(row.Fragment), std::string::npos) << *message;
  // Holds for the failures found before writing as well as for those of the writing itself.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

// The folder "missing" is never made, and the export must not make it. It is tried for PNG, SVG
// and the PDF on paper. The oversized row needs just one side too large, and its message must
// repeat the size asked for.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExportFailures,
    ::testing::Values(FailureRow{"PngInMissingFolder", "missing/page.png",
                                 Options(ExportSize::ViewZoom, true), false, "cannot be written"},
                      FailureRow{"SvgInMissingFolder", "missing/page.svg",
                                 Options(ExportSize::ViewZoom, true), false, "cannot be written"},
                      FailureRow{"PdfOnPaperInMissingFolder", "missing/page.pdf",
                                 Options(ExportSize::FitPaper, true), false, "cannot be written"},
                      FailureRow{"EmptyPageWithoutSheet", "empty.png",
                                 Options(ExportSize::ViewZoom, false), true, "nothing to draw"},
                      FailureRow{"GivenSizeTooLarge", "huge.png",
                                 Options(ExportSize::GivenSize, true, {40000, 10}), false,
                                 "40000 x 10 pixels"}),
    [](const auto& info) { return std::string(info.param.Name); });

class ExportDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QTemporaryDir dir_;
  Page page_ = TestPage();
  ViewSettings settings_ = Settings();
  ScriptedUserPrompts prompts_;
  // Built from the three members above, so it has to stay below them: members are made in the
  // order of their declaration and destroyed in reverse.
  ExportDialog dialog_{page_, settings_, prompts_};
};

TEST_F(ExportDialogTest, ViewZoomChoiceShowsTheSizeItGives) {
  // Takes the first radio button in the order of the dialog's children, so placing another one
  // before it breaks this test.
  auto* viewZoom = dialog_.findChildren<QRadioButton*>().value(0);
  ASSERT_NE(viewZoom, nullptr);
  EXPECT_TRUE(viewZoom->text().contains("800 x 600")) << viewZoom->text().toStdString();
  ExportOptions options = dialog_.Options();
  // Leaving out the sheet must update the shown size at once, to the same 325 x 213 that the PNG
  // row without the sheet really gets.
  options.WithSheet = false;
  dialog_.SetOptions(options);
  EXPECT_TRUE(viewZoom->text().contains("325 x 213")) << viewZoom->text().toStdString();
}

TEST_F(ExportDialogTest, ChosenFileIsWrittenAndTheDialogCloses) {
  const QString path = dir_.filePath("chosen.svg");
  // Laid ready before the click, because the file choice is asked for and answered while the click
  // is handled.
  prompts_.Choose(path.toStdString());
  // The button is found by its text. If that text changes, nothing is clicked and the path check
  // below fails.
  for (QPushButton* button : dialog_.findChildren<QPushButton*>())
    if (button->text() == "Browse...") button->click();
  EXPECT_EQ(dialog_.FilePath(), path);
  dialog_.SetOptions(Options(ExportSize::GivenSize, false, {300, 200}));
  dialog_.accept();
  EXPECT_EQ(dialog_.result(), QDialog::Accepted);
  EXPECT_TRUE(QFile::exists(path));
  // Only errors are ruled out, since the file choice itself may be among the records.
  for (const PromptRecord& record : prompts_.Records())
    EXPECT_NE(record.Kind, PromptRecord::PromptKind::Error) << record.Text;
}

// An ending with no known format must be refused when the dialog is accepted: a single error lists
// the three possible endings, the dialog is not accepted, and no file is made.
TEST_F(ExportDialogTest, UnknownEndingIsShownAndTheDialogStays) {
  const QString path = dir_.filePath("page.bmp");
  dialog_.SetFilePath(path);
  dialog_.accept();
  EXPECT_NE(dialog_.result(), QDialog::Accepted);
  ASSERT_EQ(prompts_.Records().size(), 1u);
  EXPECT_EQ(prompts_.Records()[0].Kind, PromptRecord::PromptKind::Error);
  EXPECT_NE(prompts_.Records()[0].Text.find(".png, .svg or .pdf"), std::string::npos);
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace kalvaro
