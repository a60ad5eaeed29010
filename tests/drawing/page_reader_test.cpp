#include "drawing/page_reader.h"
#include "model/model_record.h"

#include <gtest/gtest.h>

#include "model/errors.h"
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

TEST(PageReader, HeaderSetsThePageState) {
  Page page = ParsePage(SmallPageLines(), "small.mod", 10, Measure());
  EXPECT_EQ(page.State.TextColor, 255);
  EXPECT_EQ(page.State.SheetWidth, 300);
  EXPECT_EQ(page.State.SheetHeight, 200);
  EXPECT_EQ(page.State.ScrollX, 7);
  EXPECT_EQ(page.State.ScrollY, 9);
  EXPECT_EQ(page.Data.LastComponent, 2);
  EXPECT_EQ(page.Data.LastWire, 0);
  EXPECT_EQ(page.Data.SymbolLines.size(), 2u);
  EXPECT_EQ(page.Data.Components[0].Vars.VarTexts[0], "U1");
}

struct TextModeRow {
  const char* name;
  const char* mode;
  bool showTexts;
  bool showValue;
};

class TextModeTest : public ::testing::TestWithParam<TextModeRow> {};

TEST_P(TextModeTest, Field16SetsTheTextSwitches) {
  Page page = ParsePage({std::string("5,-1,-1,0,0,0,800,800,0,0,0,0,0,0,0,0,") + GetParam().mode},
                        "modes.mod", 5, Measure());
  EXPECT_EQ(page.State.ShowTexts, GetParam().showTexts);
  EXPECT_EQ(page.State.ShowValue, GetParam().showValue);
}

INSTANTIATE_TEST_SUITE_P(Rows, TextModeTest,
                         ::testing::Values(TextModeRow{"both", "1", true, true},
                                           TextModeRow{"texts", "2", true, false},
                                           TextModeRow{"values", "3", false, true},
                                           TextModeRow{"neither", "0", false, false},
                                           TextModeRow{"padded", " 1", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageReader, ShortHeaderKeepsTheStartValues) {
  Page page = ParsePage({"5,-1,-1"}, "short.mod", 5, Measure());
  EXPECT_EQ(page.State.SheetWidth, 800);
  EXPECT_EQ(page.State.SheetHeight, 800);
  EXPECT_EQ(page.State.TextColor, 0);
  EXPECT_FALSE(page.State.ShowTexts);
  EXPECT_TRUE(page.Data.Components.empty());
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
    FAIL() << "no FormatError";
  } catch (const FormatError& error) {
    EXPECT_EQ(error.Source(), "bad.mod");
    EXPECT_NE(error.Place().find(row.place), std::string::npos) << error.what();
    EXPECT_NE(error.Problem().find(row.problem), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PageFaultTest,
    ::testing::Values(
        FaultRow{"no_header", {}, "schematic text", "no header line"},
        FaultRow{"header_letters", {"5,x,-1"}, "line 1 (header), field 1", "\"x\" is not"},
        FaultRow{"scale_zero", {"0,-1,-1"}, "line 1 (header), field 0", "scale 0 is not above 0"},
        FaultRow{"scale_negative", {"-5,-1,-1"}, "field 0", "scale -5"},
        FaultRow{"count_below", {"5,-2,-1"}, "field 1", "below -1"},
        FaultRow{"absurd_count", {"5,2000000000,-1"}, "line 1 (header)", "has only 1 lines"},
        FaultRow{"sheet_letters", {"5,-1,-1,0,0,0,wide"}, "field 6 (sheet width)", "\"wide\""},
        FaultRow{"missing_wire", {"5,-1,1", "1;0;0,0;5,0;"}, "line 1 (header)", "2 wires"},
        FaultRow{"bad_component",
                 {"5,0,-1", "0;5;1,x,0,0;0,0,0;0;", kBoxSymbol},
                 "line 2 (component 0), field 2 (placement)",
                 "\"x\""},
        FaultRow{"bad_wire",
                 {"5,-1,0", "1;0;0,0;"},
                 "line 2 (wire 0), field 3 (point 2), x",
                 "not an integer"},
        FaultRow{"no_symbol_line",
                 {"5,0,-1", "3;5;0,0,0,0;0,0,0;0;", kBoxSymbol},
                 "line 2 (component 0), field 0 (symbol index)",
                 "symbol index 3 names no symbol line (the page has 1)"},
        FaultRow{"negative_symbol_index",
                 {"5,0,-1", "-1;5;0,0,0,0;0,0,0;0;", kBoxSymbol},
                 "field 0 (symbol index)",
                 "symbol index -1"},
        FaultRow{"bad_symbol",
                 {"5,0,-1", "0;5;0,0,0,0;0,0,0;0;", "S,1,10,10;601,1;0,0;1,red,0,0,0;0,0,5,5;"},
                 "line 3 (symbol 0), record 3",
                 "\"red\""},
        FaultRow{"short_symbol",
                 {"5,0,-1", "0;5;0,0,0,0;0,0,0;0;", "S,9,10,10;601,1;0,0;"},
                 "line 3 (symbol 0), record 0",
                 "announces 9 elements"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageReader, AFailedLoadLeavesThePageOnShow) {
  ModelFileBuilder good;
  for (const std::string& line : SmallPageLines())
    good.Schematic(line);
  kalvaro::testing::TempFile goodFile = good.WriteTemp();
  ModelFileBuilder bad;
  bad.Schematic("5,0,-1").Schematic("0;5;1,2,0,0;0,0,0;2,1,A;").Schematic(kBoxSymbol);
  kalvaro::testing::TempFile badFile = bad.WriteTemp();

  Page shown = ReadModelPage(LoadModelRecord(goodFile.Name()), 10, Measure());
  const Page before = shown;
  try {
    shown = ReadModelPage(LoadModelRecord(badFile.Name()), 10, Measure());
    FAIL() << "no FormatError";
  } catch (const FormatError& error) {
    std::string message = error.what();
    EXPECT_NE(message.find(badFile.Name()), std::string::npos) << message;
    EXPECT_NE(message.find("schematic text line 2 (component 0)"), std::string::npos) << message;
    EXPECT_NE(message.find("value text 1, x"), std::string::npos) << message;
  }
  EXPECT_EQ(shown.Data.Components.size(), before.Data.Components.size());
  EXPECT_EQ(shown.Data.Components[0].Bounds, before.Data.Components[0].Bounds);
  EXPECT_EQ(shown.State.SheetWidth, before.State.SheetWidth);
}

}  // namespace
}  // namespace kalvaro
