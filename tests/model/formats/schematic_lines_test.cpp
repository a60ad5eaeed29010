/*
 * Checks the parsers for the comma- and semicolon-separated lines of a schematic: placements,
 * orientations, value texts, whole components and wires. Most tests are tables: a row holds a text
 * with the result it must give, or with the exact place and problem of the FormatError it must
 * raise. ParseComponent is expected to give the same results and messages as the smaller parsers,
 * with its own field put in front of the place. Limits are tested on both sides, and at the end
 * valid lines are cut at each length to show that a partial line is refused.
 */
#include "model/formats/schematic_lines.h"

#include <gtest/gtest.h>

#include "support/row_names.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "model/text/errors.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

// Reads just the name of the row, so one function serves the row types of all suites here.
// GoogleTest needs these names to be unique within a suite and free of blanks and punctuation.
std::string RowName(const auto& info) {
  return info.param.name;
}

// A bad line must name the field at fault and quote or describe what it found there.
struct ErrorRow {
  const char* name;
  std::string text;
  // Compared as a whole, so rewording a place or a problem in a parser breaks the rows that quote
  // it.
  std::string place;
  std::string problem;
};

// Place and problem are checked separately, so a failure tells a wrong position from a wrong
// description. An exception of another type is not caught here and fails the test by itself.
template <class ParseFn>
void ExpectFormatError(const ErrorRow& row, ParseFn parse) {
  try {
    parse(row.text);
    ADD_FAILURE() << "no FormatError for \"" << row.text << "\"";
  } catch (const FormatError& error) {
    EXPECT_EQ(error.Place(), row.place);
    EXPECT_EQ(error.Problem(), row.problem);
  }
}

// Fixes the element type, so that {{0, 5}, {0, 10}} in a row reads as two points.
std::vector<UnitPoint> UnitPoints(std::initializer_list<UnitPoint> points) {
  return points;
}

std::vector<PixelPoint> PixelPoints(std::initializer_list<PixelPoint> points) {
  return points;
}

// --- placement and orientation ---

struct PlacementRow {
  const char* name;
  std::string text;
  // In the order of the text: x, y, corner y, corner x. The swap to x first is left to
  // ParseComponent.
  std::array<std::int32_t, 4> numbers;
};

class ParsePlacementTest : public ::testing::TestWithParam<PlacementRow> {};

TEST_P(ParsePlacementTest, ReadsFourNumbers) {
  EXPECT_EQ(ParsePlacement(GetParam().text), GetParam().numbers);
}

// An empty number followed by a comma counts as 0, so "1,,3,4" is valid. Numbers after the fourth
// are not looked at.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParsePlacementTest,
    ::testing::Values(PlacementRow{"InTextOrder", "10,20,30,40", {10, 20, 30, 40}},
                      PlacementRow{"Signed", "-5,+6,-7,8", {-5, 6, -7, 8}},
                      PlacementRow{"ExtraNumbersIgnored", "1,2,3,4,5,6,7,8", {1, 2, 3, 4}},
                      PlacementRow{"EmptyMiddleReadsAsZero", "1,,3,4", {1, 0, 3, 4}}),
    [](const auto& info) { return RowName(info); });

class ParsePlacementErrorTest : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(ParsePlacementErrorTest, NamesNumber) {
  ExpectFormatError(GetParam(), [](std::string_view text) { ParsePlacement(text); });
}

// An empty number at the end is an error, unlike one in the middle: "1,2,3," has nothing after its
// last comma, so number 4 stays empty and fails just as in "1,2,3". 2147483648 is one more than a
// 32-bit signed integer holds and is reported like any other text that is no integer.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParsePlacementErrorTest,
    ::testing::Values(
        ErrorRow{"Empty", "", "number 1 (x)", "\"\" is not an integer"},
        ErrorRow{"NotANumber", "1,y2,3,4", "number 2 (y)", "\"y2\" is not an integer"},
        ErrorRow{"MissingCornerX", "1,2,3", "number 4 (corner x)", "\"\" is not an integer"},
        ErrorRow{"TrailingComma", "1,2,3,", "number 4 (corner x)", "\"\" is not an integer"},
        ErrorRow{"Overflow", "1,2,2147483648,4", "number 3 (corner y)",
                 "\"2147483648\" is not an integer"}),
    [](const auto& info) { return RowName(info); });

struct OrientationRow {
  const char* name;
  std::string text;
  Orientation flags;
};

