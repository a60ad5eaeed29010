/*
 * Lays out a small page with model page and checks the JSON it prints, then checks the exit codes
 * and messages for bad input. The page is written by hand as schematic text, so each expected
 * number can be traced back to a field in SmallPage. The failing cases separate a fault in the
 * file, which exits with 1, from a fault in the command line, which exits with 2.
 */
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "support/model_file_builder.h"
#include "support/row_names.h"

namespace kalvaro::cli {
namespace {

using kalvaro::testing::ModelFileBuilder;
using kalvaro::testing::PrintTo;
using kalvaro::testing::TempFile;
using testing::CliResult;
using testing::RunWithInput;

// One box with a pin at (12, 7) and one wire held at scale 4, off the grid.
ModelFileBuilder SmallPage() {
  // The lines must keep this order: header, component, wire, then the symbol the component names.
  // The header's 255, 300, 200, 7 and 9 all differ, so a mixed-up field shows as a wrong colour,
  // sheet size or scroll position.
  return ModelFileBuilder()
      .UsedModel("small")
      .Schematic("4,0,0,0,255,0,300,200,0,7,9,0,0,0,0,0,2")
      .Schematic("0;5;12,7,0,0;0,1,0;1,1,U1,0,-5;")
      .Schematic("1;0;3,9;10,9;")
      .Schematic("BOX,2,20,10;601,1;0,0;1,0,0,0,0;5,0,20,10;7,P,1,0,0,0,0,0,0,0;0,5,5,5;");
}

TEST(ModelPage, PrintsTheLaidOutPage) {
  TempFile file = SmallPage().WriteTemp();
  CliResult result = RunWithInput({"model", "page", file.Name(), "--zoom", "10", "--json"}, "");
  ASSERT_EQ(result.Code, 0) << result.Err;
  // Stored positions are divided by the scale of 4, rounded up and multiplied by the zoom: the
  // wire's (3, 9) becomes (10, 30), and the box at (12, 7) starts at (30, 20). Its 20 by 10 units
  // take 2 pixels each, which puts the far corner at (70, 40).
  for (const char* expected : {
           "\"TextColor\": 255",
           "\"SheetWidth\": 300",
           "\"SheetHeight\": 200",
           "\"ScrollX\": 7",
           "\"ScrollY\": 9",
           "\"ShowTexts\": true",
           "\"ShowValue\": false",
           "\"Name\": \"BOX\"",
           "\"KindCode\": 5",
           "\"Position\": [12, 7]",
           // Mirrored in Y about the height of 10 units: the box stays, the pin folds.
           "\"Bounds\": [30, 20, 70, 40]",
           "\"Extent\": [35, 20]",
           "\"MirrorY\": true",
           "\"LastPin\": 0",
           "\"PinPoints\": [[0, 5]]",
           // The format's counts, and the spare entry its lists carry after the texts.
           "\"VarCount\": 1",
           "\"VarTexts\": [\"U1\", \"\"]",
           "\"VarShown\": [true, false]",
           "\"VarPoints\": [[0, -5], [0, 0]]",
           "\"ElementCount\": 2",
           "\"LastLinePoint\": 1",
           "\"LinePoints\": [[10, 30], [30, 30]]",
           "\"IsBus\": true",
           "\"SymbolLines\": [",
       })
    EXPECT_NE(result.Out.find(expected), std::string::npos) << expected << "\n" << result.Out;
}

struct PageCliRow {
  const char* name;
  std::vector<std::string> options;
  int code;
  std::string expected;  // part of stderr
};

class ModelPageCli : public ::testing::TestWithParam<PageCliRow> {};

TEST_P(ModelPageCli, ExitCodeAndMessage) {
  // The header announces one component, whose line ends after its position. The message counts
  // text lines from 1 and components from 0.
  TempFile bad = ModelFileBuilder().Schematic("5,0,-1").Schematic("0;5;1,2;").WriteTemp();
  std::vector<std::string> args = {"model", "page", bad.Name()};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  CliResult result = RunWithInput(args, "");
  EXPECT_EQ(result.Code, GetParam().code) << result.Err;
  EXPECT_NE(result.Err.find(GetParam().expected), std::string::npos) << result.Err;
  // Only faults of the file have to name it; a usage error is about the options.
  if (GetParam().code == 1) {
    EXPECT_NE(result.Err.find(bad.Name()), std::string::npos);
  }
}

// The usage rows run on the same broken file and still expect 2, so options must be judged before
// the content is.
INSTANTIATE_TEST_SUITE_P(
    Rows, ModelPageCli,
    ::testing::Values(PageCliRow{"bad_line", {"--json"}, 1, "schematic text line 2 (component 0)"},
                      PageCliRow{"zoom_zero", {"--zoom", "0", "--json"}, 2, "--zoom"},
                      PageCliRow{"unknown_option", {"--png"}, 2, "--png"}),
    [](const auto& info) { return std::string(info.param.name); });

// The command line is well formed here, so a file that cannot be found counts as bad input and not
// as wrong use.
TEST(ModelPage, MissingFileIsBadInput) {
  CliResult result = RunWithInput({"model", "page", "/no/such/file.mod", "--json"}, "");
  EXPECT_EQ(result.Code, 1);
  EXPECT_NE(result.Err.find("/no/such/file.mod"), std::string::npos) << result.Err;
}

}  // namespace
}  // namespace kalvaro::cli
