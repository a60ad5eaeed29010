/*
 * Checks how the lines of a page text become a PageText. The header gives the scale, the last
 * component and wire indexes and optional page settings; the lines of those items follow, and then
 * the symbol lines that components refer to by index. Tables of rows cover the text switches and
 * the faults, each fault with the place and problem it must report. The last test cuts a good page
 * at every byte and passes whatever still reads to LaySymbols, which takes the symbols through
 * parsing and orientation.
 */
#include "model/formats/page_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/symbols/symbol_description.h"
#include "model/symbols/symbol_orientation.h"
#include "model/text/errors.h"
#include "model/text/text_lines.h"
#include "support/page_lines.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::kBoxSymbol;
using kalvaro::testing::kTextFirstSymbol;
using kalvaro::testing::PrintTo;
using kalvaro::testing::SmallPageLines;

TEST(ReadPageText, HeaderSetsThePageState) {
  PageText page = ReadPageText(SmallPageLines());
  EXPECT_EQ(page.WireScale, 4);
  EXPECT_EQ(page.State.TextColor, 255);
  EXPECT_EQ(page.State.SheetWidth, 300);
  EXPECT_EQ(page.State.SheetHeight, 200);
  EXPECT_EQ(page.State.ScrollX, 7);
  EXPECT_EQ(page.State.ScrollY, 9);
  EXPECT_EQ(page.Components.size(), 3u);
  EXPECT_EQ(page.Wires.size(), 1u);
  // Three components share two symbol lines, so the symbol lines are not one per component.
  EXPECT_EQ(page.SymbolLines.size(), 2u);
  EXPECT_EQ(page.Components[0].Vars[0].Text, "U1");
}

struct TextModeRow {
  const char* name;
  const char* mode;
  bool showTexts;
  bool showValue;
};

class TextModeTest : public ::testing::TestWithParam<TextModeRow> {};

TEST_P(TextModeTest, Field16SetsTheTextSwitches) {
  // The literal holds fields 0 to 15, which makes the appended mode field 16. Both last indexes
  // are -1, so the header alone is a complete page.
  PageText page =
      ReadPageText({std::string("5,-1,-1,0,0,0,800,800,0,0,0,0,0,0,0,0,") + GetParam().mode});
  EXPECT_EQ(page.State.ShowTexts, GetParam().showTexts);
  EXPECT_EQ(page.State.ShowValue, GetParam().showValue);
}