class ParseOrientationTest : public ::testing::TestWithParam<OrientationRow> {};

TEST_P(ParseOrientationTest, SetsFlagsOnExactOne) {
  EXPECT_EQ(ParseOrientation(GetParam().text), GetParam().flags);
}

// Flags have no error case. A flag that is missing or differs from "1" by even a zero or a blank
// is off, so "01,1 ,true" gives three flags that are off.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseOrientationTest,
    ::testing::Values(OrientationRow{"AllSet", "1,1,1", {true, true, true}},
                      OrientationRow{"Middle", "0,1,0", {false, true, false}},
                      OrientationRow{"OnlyExactOneCounts", "01,1 ,true", {false, false, false}},
                      OrientationRow{"OneField", "1", {true, false, false}},
                      OrientationRow{"Empty", "", {false, false, false}},
                      OrientationRow{"ExtraFieldsIgnored", "0,0,1,1,1,1,1", {false, false, true}}),
    [](const auto& info) { return RowName(info); });

// --- value texts ---

struct VarsRow {
  const char* name;
  std::string text;
  // The number of texts expected back, not the number written: a line that says -3 has 0 here.
  std::int32_t count;
  // This and the next two vectors run in parallel, one element per value text.
  std::vector<std::string> texts;
  std::vector<bool> shown;
  std::vector<UnitPoint> points;
};

class ParseVarsTest : public ::testing::TestWithParam<VarsRow> {};

// The texts are taken apart into one vector per member, so a failure shows which member went wrong
// across the whole line.
TEST_P(ParseVarsTest, ReadsAsManyTextsAsTheCountSays) {
  const VarsRow& row = GetParam();
  std::vector<ValueText> vars = ParseVars(row.text);
  EXPECT_EQ(vars.size(), static_cast<std::size_t>(row.count));
  std::vector<std::string> texts;
  std::vector<bool> shown;
  std::vector<UnitPoint> points;
  for (const ValueText& var : vars) {
    texts.push_back(var.Text);
    shown.push_back(var.Shown);
    points.push_back(var.Offset);
  }
  EXPECT_EQ(texts, row.texts);
  EXPECT_EQ(shown, row.shown);
  EXPECT_EQ(points, row.points);
}

// After the count come groups of four: shown, text, x, y. In the first row "2" is the count,
// "1,D=10,0,5" gives the shown text D=10 at (0, 5), and "0,U1,0,10" gives the hidden text U1 at
// (0, 10). The count decides how many groups are read, so a group beyond it is ignored.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseVarsTest,
    ::testing::Values(
        VarsRow{"TwoTexts",
                "2,1,D=10,0,5,0,U1,0,10",
                2,
                {"D=10", "U1"},
                {true, false},
                UnitPoints({{0, 5}, {0, 10}})},
        VarsRow{"None", "0", 0, {}, {}, {}},
        VarsRow{"NegativeCountIsZero", "-3,1,A,1,1", 0, {}, {}, {}},
        VarsRow{"ShownOnlyOnExactOne",
                "2,true,A,1,2,01,B,3,4",
                2,
                {"A", "B"},
                {false, false},
                UnitPoints({{1, 2}, {3, 4}})},
        // The splitter writes an empty field before a "," as "0".
        VarsRow{"EmptyTextReadsAsZero", "1,1,,-1,-2", 1, {"0"}, {true}, UnitPoints({{-1, -2}})},
        VarsRow{"ExtraGroupsIgnored", "1,1,A,1,2,1,B,3,4", 1, {"A"}, {true}, UnitPoints({{1, 2}})}),
    [](const auto& info) { return RowName(info); });

// The count and the number of groups are separate so that they can disagree. VarsText(2, 1) gives
// "2,1,T0,0,7", which promises two texts and holds one.
std::string VarsText(int count, int groups) {
  std::string text = std::to_string(count);
  for (int k = 0; k < groups; ++k)
    text += ",1,T" + std::to_string(k) + "," + std::to_string(k) + ",7";
  return text;
}

TEST(ParseVarsLimits, FullLineHoldsOneHundredTwentyFiveTexts) {
  // 125 groups of four and the count make 501 fields. The last text carries its own index in both
  // its name and its x, so a group read out of step would show.
  std::vector<ValueText> vars = ParseVars(VarsText(125, 125));
  ASSERT_EQ(vars.size(), 125u);
  EXPECT_EQ(vars[124].Text, "T124");
  EXPECT_EQ(vars[124].Offset, (UnitPoint{124, 7}));
}

