/*
 * Exercises the parser that turns a symbol's stored text into elements to draw. FillRecordList
 * cuts the text at semicolons; ParseDescription then takes name, element count and size from
 * record 0, passes over records 1 and 2, and reads a pair of records per element: attributes, then
 * coordinates scaled by the zoom. The first attribute field picks the kind, and the view classes
 * give the generic slots their names. Filling must come before parsing, and both write into the
 * same object, so several tests look at what a reused or half-parsed one still holds.
 */
#include "model/symbols/symbol_description.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/text/errors.h"

namespace kalvaro {
namespace {

// Records joined with ";", the way descriptions are stored.
std::string Join(std::initializer_list<std::string_view> records) {
  std::string text;
  bool first = true;
  for (std::string_view record : records) {
    // The flag, not a test for empty text, decides on the separator, so an empty first record
    // still gets its semicolon and later records keep their numbers: "" and "a" give ";a".
    if (!first) text += ';';
    text += record;
    first = false;
  }
  return text;
}

// A description of one element after a header announcing one element and two filler records.
std::string OneElement(std::string_view attributes, std::string_view coordinates) {
  // The element's attributes land in record 3 and its coordinates in record 4, the numbers the
  // error cases expect. In general element n uses records 3 + 2n and 4 + 2n.
  return Join({"Sym,1,40,30", "601,1,", "0,0", attributes, coordinates});
}

SymbolDescription Parsed(std::string_view text, std::int32_t zoom) {
  SymbolDescription d;
  d.FillRecordList(text);
  d.ParseDescription(zoom);
  return d;
}

struct RecordListCase {
  const char* name;
  const char* text;
  std::vector<std::string> records;
};

class FillRecordListTest : public testing::TestWithParam<RecordListCase> {};

TEST_P(FillRecordListTest, CutsAtEverySemicolon) {
  SymbolDescription d;
  d.Records = {"old", "old", "old", "old", "old", "old"};
  d.FillRecordList(GetParam().text);
  EXPECT_EQ(d.Records, GetParam().records);
}

// A text with n semicolons gives n + 1 records, empty ones included: ";;" gives three, and empty
// text gives one. Dropping an empty record would shift the numbers of those behind it.
INSTANTIATE_TEST_SUITE_P(Texts, FillRecordListTest,
                         testing::Values(RecordListCase{"Empty", "", {""}},
                                         RecordListCase{"NoSemicolon", "a,b", {"a,b"}},
                                         RecordListCase{"TwoRecords", "a;b", {"a", "b"}},
                                         RecordListCase{"TrailingSemicolon", "a;", {"a", ""}},
                                         RecordListCase{"OnlySemicolons", ";;", {"", "", ""}},
                                         RecordListCase{"EmptyInside", "1,2;;3", {"1,2", "", "3"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two semicolons supply empty filler records, which makes three records, enough for zero
// elements. Width and height stay as written: 40 remains 40 at zoom 7, unlike element coordinates.
TEST(ParseDescriptionTest, HeaderOnlyGivesNoElements) {
  SymbolDescription d = Parsed("Gate,0,40,30;;", 7);
  EXPECT_EQ(d.SymbolName, "Gate");
  EXPECT_EQ(d.SymbolWidth, 40);
  EXPECT_EQ(d.SymbolHeight, 30);
  EXPECT_EQ(d.DrawZoom, 7);
  EXPECT_TRUE(d.Elements.empty());
}

// Minus one is the lowest count accepted, and here the header alone is enough, without the two
// filler records.
TEST(ParseDescriptionTest, CountMinusOneGivesNoEntries) {
  SymbolDescription d = Parsed("Empty,-1,10,20", 5);
  EXPECT_TRUE(d.Elements.empty());
  EXPECT_EQ(d.SymbolHeight, 20);
}

// Zoom 5 is the one-to-one scale, so a coordinate c becomes c * 7 / 5 rounded up: 2 gives 2.8 and
// then 3, 3 gives 4.2 and then 5, 10 gives exactly 14. The fifth coordinate is surplus and
// ignored.
TEST(ParseDescriptionTest, RectangleAtZoomSeven) {
  SymbolDescription d = Parsed(OneElement("1,255,0,1,0,0", "2,3,10,10,0"), 7);
  ASSERT_EQ(d.Elements.size(), 1u);
  const SymbolElement& e = d.Elements[0];
  EXPECT_EQ(e.Kind, ElementKind::Rectangle);
  EXPECT_EQ(e.Corner1, (PixelPoint{3, 5}));
  EXPECT_EQ(e.Corner2, (PixelPoint{14, 14}));
  EXPECT_EQ(e.Slots.Value1, 255);
  EXPECT_EQ(e.Slots.Value2, 0);
  EXPECT_EQ(e.Slots.Value3, 1);
  EXPECT_EQ(e.Slots.Value4, 0);
  // Drawn from its corners: its one point is the origin.
  EXPECT_EQ(e.Points, std::vector<PixelPoint>{PixelPoint{}});
}

struct ScaleCase {
  const char* name;
  const char* coordinate;
  std::int32_t zoom;
  std::int32_t pixels;
};

class ScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleTest, RoundsTowardPositiveInfinity) {
  const ScaleCase& c = GetParam();
  std::string coordinates = std::string(c.coordinate) + ",0,0,0";
  SymbolDescription d = Parsed(OneElement("2,0,0,0,0", coordinates), c.zoom);
  EXPECT_EQ(d.Elements[0].Kind, ElementKind::Ellipse);
  EXPECT_EQ(d.Elements[0].Corner1.X, c.pixels);
}

// Rounding is upward, not away from zero: -3 at zoom 7 is -4.2 and gives -4. Zoom 10 doubles, so
// 1073741823 gives 2147483646, while 1073741824 would pass the 32-bit limit, as an error case
// below shows. On the negative side -1073741824 lands exactly on the smallest value.
INSTANTIATE_TEST_SUITE_P(
    Coordinates, ScaleTest,
    testing::Values(ScaleCase{"OneToOneAtFive", "17", 5, 17}, ScaleCase{"UpAtSeven", "2", 7, 3},
                    ScaleCase{"NegativeTowardZero", "-3", 7, -4},
                    ScaleCase{"NegativeExact", "-5", 10, -10}, ScaleCase{"Signed", "+4", 10, 8},
                    ScaleCase{"LargestThatFits", "1073741823", 10, 2147483646},
                    ScaleCase{"SmallestThatFits", "-1073741824", 10, -2147483647 - 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextSizeCase {
  std::int32_t zoom;
  std::int32_t size;
};

class TextSizeTest : public testing::TestWithParam<TextSizeCase> {};

// A text's point size is multiplied by zoom / 5 after that factor is rounded up to a whole number,
// unlike coordinates, which round after multiplying. With size 8, zooms 11 and 12 both give 3 * 8
// = 24, and zoom 1 still gives 8.
TEST_P(TextSizeTest, GrowsInWholeZoomSteps) {
  SymbolDescription d =
      Parsed(OneElement("5,255,65280,8,3,Arial,Hello,1,0,1", "1,2,30,4"), GetParam().zoom);
  const SymbolElement& e = d.Elements[0];
  EXPECT_EQ(e.Kind, ElementKind::Text);
  EXPECT_EQ(e.Slots.Value3, GetParam().size);
  EXPECT_EQ(e.Slots.Value1, 255);
  EXPECT_EQ(e.Slots.Value2, 65280);
  EXPECT_EQ(e.Slots.Value4, 3);
  EXPECT_EQ(e.Texts, (std::vector<std::string>{"Arial", "Hello"}));
  EXPECT_TRUE(e.Slots.Flag1);
  EXPECT_FALSE(e.Slots.Flag2);
  EXPECT_TRUE(e.Slots.Flag3);
}

INSTANTIATE_TEST_SUITE_P(Zooms, TextSizeTest,
                         testing::Values(TextSizeCase{12, 24}, TextSizeCase{5, 8},
                                         TextSizeCase{10, 16}, TextSizeCase{1, 8},
                                         TextSizeCase{11, 24}));

struct FlagCase {
  const char* name;
  const char* written;
  bool asTextFlag;
  bool asPinFlag;
};

class FlagSpellingTest : public testing::TestWithParam<FlagCase> {};

// A text's flag is true only when written exactly as 1, so 01, -1 and True are false there. Pins
// and pin labels convert instead: a nonzero number or True is true, and FALSE is understood in
// capitals too.
TEST_P(FlagSpellingTest, TextsCompareWithOnePinsConvert) {
  const FlagCase& c = GetParam();
  std::string textAttributes = std::string("5,0,0,8,0,Arial,T,") + c.written + ",0,0";
  EXPECT_EQ(Parsed(OneElement(textAttributes, "0,0,0,0"), 5).Elements[0].Slots.Flag1, c.asTextFlag);

  std::string pinAttributes = std::string("7,A,1,0,1,") + c.written + ",0,0,0,0";
  EXPECT_EQ(Parsed(OneElement(pinAttributes, "0,0,5,0"), 5).Elements[0].Slots.Flag1, c.asPinFlag);

  std::string labelAttributes = std::string("9,A,Arial,8,400,0,") + c.written + ",0,0";
  EXPECT_EQ(Parsed(OneElement(labelAttributes, "0,0,5,0"), 5).Elements[0].Slots.Flag1, c.asPinFlag);
}

INSTANTIATE_TEST_SUITE_P(Spellings, FlagSpellingTest,
                         testing::Values(FlagCase{"One", "1", true, true},
                                         FlagCase{"Zero", "0", false, false},
                                         FlagCase{"LeadingZero", "01", false, true},
                                         FlagCase{"MinusOne", "-1", false, true},
                                         FlagCase{"TrueWord", "True", false, true},
                                         FlagCase{"UpperFalse", "FALSE", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PinCase {
  const char* name;
  const char* type;
  std::int32_t value1;
  std::int32_t value2;
};

class PinTest : public testing::TestWithParam<PinCase> {};

TEST_P(PinTest, BusTypesReadTheirIndexRange) {
  const PinCase& c = GetParam();
  // A stale range in the entry shows whether the parse wrote these fields.
  SymbolDescription d;
  // The parse resizes the list to one element as well, so this entry survives and keeps the slots
  // that the parse does not write.
  d.Elements.resize(1);
  d.Elements[0].Slots.Value1 = -7;
  d.Elements[0].Slots.Value2 = -8;
  d.FillRecordList(OneElement(std::string("7,CLK,12,") + c.type + ",1,0,1,1,0,1,3,0", "0,2,4,2"));
  d.ParseDescription(10);
  const SymbolElement& e = d.Elements[0];
  EXPECT_EQ(e.Kind, ElementKind::Pin);
  EXPECT_EQ(e.Texts, (std::vector<std::string>{"CLK", "12"}));
  EXPECT_EQ(e.Slots.Value4, 1);
  EXPECT_FALSE(e.Slots.Flag1);
  EXPECT_TRUE(e.Slots.Flag2);
  EXPECT_TRUE(e.Slots.Flag3);
  EXPECT_FALSE(e.Slots.Flag4);
  EXPECT_TRUE(e.Slots.Flag5);
  EXPECT_EQ(e.Slots.Value1, c.value1);
  EXPECT_EQ(e.Slots.Value2, c.value2);
  EXPECT_EQ(e.Points, (std::vector<PixelPoint>{{0, 4}, {8, 4}}));
}

// Types 4, 5 and 6 read 3 and 0 from the record; types 1 and 2 leave -7 and -8 in place although
// the same two fields are present. Value1 and Value2 of a pin therefore hold a bus range only for
// bus types.
INSTANTIATE_TEST_SUITE_P(Types, PinTest,
                         testing::Values(PinCase{"Output", "1", -7, -8},
                                         PinCase{"Bidirectional", "2", -7, -8},
                                         PinCase{"InputBus", "4", 3, 0},
                                         PinCase{"BidirectionalBus", "6", 3, 0},
                                         PinCase{"OutputBus", "5", 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The label's text is Texts[0] and its font Texts[1], the reverse of a text element, which puts
// the font first. The flags are converted as for pins, so True works for the last one.
TEST(ParseDescriptionTest, PinLabelReadsTextFontAndStyle) {
  SymbolDescription d = Parsed(OneElement("9,Q,Arial,8,700,255,1,0,True", "10,0,12,0"), 10);
  const SymbolElement& e = d.Elements[0];
  EXPECT_EQ(e.Kind, ElementKind::PinLabel);
  EXPECT_EQ(e.Texts, (std::vector<std::string>{"Q", "Arial"}));
  EXPECT_EQ(e.Slots.Value3, 8);  // sized when drawn, not here
  EXPECT_EQ(e.Slots.Value4, 700);
  EXPECT_EQ(e.Slots.Value1, 255);
  EXPECT_TRUE(e.Slots.Flag1);
  EXPECT_FALSE(e.Slots.Flag2);
  EXPECT_TRUE(e.Slots.Flag3);
  EXPECT_EQ(e.Points, (std::vector<PixelPoint>{{20, 0}, {24, 0}}));
}

// The format's columns under the names the drawing reads them by.
TEST(NamedFieldsTest, ShapeStyle) {
  SymbolDescription d = Parsed(OneElement("2,255,65280,3,4", "0,0,5,5"), 5);
  const ShapeView shape(d.Elements[0]);
  EXPECT_EQ(shape.FillColor(), 255);
  EXPECT_EQ(shape.LineColor(), 65280);
  EXPECT_EQ(shape.FillStyle(), 3);
  EXPECT_EQ(shape.LineStyle(), 4);
}

// PointSize returns the size already scaled by the parse: 8 at zoom 12 is 24. A pin label's
// PointSize, tested below, still returns the written 8 at zoom 10.
TEST(NamedFieldsTest, Text) {
  SymbolDescription d = Parsed(OneElement("5,255,65280,8,3,Arial,Hello,1,0,1", "1,2,30,4"), 12);
  const TextView text(d.Elements[0]);
  EXPECT_EQ(text.PictureColor(), 255);
  EXPECT_EQ(text.SheetColor(), 65280);
  EXPECT_EQ(text.PointSize(), 24);
  EXPECT_EQ(text.FontName(), "Arial");
  EXPECT_EQ(text.Text(), "Hello");
}

TEST(NamedFieldsTest, Pin) {
  SymbolDescription d = Parsed(OneElement("7,CLK,12,5,1,1,0,1,0,1,3,9", "0,2,4,2"), 5);
  const PinView pin(d.Elements[0]);
  EXPECT_EQ(pin.Name(), "CLK");
  EXPECT_EQ(pin.Number(), "12");
  EXPECT_EQ(pin.Type(), 5);
  EXPECT_TRUE(pin.IsPort());
  EXPECT_TRUE(pin.InversionCircle());
  EXPECT_FALSE(pin.ClockWedge());
  EXPECT_TRUE(pin.ShowsName());
  EXPECT_FALSE(pin.ShowsNumber());
  EXPECT_TRUE(pin.NameBar());
  EXPECT_EQ(pin.FirstBusIndex(), 3);
  EXPECT_EQ(pin.LastBusIndex(), 9);
}

TEST(NamedFieldsTest, PinLabel) {
  SymbolDescription d = Parsed(OneElement("9,Q,Courier,8,700,255,1,0,True", "10,0,12,0"), 10);
  const PinLabelView label(d.Elements[0]);
  EXPECT_EQ(label.Text(), "Q");
  EXPECT_EQ(label.FontName(), "Courier");
  EXPECT_EQ(label.PointSize(), 8);
  EXPECT_EQ(label.Weight(), 700);
  EXPECT_EQ(label.Color(), 255);
  EXPECT_TRUE(label.Italic());
  EXPECT_FALSE(label.Underline());
  EXPECT_TRUE(label.StrikeOut());
}

// The eight coordinates are two box corners and two end points. The ends sit in Points[1] and
// Points[2], not from index 0 on. At zoom 10 the end 20,5 becomes 40,10.
TEST(ParseDescriptionTest, ArcReadsBoxAndBothEnds) {
  SymbolDescription d = Parsed(OneElement("4,1,2,3,4", "0,0,20,10,20,5,0,5"), 10);
  const SymbolElement& e = d.Elements[0];
  EXPECT_EQ(e.Kind, ElementKind::Arc);
  ASSERT_EQ(e.Points.size(), 3u);
  EXPECT_EQ(e.Corner1, (PixelPoint{0, 0}));
  EXPECT_EQ(e.Corner2, (PixelPoint{40, 20}));
  EXPECT_EQ(e.Points[1], (PixelPoint{40, 10}));
  EXPECT_EQ(e.Points[2], (PixelPoint{0, 10}));
  EXPECT_EQ(e.Slots.Value2, 2);
}

struct PolylineCase {
  const char* name;
  const char* attributes;
  ElementKind kind;
  std::vector<PixelPoint> points;
};

class PolylineTest : public testing::TestWithParam<PolylineCase> {};

// Field 5 holds the index of the last point, not a count: 3 gives four points, 1 gives two and -1
// none. Coordinates beyond that index, such as 99,99, are ignored.
TEST_P(PolylineTest, ReadsPointsUpToLastPoint) {
  const PolylineCase& c = GetParam();
  SymbolDescription d = Parsed(OneElement(c.attributes, "1,2,3,4,5,6,7,8,99,99"), 5);
  const SymbolElement& e = d.Elements[0];
  EXPECT_EQ(e.Kind, c.kind);
  EXPECT_EQ(e.Points, c.points);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, PolylineTest,
    testing::Values(PolylineCase{"PolylineOfFour",
                                 "6,0,0,0,0,3",
                                 ElementKind::Polyline,
                                 {{1, 2}, {3, 4}, {5, 6}, {7, 8}}},
                    PolylineCase{
                        "PolygonOfTwo", "3,0,0,0,0,1", ElementKind::Polygon, {{1, 2}, {3, 4}}},
                    PolylineCase{"NoPoints", "6,0,0,0,0,-1", ElementKind::Polyline, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The highest last index accepted is 399. Point k is written as 2k, 2k + 1, so point 399 is 798,
// 799, and the closing 800 is a spare field.
TEST(ParseDescriptionTest, PolygonMayUseAllFourHundredPoints) {
  std::string coordinates;
  for (int k = 0; k < 800; ++k)
    coordinates += std::to_string(k) + ",";
  coordinates += "800";
  SymbolDescription d = Parsed(OneElement("3,0,0,0,0,399", coordinates), 5);
  ASSERT_EQ(d.Elements[0].Points.size(), 400u);
  EXPECT_EQ(d.Elements[0].Points[399], (PixelPoint{798, 799}));
}

TEST(ParseDescriptionTest, IgnoresFillerRecordsAndRecordsAfterTheLastElement) {
  SymbolDescription d = Parsed(Join({"S,1,10,10,15,20,45,5", "anything at all", "x,y", "1,0,0,0,0",
                                     "0,0,5,5", "garbage", "zz"}),
                               5);
  EXPECT_EQ(d.Elements.size(), 1u);
  EXPECT_EQ(d.Elements[0].Corner2, (PixelPoint{5, 5}));
}

TEST(ParseDescriptionTest, UnknownTypeCodeDrawsNothingAndSpoilsNothing) {
  // An unknown code still uses up its pair of records and its place in the list, so the ellipse is
  // element 2 and indices stay in step with the header's count. Its fields are not converted, or
  // "numbers" would throw.
  SymbolDescription d = Parsed(Join({"S,3,10,10", "", "", "1,0,0,0,0", "0,0,5,5", "8,what,ever",
                                     "not,numbers", "2,9,0,0,0", "1,1,4,4"}),
                               5);
  EXPECT_EQ(d.Elements[0].Kind, ElementKind::Rectangle);
  EXPECT_EQ(d.Elements[1].Kind, ElementKind::None);
  EXPECT_EQ(d.Elements[2].Kind, ElementKind::Ellipse);
  EXPECT_EQ(d.Elements[2].Slots.Value1, 9);
  EXPECT_EQ(d.Elements[2].Corner2, (PixelPoint{4, 4}));
}

TEST(ParseDescriptionTest, ShortRecordTakesThePreviousRecordsFields) {
  // The second rectangle's coordinate record stops after its first corner.
  SymbolDescription d =
      Parsed(Join({"S,2,10,10", "", "", "1,0,0,0,0", "1,2,3,4", "1,0,0,0,0", "7,8"}), 5);
  // Missing coordinates come from the previous coordinate record, not from the attribute record in
  // between: corner 2 is 3, 4 from "1,2,3,4", whereas the attributes would have given 0, 0.
  EXPECT_EQ(d.Elements[1].Corner1, (PixelPoint{7, 8}));
  EXPECT_EQ(d.Elements[1].Corner2, (PixelPoint{3, 4}));
}

// The short record accepted above as a second element must fail as a first one, even though this
// object has just parsed a full record. The fields carried over belong to one parse, not to the
// object.
TEST(ParseDescriptionTest, CarryOverDoesNotReachTheNextParse) {
  SymbolDescription d;
  d.FillRecordList(OneElement("1,0,0,0,0", "1,2,3,4"));
  d.ParseDescription(5);
  d.FillRecordList(OneElement("1,0,0,0,0", "7,8"));
  EXPECT_THROW(d.ParseDescription(5), FormatError);
}

// Entry 0 is reused when a text gives way to a rectangle, and the rectangle writes no texts, so
// Arial and Hi stay behind. Readers must go by Kind before using a slot or a text.
TEST(ParseDescriptionTest, ReparseResizesAndKeepsWhatTheKindDoesNotSet) {
  SymbolDescription d;
  d.FillRecordList(
      Join({"S,2,10,10", "", "", "5,0,0,8,0,Arial,Hi,0,0,0", "0,0,0,0", "1,0,0,0,0", "9,9,9,9"}));
  d.ParseDescription(5);
  d.FillRecordList(OneElement("1,0,0,0,0", "1,1,2,2"));
  d.ParseDescription(5);
  // The list shrinks to the elements announced.
  ASSERT_EQ(d.Elements.size(), 1u);
  EXPECT_EQ(d.Elements[0].Kind, ElementKind::Rectangle);
  EXPECT_EQ(d.Elements[0].Texts, (std::vector<std::string>{"Arial", "Hi"}));
}

// The list already has the announced size when an element fails, so it holds two entries although
// the second stopped at "three". After an exception the list's size does not tell how many
// elements were read.
TEST(ParseDescriptionTest, FailureLeavesHeaderAndEarlierElementsWritten) {
  SymbolDescription d;
  d.FillRecordList(
      Join({"Half,2,44,33", "", "", "1,0,0,0,0", "1,2,3,4", "1,0,0,0,0", "1,2,three,4"}));
  EXPECT_THROW(d.ParseDescription(5), FormatError);
  EXPECT_EQ(d.SymbolName, "Half");
  EXPECT_EQ(d.Elements.size(), 2u);
  EXPECT_EQ(d.SymbolWidth, 44);
  EXPECT_EQ(d.Elements[0].Corner2, (PixelPoint{3, 4}));
}

struct ErrorCase {
  const char* name;
  std::string text;
  std::int32_t zoom;
  const char* place;
  const char* problem;  // a part of the problem text
};

class ParseErrorTest : public testing::TestWithParam<ErrorCase> {};

// The place must match exactly, the problem only in part. Record, element and field numbers count
// from 0, so field 0 of an attribute record is the type code. An exception of another type is not
// caught here and fails the test.
TEST_P(ParseErrorTest, NamesRecordFieldAndText) {
  const ErrorCase& c = GetParam();
  SymbolDescription d;
  d.FillRecordList(c.text);
  try {
    d.ParseDescription(c.zoom);
    FAIL() << "parsed without an error";
  } catch (const FormatError& e) {
    EXPECT_EQ(e.Place(), c.place);
    EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.Problem();
    EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos);
  }
}

// Too few records is reported at the header's count: S,2 needs 3 + 2 * 2 = 7 records and has 5.
// For the count 2147483647 that sum would not fit in 32 bits. A last point index out of range is
// reported as such, although the coordinates are also too few. Point size 1000000000 at zoom 60 is
// multiplied by 12, which overflows.
INSTANTIATE_TEST_SUITE_P(
    Faults, ParseErrorTest,
    testing::Values(
        ErrorCase{"LettersInAttribute",
                  Join({"S,2,10,10", "", "", "1,0,0,0,0", "0,0,1,1", "1,0,0,x1,0", "0,0,1,1"}), 5,
                  "record 5 (attributes of element 1), field 3", "\"x1\" is not an integer"},
        ErrorCase{"LettersInCoordinate", OneElement("1,0,0,0,0", "0,0,1,y"), 5,
                  "record 4 (coordinates of element 0), field 3", "\"y\" is not an integer"},
        ErrorCase{"EmptyLastField", OneElement("1,0,0,0,", "0,0,1,1"), 5,
                  "record 3 (attributes of element 0), field 4", "\"\" is not an integer"},
        ErrorCase{"FreshTableBeyondRecord", OneElement("1,0,0,0,0", "0,0"), 5,
                  "record 4 (coordinates of element 0), field 2", "is not an integer"},
        ErrorCase{"LettersInTypeCode", OneElement("rect,0,0,0,0", "0,0,1,1"), 5,
                  "record 3 (attributes of element 0), field 0", "\"rect\""},
        ErrorCase{"LettersInCount", "S,many,10,10;;", 5, "record 0 (header), field 1",
                  "\"many\" is not an integer"},
        ErrorCase{"LettersInWidth", "S,0,wide,10;;", 5, "record 0 (header), field 2", "\"wide\""},
        ErrorCase{"CountBelowMinusOne", "S,-2,10,10;;", 5, "record 0 (header), field 1",
                  "element count -2 is below -1"},
        ErrorCase{"FewerRecordsThanCount", Join({"S,2,10,10", "", "", "1,0,0,0,0", "0,0,1,1"}), 5,
                  "record 0 (header), field 1",
                  "the description announces 2 elements but holds only 5 records"},
        ErrorCase{"AbsurdCount", "S,2147483647,10,10;;", 5, "record 0 (header), field 1",
                  "announces 2147483647 elements but holds only 3 records"},
        ErrorCase{"CountBeyondInteger", "S,99999999999,10,10;;", 5, "record 0 (header), field 1",
                  "is not an integer"},
        ErrorCase{"LastPointTooLarge", OneElement("6,0,0,0,0,400", "0,0"), 5,
                  "record 3 (attributes of element 0), field 5",
                  "last point index 400 is outside -1 to 399"},
        ErrorCase{"LastPointAbsurd", OneElement("3,0,0,0,0,2000000000", "0,0"), 5,
                  "record 3 (attributes of element 0), field 5", "outside -1 to 399"},
        ErrorCase{"LastPointBelowMinusOne", OneElement("3,0,0,0,0,-2", "0,0"), 5,
                  "record 3 (attributes of element 0), field 5", "outside -1 to 399"},
        ErrorCase{"ScaledCoordinateOverflows", OneElement("1,0,0,0,0", "0,0,1073741824,1"), 10,
                  "record 4 (coordinates of element 0), field 2",
                  "coordinate 1073741824 at zoom 10 is out of range"},
        ErrorCase{"TextSizeOverflows", OneElement("5,0,0,1000000000,0,A,T,0,0,0", "0,0,0,0"), 60,
                  "record 3 (attributes of element 0), field 3",
                  "point size 1000000000 at zoom 60 is out of range"},
        ErrorCase{"PinFlagWord", OneElement("7,A,1,0,0,0,yes,0,0,0", "0,0,1,1"), 5,
                  "record 3 (attributes of element 0), field 6",
                  "\"yes\" is neither a number nor True or False"},
        ErrorCase{"PinLabelFlagEmpty", OneElement("9,A,Arial,8,400,0,0,0,", "0,0,1,1"), 5,
                  "record 3 (attributes of element 0), field 8", "\"\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a fill there is no record 0 at all, unlike a fill with empty text, which leaves one
// empty record. Reading the header must not assume that a record exists.
TEST(ParseDescriptionTest, NoRecordsAtAllIsAFormatError) {
  SymbolDescription d;
  EXPECT_THROW(d.ParseDescription(5), FormatError);
}

// Any prefix of a good description must parse or fail with a clean FormatError; what parses
// holds the two records of every element it lists.
TEST(ParseDescriptionTest, EveryCutOfADescriptionParsesOrFailsCleanly) {
  // Seven elements need 3 + 2 * 7 = 17 records, exactly what this text holds, so only cuts that
  // reach the last record can parse. A cut after "2,2,30" does, taking the missing fourth
  // coordinate, 20, from the previous coordinate record.
  const std::string full =
      Join({"Full,7,60,40,15,20,45,5,115,200,0,0,0", "601,1,", "0,0", "1,16777215,0,0,0",
            "0,0,60,40", "2,255,0,1,2", "5,5,15,15", "4,0,128,0,0", "20,0,40,20,40,10,20,10",
            "6,0,0,0,0,2", "0,0,10,10,20,0", "7,IN,1,4,1,0,1,1,1,0,0,7", "-10,20,0,20",
            "9,IN,Arial,8,400,0,False,0,0", "0,20,5,20", "5,0,0,8,0,Arial,Name,1,0,0", "2,2,30,6"});
  std::size_t parsed = 0;
  for (std::size_t cut = 0; cut <= full.size(); ++cut) {
    SymbolDescription d;
    d.FillRecordList(std::string_view(full).substr(0, cut));
    try {
      d.ParseDescription(7);
      ++parsed;
      // Two records per element, plus the header and the two filler records.
      EXPECT_GE(d.Records.size(), 2 * d.Elements.size() + 3) << "cut " << cut;
    } catch (const FormatError& e) {
      EXPECT_FALSE(e.Place().empty()) << "cut " << cut;
    }
  }
  // Without this the test would also pass if every cut threw, leaving the record count above
  // unchecked.
  EXPECT_GT(parsed, 0u);
}

}  // namespace
}  // namespace kalvaro