// The padded row gives the same result as 0: a mode with a leading blank does not count as 1.
INSTANTIATE_TEST_SUITE_P(Rows, TextModeTest,
                         ::testing::Values(TextModeRow{"both", "1", true, true},
                                           TextModeRow{"texts", "2", true, false},
                                           TextModeRow{"values", "3", false, true},
                                           TextModeRow{"neither", "0", false, false},
                                           TextModeRow{"padded", " 1", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadPageText, ShortHeaderKeepsTheStartValues) {
  // Fields 0 to 2 are enough for a page. What the header leaves out keeps its default, here a
  // sheet of 800 by 800 with texts off.
  PageText page = ReadPageText({"5,-1,-1"});
  EXPECT_EQ(page.State.SheetWidth, 800);
  EXPECT_EQ(page.State.SheetHeight, 800);
  EXPECT_EQ(page.State.TextColor, 0);
  EXPECT_FALSE(page.State.ShowTexts);
  EXPECT_TRUE(page.Components.empty());
}

struct FaultRow {
  const char* name;
  std::vector<std::string> lines;
  std::string place;    // the line and field named
  std::string problem;  // what is wrong
};

class PageTextFaultTest : public ::testing::TestWithParam<FaultRow> {};

TEST_P(PageTextFaultTest, NamesLineAndFault) {
  const FaultRow& row = GetParam();
  try {
    ReadPageText(row.lines);
    FAIL() << "no FormatError";
  } catch (const FormatError& error) {
    // Both checks look for substrings, so a row can pin down just the part of the message that
    // matters to it.
    EXPECT_NE(error.Place().find(row.place), std::string::npos) << error.what();
    EXPECT_NE(error.Problem().find(row.problem), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PageTextFaultTest,
    ::testing::Values(
        FaultRow{"no_header", {}, "schematic text", "no header line"},
        FaultRow{"header_letters", {"5,x,-1"}, "line 1 (header), field 1", "\"x\" is not"},
        FaultRow{"no_wire_count", {"5,-1"}, "line 1 (header), field 2", "no such field"},
        FaultRow{"scale_zero", {"0,-1,-1"}, "line 1 (header), field 0", "scale 0 is not above 0"},
        FaultRow{"scale_negative", {"-5,-1,-1"}, "field 0", "scale -5"},
        FaultRow{"count_below", {"5,-2,-1"}, "field 1", "below -1"},
        FaultRow{"absurd_count", {"5,2000000000,-1"}, "line 1 (header)", "has only 1 lines"},
        // The largest last index announces one more item than a 32-bit count can hold.
        FaultRow{"largest_last_component",
                 {"5,2147483647,-1"},
                 "line 1 (header)",
                 "announces 2147483648 components and 0 wires"},
        FaultRow{"largest_last_wire",
                 {"5,-1,2147483647"},
                 "line 1 (header)",
                 "announces 0 components and 2147483648 wires"},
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
                 "symbol index -1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Stands in for real font metrics so that results don't depend on installed fonts: \"abc\" at 10
// points gives {3, 10}.
TextSize MeasureByLength(const std::string&, int points, const std::string& text) {
  return {static_cast<std::int32_t>(text.size()), points};
}

// Every symbol the page's components show, parsed and oriented as a layout would: a cut
// symbol line may fail, but only with a FormatError.
void LaySymbols(const PageText& page) {
  for (const PlacedComponent& component : page.Components) {
    SymbolDescription symbol;
    // at() throws std::out_of_range for an index with no symbol line, and a negative index becomes
    // a huge one in the cast. Neither this function nor its caller catches that type, so a bad
    // index that ReadPageText let through fails the test.
    symbol.FillRecordList(page.SymbolLines.at(static_cast<std::size_t>(component.SymbolIndex)));
    try {
      symbol.ParseDescription(10);
      PixelRect bounds;
      OrientSymbol(symbol, component.Orientation, bounds, 10, MeasureByLength);
    } catch (const FormatError& error) {
      EXPECT_FALSE(error.Place().empty());
    }
  }
}

// A page text cut at any byte, as a damaged file may hold it, must read or fail with a clean
// FormatError; what reads names symbol lines that exist.
TEST(ReadPageText, EveryCutOfAPageTextReadsOrFailsCleanly) {
  std::string full;
  // Two-byte line ends let a cut fall between the carriage return and the line feed as well.
  for (const std::string& line : SmallPageLines())
    full += line + "\r\n";
  std::size_t read = 0;
  // The bounds include 0, an empty text, and full.size(), the uncut page.
  for (std::size_t cut = 0; cut <= full.size(); ++cut) {
    const std::vector<std::string> lines = SplitTextLines(std::string_view(full).substr(0, cut));
    try {
      PageText page = ReadPageText(lines);
      ++read;
      // The header and each component and wire take a line of their own, so a page that reads
      // can't hold more items than its lines allow. The full page needs 1 + 3 + 1 = 5 lines before
      // its symbol lines.
      EXPECT_LE(page.Components.size() + page.Wires.size() + 1, lines.size()) << "cut " << cut;
      LaySymbols(page);
    } catch (const FormatError& error) {
      EXPECT_FALSE(error.Place().empty()) << "cut " << cut;
    }
  }
  // Cuts inside the last symbol line still read: the components only need the line to exist.
  EXPECT_GT(read, kTextFirstSymbol.size());
}

}  // namespace
}  // namespace kalvaro
