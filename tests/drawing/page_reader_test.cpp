/*
 * Checks that the lines of a page become a Page with the right state and lists, and that faulty
 * text raises a FormatError saying where and what is wrong. Most tests pass lines straight to
 * ParsePage; the last one goes through temporary model files, LoadModelRecord and ReadModelPage,
 * and also checks that a failed load leaves the earlier page intact.
 */
#include "drawing/page_reader.h"
#include "model/formats/model_record.h"

#include <gtest/gtest.h>

#include "model/formats/page_text.h"
#include "model/text/errors.h"
#include "page_fixture.h"
#include "support/model_file_builder.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::kBoxSymbol;
using kalvaro::testing::Measure;
using kalvaro::testing::ModelFileBuilder;
using kalvaro::testing::PrintTo;
using kalvaro::testing::SmallPageLines;

TEST(PageReader, TakesTheStateAndListsOfTheText) {
  // The expected state and symbol lines come from ReadPageText itself, so this compares the two
  // functions; only the counts, the text U1 and the zoom are fixed values.
  const PageText text = ReadPageText(SmallPageLines());
  Page page = ParsePage(SmallPageLines(), "small.mod", 10, Measure());
  EXPECT_EQ(page.State.TextColor, text.State.TextColor);
  EXPECT_EQ(page.State.SheetWidth, text.State.SheetWidth);
  EXPECT_EQ(page.State.ScrollY, text.State.ScrollY);
  EXPECT_EQ(page.Data.Components.size(), 3u);
  EXPECT_EQ(page.Data.Wires.size(), 1u);
  EXPECT_EQ(page.Data.SymbolLines, text.SymbolLines);
  EXPECT_EQ(page.Data.Components[0].Vars[0].Text, "U1");
  EXPECT_EQ(page.Zoom, 10);
}

struct FaultRow {
  const char* name;
  std::vector<std::string> lines;
  std::string place;    // the line and field named
  std::string problem;  // what is wrong
};

class PageFaultTest : public ::testing::TestWithParam<FaultRow> {};

TEST_P(PageFaultTest, NamesFileLineAndFault) {
  const FaultRow& row = GetParam();
  try {
    ParsePage(row.lines, "bad.mod", 10, Measure());
    // Reached only if nothing was thrown; without it such a row would pass with no check run.
    FAIL() << "no FormatError";
  } catch (const FormatError& error) {
    // The source must be exactly the name handed to ParsePage.
    EXPECT_EQ(error.Source(), "bad.mod");
    EXPECT_NE(error.Place().find(row.place), std::string::npos) << error.what();
    EXPECT_NE(error.Problem().find(row.problem), std::string::npos) << error.what();
  }
}

// The header's second and third numbers are last indexes: 0 means one component and -1 no wires.
// The largest 32-bit value therefore announces 2147483648 items, one more than the type holds, so
// the count has to be worked out in a wider type to be reported correctly.
INSTANTIATE_TEST_SUITE_P(Rows, PageFaultTest,
                         ::testing::Values(FaultRow{"bad_component",
                                                    {"5,0,-1", "0;5;1,x,0,0;0,0,0;0;", kBoxSymbol},
                                                    "line 2 (component 0), field 2 (placement)",
                                                    "\"x\""},
                                           FaultRow{"bad_symbol",
                                                    {"5,0,-1", "0;5;0,0,0,0;0,0,0;0;",
                                                     "S,1,10,10;601,1;0,0;1,red,0,0,0;0,0,5,5;"},
                                                    "line 3 (symbol 0), record 3",
                                                    "\"red\""},
                                           FaultRow{"short_symbol",
                                                    {"5,0,-1", "0;5;0,0,0,0;0,0,0;0;",
                                                     "S,9,10,10;601,1;0,0;"},
                                                    "line 3 (symbol 0), record 0",
                                                    "announces 9 elements"},
                                           FaultRow{"largest_header_counts",
                                                    {"5,2147483647,2147483647", kBoxSymbol},
                                                    "line 1 (header)",
                                                    "announces 2147483648 components and "
                                                    "2147483648 wires"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageReader, AFailedLoadLeavesThePageOnShow) {
  ModelFileBuilder good;
  for (const std::string& line : SmallPageLines())
    good.Schematic(line);
  kalvaro::testing::TempFile goodFile = good.WriteTemp();
  ModelFileBuilder bad;
  // The component's last field breaks off after the text A, so reading stops at the x that the
  // message below names.
  bad.Schematic("5,0,-1").Schematic("0;5;1,2,0,0;0,0,0;2,1,A;").Schematic(kBoxSymbol);
  kalvaro::testing::TempFile badFile = bad.WriteTemp();

  Page shown = ReadModelPage(LoadModelRecord(goodFile.Name()), 10, Measure());
  const Page before = shown;
  try {
    // The right-hand side throws before the assignment starts, so shown must still hold the good
    // page.
    shown = ReadModelPage(LoadModelRecord(badFile.Name()), 10, Measure());
    FAIL() << "no FormatError";
  } catch (const FormatError& error) {
    std::string message = error.what();
    // The message has to name the file as well as the line, since the caller gave only a record
    // loaded from it.
    EXPECT_NE(message.find(badFile.Name()), std::string::npos) << message;
    EXPECT_NE(message.find("schematic text line 2 (component 0)"), std::string::npos) << message;
    EXPECT_NE(message.find("value text 1, x"), std::string::npos) << message;
  }
  // Compared with the copy taken before the failed load: a count, a laid-out rectangle and a state
  // value stand for the whole page.
  EXPECT_EQ(shown.Data.Components.size(), before.Data.Components.size());
  EXPECT_EQ(shown.Data.Components[0].Bounds, before.Data.Components[0].Bounds);
  EXPECT_EQ(shown.State.SheetWidth, before.State.SheetWidth);
}

}  // namespace
}  // namespace kalvaro
