#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "demo_copy.h"
#include "model/files/atomic_file_writer.h"
#include "support/model_file_builder.h"
#include "support/row_names.h"
#include "support/temp_folder.h"

namespace kalvaro::cli {
namespace {

namespace fs = std::filesystem;
using kalvaro::testing::ModelFileBuilder;
using kalvaro::testing::TempFolder;
using testing::CliResult;
using testing::DemoCopy;
using testing::RunWithInput;

const QColor kCream(255, 251, 240);

// A page of one box at (20, 20) on a sheet far larger than the drawing.
ModelFileBuilder Page() {
  return ModelFileBuilder()
      .Port("A", 11)
      .UsedModel("page")
      .BlockText("PAGE")
      .SymbolExtrasText(0, 0, 0, "")
      .Schematic("5,0,-1,0,0,0,30000,20000,0,0,0,0,0,0,0,0,0")
      .Schematic("0;5;20,20,0,0;0,0,0;0;")
      .Schematic("BOX,1,40,20;601,1;0,0;1,65280,0,0,0;0,0,40,20;");
}

struct SizeRow {
  const char* name;
  std::vector<std::string> size;  // the options before INPUT
  int side;                       // the longer side asked for
};

class ThumbnailSize : public ::testing::TestWithParam<SizeRow> {};

// The demo library's first model (Top, the tree's first entry) fills the size along its
// longer side, the other side in proportion.
TEST_P(ThumbnailSize, FitsTheLongerSide) {
  TempFolder folder;
  const std::string out = (folder / "top.png").string();
  std::vector<std::string> arguments{"thumbnail"};
  arguments.insert(arguments.end(), GetParam().size.begin(), GetParam().size.end());
  arguments.insert(arguments.end(), {KALVARO_DEMO_LIBRARY, out});
  const CliResult result = RunWithInput(arguments, "");
  ASSERT_EQ(result.Code, 0) << result.Err;
  const QImage image(QString::fromStdString(out));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(std::max(image.width(), image.height()), GetParam().side);
  EXPECT_GT(image.width(), image.height()) << "Top is wider than high";
}

INSTANTIATE_TEST_SUITE_P(Rows, ThumbnailSize,
                         ::testing::Values(SizeRow{"default", {}, 256},
                                           SizeRow{"short_option", {"-s", "128"}, 128},
                                           SizeRow{"long_option", {"--size", "64"}, 64},
                                           SizeRow{"large", {"-s", "1024"}, 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

// The drawing alone is shown, not the sheet it lies in a corner of: the box fills the picture.
TEST(Thumbnail, AModelShowsItsDrawingNotItsSheet) {
  TempFolder folder;
  const std::string model = (folder / "page.mod").string();
  Page().WriteTo(folder / "page.mod");
  const std::string out = (folder / "page.png").string();
  const CliResult result = RunWithInput({"thumbnail", "-s", "100", model, out}, "");
  ASSERT_EQ(result.Code, 0) << result.Err;
  const QImage image(QString::fromStdString(out));
  ASSERT_EQ(image.width(), 100);
  const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
  EXPECT_EQ(middle, QColor(0, 255, 0)) << "the box's green fill";
  EXPECT_EQ(image.pixelColor(0, 0), kCream);
}

struct FaultRow {
  const char* name;
  std::vector<std::string> arguments;  // INPUT and OUTPUT stand for the files
  int code;
  std::string expected;
};

class ThumbnailFaults : public ::testing::TestWithParam<FaultRow> {};

// A damaged or wrong input is named with what is wrong, and no picture is left behind.
TEST_P(ThumbnailFaults, AreToldAndWriteNothing) {
  TempFolder folder;
  DemoCopy copy;
  copy.Content("Top.mod").resize(40);
  copy.WriteTo((folder / "damaged.mtr").string());
  WriteFileAtomically(folder / "empty.mod", "");
  WriteFileAtomically(folder / "huge.mtr", "");
  fs::resize_file(folder / "huge.mtr", (std::uintmax_t{1} << 30) + 1);  // sparse: no disk taken
  std::vector<std::string> arguments{"thumbnail"};
  for (std::string argument : GetParam().arguments) {
    if (argument == "OUTPUT") argument = (folder / "out.png").string();
    if (argument.ends_with(".mtr") || argument.ends_with(".mod"))
      argument = (folder / argument).string();
    arguments.push_back(argument);
  }
  const CliResult result = RunWithInput(arguments, "");
  EXPECT_EQ(result.Code, GetParam().code);
  EXPECT_NE(result.Err.find(GetParam().expected), std::string::npos) << result.Err;
  EXPECT_FALSE(fs::exists(folder / "out.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ThumbnailFaults,
    ::testing::Values(
        FaultRow{"damaged_first_model", {"damaged.mtr", "OUTPUT"}, 1, "damaged.mtr: Top.mod"},
        FaultRow{"empty_model", {"empty.mod", "OUTPUT"}, 1, "empty.mod"},
        FaultRow{"missing_input", {"missing.mtr", "OUTPUT"}, 1, "missing.mtr"},
        FaultRow{"huge_input", {"huge.mtr", "OUTPUT"}, 1, "more than a thumbnail reads"},
        FaultRow{"size_zero", {"-s", "0", "damaged.mtr", "OUTPUT"}, 2, "--size"},
        FaultRow{"size_twice", {"-s", "9", "--size", "9", "damaged.mtr", "OUTPUT"}, 2, "once"},
        FaultRow{"no_output", {"damaged.mtr"}, 2, "missing argument"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro::cli