class ParseVarsErrorTest : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(ParseVarsErrorTest, NamesField) {
  ExpectFormatError(GetParam(), [](std::string_view text) { ParseVars(text); });
}

// The limit has to be checked before the groups are read: "300" has no groups at all, and yet the
// count is blamed, not value text 1. A missing group is reported at its x, because the shown flag
// and the text before it accept an empty field. Value texts are numbered from 1, so 125 promised
// and 124 written fails at value text 125.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseVarsErrorTest,
    ::testing::Values(
        ErrorRow{"EmptyCount", "", "value text count", "\"\" is not an integer"},
        ErrorRow{"CountNotANumber", "two,1,A,1,1", "value text count", "\"two\" is not an integer"},
        ErrorRow{"CountAboveLimit", "300", "value text count",
                 "value text count 300 exceeds the 125 a line can hold"},
        ErrorRow{"CountJustAboveLimit", VarsText(126, 126), "value text count",
                 "value text count 126 exceeds the 125 a line can hold"},
        ErrorRow{"HugeCount", "2147483647", "value text count",
                 "value text count 2147483647 exceeds the 125 a line can hold"},
        ErrorRow{"MissingGroup", "2,1,A,1,2", "value text 2, x", "\"\" is not an integer"},
        ErrorRow{"MissingY", "1,1,A,5", "value text 1, y", "\"\" is not an integer"},
        ErrorRow{"BadX", "1,1,A,5z,1", "value text 1, x", "\"5z\" is not an integer"},
        ErrorRow{"LastGroupShort", VarsText(125, 124), "value text 125, x",
                 "\"\" is not an integer"}),
    [](const auto& info) { return RowName(info); });

// --- component lines ---

TEST(ParseComponentTest, ReadsEveryField) {
  // The fields are symbol index, kind code, placement, orientation and value texts, each ended by
  // ";".
  PlacedComponent c = ParseComponent("0;601;10,20,30,40;0,1,0;0;");
  EXPECT_EQ(c.SymbolIndex, 0);
  EXPECT_EQ(c.KindCode, 601);
  EXPECT_EQ(c.Position, (UnitPoint{10, 20}));
  // The corner is written y first.
  EXPECT_EQ(c.Extent, (UnitPoint{40, 30}));
  EXPECT_EQ(c.Orientation, (Orientation{false, true, false}));
  EXPECT_FALSE(c.TextsHidden);
  EXPECT_TRUE(c.Vars.empty());
}

TEST(ParseComponentTest, ReadsValueTextsAndIgnoresLaterFields) {
  // The corner 100,200 becomes the extent (200, 100). Fields after the value texts may hold
  // anything, as "junk" and "more" do here.
  PlacedComponent c = ParseComponent("3;-102;-5,7,100,200;1,1,1;1,1,R1,4,-4;junk;more;");
  EXPECT_EQ(c.SymbolIndex, 3);
  EXPECT_EQ(c.KindCode, -102);
  EXPECT_EQ(c.Position, (UnitPoint{-5, 7}));
  EXPECT_EQ(c.Extent, (UnitPoint{200, 100}));
  EXPECT_EQ(c.Orientation, (Orientation{true, true, true}));
  ASSERT_EQ(c.Vars.size(), 1u);
  EXPECT_EQ(c.Vars[0].Text, "R1");
  EXPECT_TRUE(c.Vars[0].Shown);
  EXPECT_EQ(c.Vars[0].Offset, (UnitPoint{4, -4}));
}

TEST(ParseComponentTest, EmptyKindFieldReadsAsZero) {
  // The kind field is empty but has its ";", which makes it 0. A line with no text at all has no
  // such separator and fails at field 0.
  EXPECT_EQ(ParseComponent("1;;1,2,3,4;0,0,0;0;").KindCode, 0);
}

class ParseComponentErrorTest : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(ParseComponentErrorTest, NamesField) {
  ExpectFormatError(GetParam(), [](std::string_view text) { ParseComponent(text); });
}

