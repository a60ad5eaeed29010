/*
 * Exercises render --all, which draws every model of a library into a folder tree, one folder per
 * group. The tests cover a library with one damaged model, a link in the target folder, fitting
 * pages to a box, and options that do not go together. Where a picture's exact look matters, the
 * test does not store a reference image: it renders the same model alone with matching options and
 * compares the files byte for byte.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "demo_copy.h"
#include "model/files/file_bytes.h"
#include "support/row_names.h"
#include "support/temp_folder.h"

namespace kalvaro::cli {
namespace {

namespace fs = std::filesystem;
using kalvaro::testing::PrintTo;
using kalvaro::testing::TempFolder;
using testing::CliResult;
using testing::DemoCopy;
using testing::RunWithInput;

CliResult RunRender(const std::vector<std::string>& arguments) {
  return RunWithInput(arguments, "");
}

TEST(RenderAll, ADamagedModelIsReportedAndTheOthersAreWritten) {
  TempFolder folder;
  DemoCopy copy;
  // Only the first 30 bytes of this model stay, while the library around it is written normally,
  // so the fault belongs to one entry and not to the container.
  copy.Content("Mux2.mod").resize(30);
  const std::string library = (folder / "demo.mtr").string();
  copy.WriteTo(library);
  const fs::path out = folder / "pictures";
  // Two jobs make sure that a failure in one does not cost the pictures of the other.
  const CliResult result =
      RunRender({"render", library, "--all", "-o", out.string(), "--format", "svg", "--jobs", "2"});
  EXPECT_EQ(result.Code, 1);
  EXPECT_NE(result.Err.find("kalvaro-cli: " + library + ": Mux2.mod: "), std::string::npos)
      << result.Err;
  EXPECT_NE(result.Err.find("1 of 6 models could not be drawn"), std::string::npos) << result.Err;
  // The report belongs on standard error, so a script reading standard output sees nothing.
  EXPECT_TRUE(result.Out.empty());
  // A model that fails must not leave a partial or empty picture behind.
  EXPECT_FALSE(fs::exists(out / "Gates" / "Combinational" / "Mux2.svg"));
  // The group path becomes the folder path, nested groups included, as in Gates/Timing.
  for (const char* drawn : {"Top/Top.svg", "Counters/Counter4.svg", "Arithmetic/FullAdder.svg",
                            "Flip-flops/DFF.svg", "Gates/Timing/PulseGen.svg"})
    EXPECT_TRUE(fs::is_regular_file(out / drawn)) << drawn;
}

// A link planted in the target folder where a group's folder goes (ln -s /elsewhere DIR/Top).
TEST(RenderAll, NothingIsWrittenThroughALinkInsideTheTargetFolder) {
  TempFolder folder;
  const fs::path out = folder / "pictures";
  fs::create_directories(out);
  fs::create_directories(folder / "elsewhere");
  // The link leads to a folder that exists, so a write through it would succeed and show up in the
  // check of that folder below.
  fs::create_directory_symlink(folder / "elsewhere", out / "Top");
  const CliResult result =
      RunRender({"render", KALVARO_DEMO_LIBRARY, "--all", "-o", out.string(), "--format", "svg"});
  EXPECT_EQ(result.Code, 1);
  EXPECT_NE(result.Err.find((out / "Top").string() + ": is a link"), std::string::npos)
      << result.Err;
  EXPECT_TRUE(fs::is_empty(folder / "elsewhere"));
  // The link must be left in place too, neither removed nor replaced by a real folder.
  EXPECT_TRUE(fs::is_symlink(out / "Top"));
  // Refusing one group's folder does not stop the other groups.
  EXPECT_TRUE(fs::is_regular_file(out / "Counters" / "Counter4.svg"));
}

TEST(RenderAll, EachPictureIsTheOneRenderDrawsOfItsModel) {
  TempFolder folder;
  // No --format is given, so this also covers PNG as the default. Zoom and grid must be the same
  // in both commands, or the bytes would differ.
  const CliResult all = RunRender({"render", KALVARO_DEMO_LIBRARY, "--all", "-o",
                                   (folder / "all").string(), "--zoom", "7", "--no-grid"});
  ASSERT_EQ(all.Code, 0) << all.Err;
  EXPECT_TRUE(all.Err.empty()) << all.Err;  // no progress line off a terminal
  const std::string one = (folder / "one.png").string();
  const CliResult single = RunRender({"render", KALVARO_DEMO_LIBRARY, "--model", "Counter4", "-o",
                                      one, "--zoom", "7", "--no-grid"});
  ASSERT_EQ(single.Code, 0) << single.Err;
  EXPECT_EQ(ReadWholeFile(folder / "all" / "Counters" / "Counter4.png"), ReadWholeFile(one));
}

// Pages grow in whole steps of the zoom, so the largest that fits is more than half the box;
// a sheet too large at every zoom is made smaller to fill it.
TEST(RenderAll, FitDrawsEachPageAsLargeAsFitsTheBox) {
  TempFolder folder;
  const CliResult result = RunRender({"render", KALVARO_DEMO_LIBRARY, "--all", "-o",
                                      folder.Path().string(), "--fit", "2000x1000"});
  ASSERT_EQ(result.Code, 0) << result.Err;
  const QImage top(QString::fromStdString((folder / "Top" / "Top.png").string()));
  EXPECT_LE(top.width(), 2000);
  EXPECT_LE(top.height(), 1000);
  // One side past half the box is enough, because the side that stops the growth may be either. At
  // one pixel per unit a page 1001 wide cannot double to 2002 within 2000, and 1001 is already
  // more than half.
  EXPECT_TRUE(top.width() > 1000 || top.height() > 500) << top.width() << " x " << top.height();
  const CliResult small = RunRender({"render", KALVARO_DEMO_LIBRARY, "--all", "-o",
                                     (folder / "small").string(), "--fit", "300x240"});
  ASSERT_EQ(small.Code, 0) << small.Err;
  const QImage thumbnail(QString::fromStdString((folder / "small" / "Top" / "Top.png").string()));
  // When the picture is scaled down, one side has to meet the box exactly and the other has to
  // stay within it.
  EXPECT_TRUE((thumbnail.width() == 300 && thumbnail.height() <= 240) ||
              (thumbnail.width() <= 300 && thumbnail.height() == 240))
      << thumbnail.width() << " x " << thumbnail.height();
}

// Each block symbol is the one render --symbol draws of its model, at the zoom asked for it.
TEST(RenderAll, SymbolsAreTheOnesRenderDrawsAtTheirZoom) {
  TempFolder folder;
  const CliResult all = RunRender({"render", KALVARO_DEMO_LIBRARY, "--all", "-o",
                                   (folder / "all").string(), "--symbols", "--symbol-zoom", "20"});
  ASSERT_EQ(all.Code, 0) << all.Err;
  const std::string one = (folder / "one.png").string();
  // The single command asks for the saved symbol and sets its size with --zoom, whereas --all
  // takes the symbol size from --symbol-zoom. Both say 20 here.
  const CliResult single = RunRender({"render", KALVARO_DEMO_LIBRARY, "--model", "DFF", "-o", one,
                                      "--symbol", "save", "--zoom", "20"});
  ASSERT_EQ(single.Code, 0) << single.Err;
  // With --symbols, a model's symbol is written to its group's folder with .symbol before the
  // ending, which keeps it apart from the page picture.
  EXPECT_EQ(ReadWholeFile(folder / "all" / "Flip-flops" / "DFF.symbol.png"), ReadWholeFile(one));
}

// The arguments follow a fixed render command, and the expected text is a part of the message.
struct AllUsageRow {
  const char* name;
  std::vector<std::string> arguments;
  std::string expected;
};

class RenderAllUsage : public ::testing::TestWithParam<AllUsageRow> {};

TEST_P(RenderAllUsage, WrongUseIsRefusedWithTheReason) {
  // Nothing here creates lib.mtr. Exit code 2 instead of 1 therefore shows that the options are
  // refused before the library is read. The base command leaves out --all because some rows test
  // what happens without it.
  std::vector<std::string> arguments{"render", "lib.mtr", "-o", "out"};
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const CliResult result = RunRender(arguments);
  EXPECT_EQ(result.Code, 2);
  EXPECT_NE(result.Err.find(GetParam().expected), std::string::npos) << result.Err;
}

// Each row breaks a single rule and expects words that point to it, so a refusal for another
// reason fails the test. A symbol zoom of 4 must be answered with a message that contains 5.
INSTANTIATE_TEST_SUITE_P(
    Rows, RenderAllUsage,
    ::testing::Values(
        AllUsageRow{"zoom_and_fit", {"--all", "--zoom", "5", "--fit", "80x60"}, "--zoom and --fit"},
        AllUsageRow{"unknown_format", {"--all", "--format", "gif"}, "--format takes png"},
        AllUsageRow{"fit_without_height", {"--all", "--fit", "800"}, "--fit takes WxH"},
        AllUsageRow{"no_jobs", {"--all", "--jobs", "0"}, "--jobs"},
        AllUsageRow{"one_model", {"--all", "--model", "Top"}, "takes no --model"},
        AllUsageRow{"symbols_without_all", {"--symbols"}, "go with --all"},
        AllUsageRow{"symbol_zoom_without_symbols",
                    {"--all", "--symbol-zoom", "20"},
                    "--symbol-zoom goes with --symbols"},
        AllUsageRow{"symbol_zoom_too_small", {"--all", "--symbols", "--symbol-zoom", "4"}, "5"},
        // A second value would silently win over the first.
        AllUsageRow{"model_twice",
                    {"--model", "A", "--model", "B"},
                    "option --model is given more than once"},
        AllUsageRow{
            "flag_twice", {"--no-grid", "--no-grid"}, "option --no-grid is given more than once"}),
    [](const ::testing::TestParamInfo<AllUsageRow>& info) { return std::string(info.param.name); });

// The ending of the input name alone decides this, since page.mod is not created either.
TEST(RenderAllUsage, AModelFileIsNoLibrary) {
  const CliResult result = RunRender({"render", "page.mod", "--all", "-o", "out"});
  EXPECT_EQ(result.Code, 2);
  EXPECT_NE(result.Err.find("a .mtr INPUT"), std::string::npos) << result.Err;
}

}  // namespace
}  // namespace kalvaro::cli
