#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "model/formats/library_file.h"
#include "model/formats/view_settings.h"
#include "support/model_file_builder.h"
#include "support/row_names.h"

namespace kalvaro::cli {
namespace {

using kalvaro::testing::ModelFileBuilder;
using kalvaro::testing::PrintTo;
using kalvaro::testing::TempFile;
using testing::CliResult;
using testing::RunWithInput;

// A sheet of 200 x 100 units with one box at (20, 20) and a plain wire at y = 50 (scale 5).
ModelFileBuilder Page() {
  return ModelFileBuilder()
      .Port("A", 11)
      .UsedModel("page")
      .BlockText("PAGE")
      .SymbolExtrasText(0, 0, 0, "")
      .SavedSymbol("SAVED,1,20,20;601,1;0,0;1,255,0,0,0;0,0,20,20;")
      .Schematic("5,0,0,0,0,0,200,100,0,0,0,0,0,0,0,0,0")
      .Schematic("0;5;20,20,0,0;0,0,0;0;")
      .Schematic("1;1;10,50;100,50;")
      .Schematic("BOX,1,20,10;601,1;0,0;1,65280,0,0,0;0,0,20,10;");
}

std::string Head(const TempFile& file, std::size_t count) {
  std::ifstream in(file.Path(), std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  return bytes.substr(0, count);
}

const QColor kCream(255, 251, 240);

TEST(Render, PngOfTheSheetAtAZoom) {
  TempFile model = Page().WriteTemp();
  TempFile png(".png");
  CliResult result = RunWithInput({"render", model.Name(), "-o", png.Name(), "--zoom", "10"}, "");
  ASSERT_EQ(result.Code, 0) << result.Err;
  QImage image(QString::fromStdString(png.Name()));
  ASSERT_EQ(image.size(), QSize(400, 200));                // Ceil(10 / 5) pixels per unit
  EXPECT_EQ(image.pixelColor(4, 150), QColor(255, 0, 0));  // frame at 2S
  EXPECT_EQ(image.pixelColor(30, 150), kCream);
  EXPECT_EQ(image.pixelColor(45, 45), QColor(0, 255, 0));    // the box from (40, 40)
  EXPECT_EQ(image.pixelColor(150, 100), QColor(0, 0, 255));  // the wire
}

// Each command makes the application it draws with and ends it: a second command in the
// same process must not meet the first one's fonts (the rulers are texts).
TEST(Render, CommandsInARowEachDrawWithTheirOwnApplication) {
  TempFile model = Page().WriteTemp();
  std::vector<QImage> images;
  for (int run = 0; run < 3; ++run) {
    TempFile png(".png");
    CliResult result = RunWithInput({"render", model.Name(), "-o", png.Name(), "--zoom", "15"}, "");
    ASSERT_EQ(result.Code, 0) << result.Err;
    images.emplace_back(QString::fromStdString(png.Name()));
  }
  EXPECT_EQ(images[1], images[0]);
  EXPECT_EQ(images[2], images[0]);
}

TEST(Render, SingleColourAndNoGrid) {
  TempFile model = Page().WriteTemp();
  TempFile png(".png");
  CliResult result = RunWithInput({"render", model.Name(), "-o", png.Name(), "--zoom", "15",
                                   "--alone-color", "#00FF00", "--no-grid"},
                                  "");
  ASSERT_EQ(result.Code, 0) << result.Err;
  QImage image(QString::fromStdString(png.Name()));
  EXPECT_EQ(image.pixelColor(225, 150), QColor(0, 255, 0));  // the wire at 3 * 50
  EXPECT_EQ(image.pixelColor(45, 45), kCream);               // no dot
  EXPECT_EQ(image.pixelColor(70, 70), kCream);               // the box from (60, 60) unfilled
}

TEST(Render, LibraryModelWithItsViewSettings) {
  ViewSettings settings;
  settings.SheetColor = 0x00FFFF;  // yellow
  settings.Zoom = 10;
  std::string bytes = WriteLibraryBytes(SettingsLines(settings), {{"Page.mod", Page().Bytes()}});
  TempFile library(".mtr");
  std::ofstream(library.Path(), std::ios::binary) << bytes;
  TempFile png(".png");
  CliResult result =
      RunWithInput({"render", library.Name(), "--model", "PAGE", "-o", png.Name()}, "");
  ASSERT_EQ(result.Code, 0) << result.Err;
  QImage image(QString::fromStdString(png.Name()));
  EXPECT_EQ(image.size(), QSize(400, 200));
  EXPECT_EQ(image.pixelColor(30, 150), QColor(255, 255, 0));
}

// A sheet of gates, each an eight-point body, a box and the text "Nand7", without wires.
ModelFileBuilder Gates(int count) {
  ModelFileBuilder page;
  page.UsedModel("gates").Schematic("5," + std::to_string(count - 1) +
                                    ",-1,0,0,0,200,100,0,0,0,0,0,0,0,0,0");
  for (int i = 0; i < count; ++i)
    page.Schematic("0;5;" + std::to_string(20 + 50 * i) + ",20,0,0;0,0,0;0;");
  if (count > 0)
    page.Schematic(
        "GATE,3,20,10;601,1;0,0;3,65280,0,0,0,7;0,0,10,0,14,2,16,5,14,8,10,10,2,10,0,5;"
        "1,255,0,0,0;2,2,5,5;5,255,0,8,3,Arial,Nand7,0,0,0;3,3,30,4;");
  return page;
}

std::string SvgOf(const ModelFileBuilder& page) {
  TempFile model = page.WriteTemp();
  TempFile svg(".svg");
  CliResult result = RunWithInput({"render", model.Name(), "-o", svg.Name()}, "");
  EXPECT_EQ(result.Code, 0) << result.Err;
  std::ifstream in(svg.Path(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::ptrdiff_t Count(const std::string& text, const std::regex& pattern) {
  return std::distance(std::sregex_iterator(text.begin(), text.end(), pattern),
                       std::sregex_iterator());
}

// In a vector file a polygon is one shape, filled and outlined at once, and no group is
// left empty: the gates add one path each and not a line to what the empty sheet holds.
TEST(Render, SvgDrawsEachPolygonAsOnePath) {
  const std::string empty = SvgOf(Gates(0)), gates = SvgOf(Gates(3));
  const std::regex path("<path "), line("<polyline "), rect("<rect "),
      emptyGroup("<g[^>]*>\\s*</g>");
  EXPECT_EQ(Count(gates, path) - Count(empty, path), 3);
  EXPECT_EQ(Count(gates, line), Count(empty, line));
  EXPECT_EQ(Count(gates, rect) - Count(empty, rect), 3);
  EXPECT_EQ(Count(gates, emptyGroup), 0);
  EXPECT_EQ(Count(gates, std::regex(">Nand7</text>")), 3);
}

// A vector file takes a symbol's figures first and its texts after them, so that a gate
// whose pins alternate red lines and black names opens a group per pen, not one per pin.
TEST(Render, SvgGroupsDoNotGrowWithPins) {
  auto gates = [](int count) {
    ModelFileBuilder page;
    page.UsedModel("gates").Schematic("5," + std::to_string(count - 1) +
                                      ",-1,0,0,0,400,100,0,0,0,0,0,0,0,0,0");
    for (int i = 0; i < count; ++i)
      page.Schematic("0;5;" + std::to_string(20 + 40 * i) + ",20,0,0;0,0,0;0;");
    if (count > 0)
      page.Schematic(
          "GATE,6,20,20;601,1;0,0;3,16777215,0,0,0,7;5,0,12,0,15,3,15,17,12,20,5,20,3,17,3,3;"
          "7,A,1,0,0,0,0,1,0,0;0,5,5,5;7,B,2,0,0,0,0,1,0,0;0,15,5,15;"
          "7,C,3,0,0,0,0,1,0,0;0,10,5,10;7,Y,4,0,0,0,0,1,0,0;20,10,15,10;"
          "5,0,0,2,0,Arial,AND,0,0,0;7,4,0,0;");
    return page;
  };
  const std::string none = SvgOf(gates(0)), four = SvgOf(gates(4));
  const std::regex group("<g[ >]");
  EXPECT_EQ(Count(four, std::regex(">A</text>")), 4);
  // The body, the pin lines, the texts: at most one group more for a pen that comes back.
  EXPECT_LE(Count(four, group) - Count(none, group), 4 * 4);
}

// Texts stay texts in a PDF: a reader finds and copies them.
TEST(Render, PdfTextsCanBeExtracted) {
  if (std::system("pdftotext -v > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: scripts/install-deps installs it";
  TempFile model = Gates(3).WriteTemp();
  TempFile pdf(".pdf");
  CliResult result = RunWithInput({"render", model.Name(), "-o", pdf.Name()}, "");
  ASSERT_EQ(result.Code, 0) << result.Err;
  TempFile text(".txt");
  const std::string command = "pdftotext '" + pdf.Name() + "' '" + text.Name() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(text.Path(), std::ios::binary);
  const std::string extracted(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(Count(extracted, std::regex("Nand7")), 3) << extracted;
}

struct FormatRow {
  const char* name;
  const char* suffix;
  std::vector<std::string> options;
  std::string signature;
};

class RenderFormat : public ::testing::TestWithParam<FormatRow> {};

TEST_P(RenderFormat, WritesTheFileWithItsSignature) {
  TempFile model = Page().WriteTemp();
  TempFile out(GetParam().suffix);
  std::vector<std::string> args = {"render", model.Name(), "-o", out.Name()};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  CliResult result = RunWithInput(args, "");
  ASSERT_EQ(result.Code, 0) << result.Err;
  EXPECT_EQ(Head(out, GetParam().signature.size()), GetParam().signature);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RenderFormat,
    ::testing::Values(FormatRow{"svg", ".svg", {}, "<?xml"}, FormatRow{"pdf", ".pdf", {}, "%PDF"},
                      FormatRow{"png", ".PNG", {}, "\x89PNG"},
                      FormatRow{"symbol_png", ".png", {"--symbol", "save"}, "\x89PNG"},
                      FormatRow{"symbol_data_svg", ".svg", {"--symbol", "data"}, "<?xml"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Render, SavedSymbolAtTheZoom) {
  TempFile model = Page().WriteTemp();
  TempFile png(".png");
  CliResult result = RunWithInput(
      {"render", model.Name(), "-o", png.Name(), "--symbol", "save", "--zoom", "10"}, "");
  ASSERT_EQ(result.Code, 0) << result.Err;
  QImage image(QString::fromStdString(png.Name()));
  // 20 units at zoom 10 are 40 pixels, 41 with both edges, 13 pixels clear of the picture's
  // edges for the frames; red inside the black outline.
  EXPECT_EQ(image.size(), QSize(67, 67));
  EXPECT_EQ(image.pixelColor(13, 13), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(14, 14), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(52, 52), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(53, 53), QColor(Qt::black));
}

// The data symbol's pins, names and arrows stand beyond the box its header declares: the
// picture still holds them all, with the frames' white all round.
TEST(Render, DataSymbolIsWhole) {
  TempFile model = Page().WriteTemp();
  TempFile png(".png");
  CliResult result =
      RunWithInput({"render", model.Name(), "-o", png.Name(), "--symbol", "data"}, "");
  ASSERT_EQ(result.Code, 0) << result.Err;
  QImage image(QString::fromStdString(png.Name()));
  ASSERT_FALSE(image.isNull());
  const QRect inside = image.rect().adjusted(9, 9, -9, -9);
  const QColor green(192, 220, 192);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel != Qt::white && pixel != green) {
        ASSERT_TRUE(inside.contains(x, y)) << "ink at " << x << ", " << y;
      }
    }
}

struct ErrorRow {
  const char* name;
  std::vector<std::string> options;  // after INPUT
  int code;
  std::string expected;
};

class RenderErrors : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(RenderErrors, ExitCodeAndMessage) {
  TempFile model = Page().WriteTemp();
  std::vector<std::string> args = {"render", model.Name()};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  CliResult result = RunWithInput(args, "");
  EXPECT_EQ(result.Code, GetParam().code) << result.Err;
  EXPECT_NE(result.Err.find(GetParam().expected), std::string::npos) << result.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RenderErrors,
    ::testing::Values(
        ErrorRow{"no_output", {}, 2, "-o OUT"},
        ErrorRow{"bad_ending", {"-o", "x.jpg"}, 2, ".png, .svg or .pdf"},
        ErrorRow{"bad_colour", {"-o", "x.png", "--alone-color", "#12345"}, 2, "--alone-color"},
        ErrorRow{"colour_too_big", {"-o", "x.png", "--alone-color", "16777216"}, 2, "#RRGGBB"},
        ErrorRow{"bad_method", {"-o", "x.png", "--symbol", "drawn"}, 2, "--symbol"},
        ErrorRow{"model_without_library", {"-o", "x.png", "--model", "a"}, 2, ".mtr"},
        ErrorRow{"too_big", {"-o", "/tmp/never.png", "--zoom", "1000"}, 1, "pixels"},
        ErrorRow{"unwritable", {"-o", "/no/such/folder/x.png"}, 1, "/no/such/folder/x.png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Render, LibraryWithoutTheModel) {
  std::string bytes = WriteLibraryBytes(SettingsLines(ViewSettings{}), {});
  TempFile library(".mtr");
  std::ofstream(library.Path(), std::ios::binary) << bytes;
  CliResult result =
      RunWithInput({"render", library.Name(), "--model", "gone", "-o", "/tmp/x.png"}, "");
  EXPECT_EQ(result.Code, 1);
  EXPECT_NE(result.Err.find("gone.mod"), std::string::npos) << result.Err;
}

}  // namespace
}  // namespace kalvaro::cli