// Fields are counted from 0, while the numbers and value texts inside them are counted from 1. The
// inner place follows the field, so "number 4 (corner x)" becomes "field 2 (placement), number 4
// (corner x)". A field without its closing ";" reads as empty: in "0;1;1,2,3,4;0,0,0;0" the last 0
// is not taken as a count.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseComponentErrorTest,
    ::testing::Values(ErrorRow{"EmptyLine", "", "field 0 (symbol index)", "\"\" is not an integer"},
                      ErrorRow{"BadSymbolIndex", "x;1;1,2,3,4;0,0,0;0;", "field 0 (symbol index)",
                               "\"x\" is not an integer"},
                      ErrorRow{"BadKind", "0;AND;1,2,3,4;0,0,0;0;", "field 1 (kind code)",
                               "\"AND\" is not an integer"},
                      ErrorRow{"KindOverflow", "0;99999999999;1,2,3,4;0,0,0;0;",
                               "field 1 (kind code)", "\"99999999999\" is not an integer"},
                      ErrorRow{"ShortPlacement", "0;1;1,2,3;0,0,0;0;",
                               "field 2 (placement), number 4 (corner x)",
                               "\"\" is not an integer"},
                      ErrorRow{"NoValueTexts", "0;1;1,2,3,4;0,0,0;",
                               "field 4 (value texts), value text count", "\"\" is not an integer"},
                      ErrorRow{"ValueTextsNotEnded", "0;1;1,2,3,4;0,0,0;0",
                               "field 4 (value texts), value text count", "\"\" is not an integer"},
                      ErrorRow{"TooManyValueTexts", "0;1;1,2,3,4;0,0,0;300;",
                               "field 4 (value texts), value text count",
                               "value text count 300 exceeds the 125 a line can hold"},
                      ErrorRow{"BadValueTextY", "0;1;1,2,3,4;0,0,0;1,1,T,5,9z;",
                               "field 4 (value texts), value text 1, y",
                               "\"9z\" is not an integer"}),
    [](const auto& info) { return RowName(info); });

// The parser sees one line and can't know its number. Within puts the caller's text in front of
// the place and leaves the rest of the message as it was.
TEST(ParseComponentTest, CallerPutsLineInFront) {
  try {
    ParseComponent("0;1;1,2,x,4;0,0,0;0;");
    FAIL() << "no FormatError";
  } catch (const FormatError& error) {
    EXPECT_STREQ(error.Within("line 7").what(),
                 "line 7, field 2 (placement), number 3 (corner y): \"x\" is not an integer");
  }
}

// --- wire lines ---

struct WireRow {
  const char* name;
  std::string text;
  // The index of the last point as written in the line, one less than the number of points; -1
  // stands for a wire without points.
  std::int32_t last;
  bool bus;
  std::vector<PixelPoint> points;
};

class ParseWireTest : public ::testing::TestWithParam<WireRow> {};

TEST_P(ParseWireTest, ReadsPoints) {
  const WireRow& row = GetParam();
  Wire wire = ParseWire(row.text);
  // The addition comes before the cast, so -1 becomes 0 and not a huge unsigned number.
  EXPECT_EQ(wire.LinePoints.size(), static_cast<std::size_t>(row.last + 1));
  EXPECT_EQ(wire.IsBus, row.bus);
  EXPECT_EQ(wire.LinePoints, row.points);
}

// A point field without a comma gives just a new x and keeps the y of the point before: in
// "2;1;1,2;7;8,9;" the 7 becomes (7, 2). With a comma the y is read anew, so "5,," gives (5, 0). A
// thickness of "0" makes a bus, and other texts, even "00", make a plain wire.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseWireTest,
    ::testing::Values(
        WireRow{"Thick", "1;0;0,0;10,0;", 1, true, PixelPoints({{0, 0}, {10, 0}})},
        WireRow{"Plain", "1;1;0,0;10,0;", 1, false, PixelPoints({{0, 0}, {10, 0}})},
        WireRow{"AnyOtherTextIsPlain", "0;00;3,4;", 0, false, PixelPoints({{3, 4}})},
        // The splitter writes an empty field as "0", so an empty thickness is thick.
        WireRow{"EmptyThicknessIsThick", "0;;3,4;", 0, true, PixelPoints({{3, 4}})},
        WireRow{"NoPoints", "-1;1;", -1, false, {}},
        WireRow{"ExtraPointFieldsIgnored", "0;1;1,2;3,4;", 0, false, PixelPoints({{1, 2}})},
        WireRow{"ExtraCoordinatesIgnored", "0;1;1,2,3,4,5,6;", 0, false, PixelPoints({{1, 2}})},
        WireRow{"PointWithoutCommaKeepsLastY", "2;1;1,2;7;8,9;", 2, false,
                PixelPoints({{1, 2}, {7, 2}, {8, 9}})},
        WireRow{"EmptyYBeforeCommaReadsAsZero", "0;1;5,,;", 0, false, PixelPoints({{5, 0}})}),
    [](const auto& info) { return RowName(info); });

// The last index and the number of point fields are separate, so a line can hold more points than
// it announces. The y is the negated x, which makes swapped coordinates visible.
std::string WireText(int last, int pointFields) {
  std::string text = std::to_string(last) + ";1;";
  for (int k = 0; k < pointFields; ++k)
    text += std::to_string(k) + "," + std::to_string(-k) + ";";
  return text;
}

TEST(ParseWireLimits, FullLineHoldsEightyNinePoints) {
  // Last index 88 means 89 points. The text holds 95 point fields, and the six left over must be
  // ignored.
  Wire wire = ParseWire(WireText(88, 95));
  ASSERT_EQ(wire.LinePoints.size(), 89u);
  EXPECT_EQ(wire.LinePoints[88], (PixelPoint{88, -88}));
}

class ParseWireErrorTest : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(ParseWireErrorTest, NamesField) {
  ExpectFormatError(GetParam(), [](std::string_view text) { ParseWire(text); });
}

// Point n sits in field n + 1, as the first two fields are the index and the thickness. Keeping
// the last y needs an earlier point, so "0;1;5;" fails at the y of point 1. The row with last
// index 89 has 95 point fields, so no point is missing and the limit alone can refuse it.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseWireErrorTest,
    ::testing::Values(
        ErrorRow{"EmptyLine", "", "field 0 (last point index)", "\"\" is not an integer"},
        ErrorRow{"BadCount", "n;1;0,0;", "field 0 (last point index)", "\"n\" is not an integer"},
        ErrorRow{"CountBelowMinusOne", "-2;1;", "field 0 (last point index)",
                 "last point index -2 is below -1"},
        ErrorRow{"CountAboveLimit", WireText(89, 95), "field 0 (last point index)",
                 "last point index 89 exceeds the 88 a line can hold"},
        ErrorRow{"HugeCount", "2147483647;1;", "field 0 (last point index)",
                 "last point index 2147483647 exceeds the 88 a line can hold"},
        ErrorRow{"FirstPointWithoutComma", "0;1;5;", "field 2 (point 1), y",
                 "\"\" is not an integer"},
        ErrorRow{"MissingPoint", "2;1;0,0;1,1;", "field 4 (point 3), x", "\"\" is not an integer"},
        ErrorRow{"PointNotEnded", "1;1;0,0;1,1", "field 3 (point 2), x", "\"\" is not an integer"},
        ErrorRow{"BadX", "0;1;a,1;", "field 2 (point 1), x", "\"a\" is not an integer"},
        ErrorRow{"BadY", "1;1;0,0;1,1b;", "field 3 (point 2), y", "\"1b\" is not an integer"}),
    [](const auto& info) { return RowName(info); });

// --- damaged lines ---

// Every cut of a valid line loses at least its last ";", so only the whole line parses; the
// others must fail cleanly with a FormatError.
template <class ParseFn>
void ExpectEveryCutFailsCleanly(const std::string& line, ParseFn parse) {
  // The bound is inclusive: length 0 tries the empty line and the last round the whole one, which
  // proves that the line itself is valid.
  for (std::size_t length = 0; length <= line.size(); ++length) {
    std::string cut = line.substr(0, length);
    SCOPED_TRACE("cut \"" + cut + "\"");
    if (length == line.size()) {
      EXPECT_NO_THROW(parse(cut));
    } else {
      EXPECT_THROW(parse(cut), FormatError);
    }
  }
}

TEST(DamagedLines, ComponentCutAnywhere) {
  // The last cut drops one character, the closing ";", and so leaves the value texts field without
  // an end.
  ExpectEveryCutFailsCleanly("12;601;-10,20,30,40;1,0,1;2,1,D=10,0,5,0,U1,0,10;",
                             [](const std::string& text) { ParseComponent(text); });
}

TEST(DamagedLines, WireCutAnywhere) {
  // Cut to "2;0;0,0;10,-5;10,20" the line still shows all its digits, but point 3 has no ";" after
  // it and must count as missing.
  ExpectEveryCutFailsCleanly("2;0;0,0;10,-5;10,20;",
                             [](const std::string& text) { ParseWire(text); });
}

}  // namespace
}  // namespace kalvaro
