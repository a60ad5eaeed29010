/*
 * Pins down how a symbol description becomes a header and a list of drawing elements.
 * FillRecordList cuts the text at semicolons, then ParseDescription reads the comma-separated
 * fields of those records at a given zoom, so the two must be called in that order. Record 0 is
 * the header, records 1 and 2 are ignored, and from record 3 on an attribute record and a
 * coordinate record alternate. The tests cover the field layout of the element kinds, scaling,
 * reuse of one TDescription for several parses, and the place and wording of a FormatError.
 */
#include "model/description.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/errors.h"

namespace kalvaro {
namespace {

// Records joined with ";", the way descriptions are stored.
std::string Join(std::initializer_list<std::string_view> records) {
  std::string text;
  bool first = true;
  for (std::string_view record : records) {
    // A flag is used and not text.empty(), because an empty first record still needs its
    // separator: {"", "a"} must give ";a".
    if (!first) text += ';';
    text += record;
    first = false;
  }
  return text;
}

// A description of one element after a header announcing one element and two filler records.
std::string OneElement(std::string_view attributes, std::string_view coordinates) {
  // Gives five records, so element 0 has its attributes in record 3 and its coordinates in record
  // 4. The error cases below name those numbers.
  return Join({"Sym,1,40,30", "601,1,", "0,0", attributes, coordinates});
}

// Starts from a new TDescription, so nothing from an earlier parse can show in the result. Tests
// about reuse build their own object instead.
TDescription Parsed(std::string_view text, std::int32_t zoom) {
  TDescription d;
  d.FillRecordList(text);
  d.ParseDescription(zoom);
  return d;
}

struct TRecordListCase {
  const char* name;
  const char* text;
  std::vector<std::string> records;
};

class FillRecordListTest : public testing::TestWithParam<TRecordListCase> {};

// A text with n semicolons gives n + 1 records: empty ones count, and the empty text gives one
// empty record.
TEST_P(FillRecordListTest, CutsAtEverySemicolon) {
  TDescription d;
  // Six old records are more than the cases produce, so appending to the list or overwriting just
  // its start would show.
  d.Records = {"old", "old", "old", "old", "old", "old"};
  d.FillRecordList(GetParam().text);
  EXPECT_EQ(d.Records, GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(Texts, FillRecordListTest,
                         testing::Values(TRecordListCase{"Empty", "", {""}},
                                         TRecordListCase{"NoSemicolon", "a,b", {"a,b"}},
                                         TRecordListCase{"TwoRecords", "a;b", {"a", "b"}},
                                         TRecordListCase{"TrailingSemicolon", "a;", {"a", ""}},
                                         TRecordListCase{"OnlySemicolons", ";;", {"", "", ""}},
                                         TRecordListCase{
                                             "EmptyInside", "1,2;;3", {"1,2", "", "3"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The element list holds one entry more than the count, so a count of 0 still gives one entry that
// no record fills.
TEST(ParseDescriptionTest, HeaderOnlyGivesOneUnfilledEntry) {
  TDescription d = Parsed("Gate,0,40,30;;", 7);
  EXPECT_EQ(d.SymbolName, "Gate");
  EXPECT_EQ(d.PartCount, 0);
  EXPECT_EQ(d.SymbolWidth, 40);
  EXPECT_EQ(d.SymbolHeight, 30);
  EXPECT_EQ(d.DrawZoom, 7);
  EXPECT_EQ(d.Elements.size(), 1u);
}

// The lowest count accepted. The list size is count + 1 = 0, and the header alone is enough: the
// two filler records are absent here.
TEST(ParseDescriptionTest, CountMinusOneGivesNoEntries) {
  TDescription d = Parsed("Empty,-1,10,20", 5);
  EXPECT_EQ(d.PartCount, -1);
  EXPECT_TRUE(d.Elements.empty());
  EXPECT_EQ(d.SymbolHeight, 20);
}

// A coordinate becomes c * zoom / 5, rounded up: at zoom 7, 2 gives 2.8 and so 3, 3 gives 4.2 and
// so 5, and 10 gives exactly 14. Points holds both corners although LastPoint is 0, so for this
// kind the list size is not LastPoint + 1. The surplus last field of both records is ignored.
TEST(ParseDescriptionTest, RectangleAtZoomSeven) {
  TDescription d = Parsed(OneElement("1,255,0,1,0,0", "2,3,10,10,0"), 7);
  ASSERT_EQ(d.Elements.size(), 2u);
  const TDscription_Part& e = d.Elements[0];
  EXPECT_EQ(e.Kind, ekRectangle);
  EXPECT_EQ(e.Corner1, (TPoint{3, 5}));
  EXPECT_EQ(e.Corner2, (TPoint{14, 14}));
  EXPECT_EQ(e.Value1, 255);
  EXPECT_EQ(e.Value2, 0);
  EXPECT_EQ(e.Value3, 1);
  EXPECT_EQ(e.Value4, 0);
  EXPECT_EQ(e.LastPoint, 0);
  EXPECT_EQ(e.Points.size(), 2u);
}

// One coordinate as written, the zoom to parse it at and the pixel value expected.
struct TScaleCase {
  const char* name;
  const char* coordinate;
  std::int32_t zoom;
  std::int32_t pixels;
};

class ScaleTest : public testing::TestWithParam<TScaleCase> {};

// Rounding up moves negative values toward zero: -3 at zoom 7 is -4.2 and gives -4, where rounding
// away from zero would give -5.
TEST_P(ScaleTest, RoundsTowardPositiveInfinity) {
  const TScaleCase& c = GetParam();
  std::string coordinates = std::string(c.coordinate) + ",0,0,0";
  TDescription d = Parsed(OneElement("2,0,0,0,0", coordinates), c.zoom);
  EXPECT_EQ(d.Elements[0].Kind, ekEllipse);
  EXPECT_EQ(d.Elements[0].Corner1.X, c.pixels);
}

// Zoom 5 is one to one and zoom 10 doubles. The two largest magnitudes therefore land at the ends
// of the 32-bit range: 1073741823 gives 2147483646 and -1073741824 gives -2147483648. The latter
// is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(
    Coordinates, ScaleTest,
    testing::Values(TScaleCase{"OneToOneAtFive", "17", 5, 17}, TScaleCase{"UpAtSeven", "2", 7, 3},
                    TScaleCase{"NegativeTowardZero", "-3", 7, -4},
                    TScaleCase{"NegativeExact", "-5", 10, -10}, TScaleCase{"Signed", "+4", 10, 8},
                    TScaleCase{"LargestThatFits", "1073741823", 10, 2147483646},
                    TScaleCase{"SmallestThatFits", "-1073741824", 10, -2147483647 - 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct TTextSizeCase {
  std::int32_t zoom;
  std::int32_t size;
};

class TextSizeTest : public testing::TestWithParam<TTextSizeCase> {};

// Text size is multiplied by zoom / 5 after that quotient is rounded up, unlike coordinates, where
// the product is rounded. Size 8 at zoom 12 is 8 * 3 = 24, while the coordinate rule would give
// 20. At zoom 1 the factor is still 1, so the text does not shrink below its written size.
TEST_P(TextSizeTest, GrowsInWholeZoomSteps) {
  TDescription d =
      Parsed(OneElement("5,255,65280,8,3,Arial,Hello,1,0,1", "1,2,30,4"), GetParam().zoom);
  const TDscription_Part& e = d.Elements[0];
  EXPECT_EQ(e.Kind, ekText);
  EXPECT_EQ(e.Value3, GetParam().size);
  EXPECT_EQ(e.Value1, 255);
  EXPECT_EQ(e.Value2, 65280);
  EXPECT_EQ(e.Value4, 3);
  EXPECT_EQ(e.Texts, (std::vector<std::string>{"Arial", "Hello"}));
  EXPECT_TRUE(e.Flag1);
  EXPECT_FALSE(e.Flag2);
  EXPECT_TRUE(e.Flag3);
}

INSTANTIATE_TEST_SUITE_P(Zooms, TextSizeTest,
                         testing::Values(TTextSizeCase{12, 24}, TTextSizeCase{5, 8},
                                         TTextSizeCase{10, 16}, TTextSizeCase{1, 8},
                                         TTextSizeCase{11, 24}));

// One spelling of a flag with the two readings expected of it, as a text element's flag and as a
// pin's or pin label's.
struct TFlagCase {
  const char* name;
  const char* written;
  bool asTextFlag;
  bool asPinFlag;
};

class FlagSpellingTest : public testing::TestWithParam<TFlagCase> {};

// Text elements treat just the exact spelling "1" as true. Pins and pin labels convert the field
// instead: a nonzero number or the word True is true, so "01" and "-1" are false for a text and
// true for a pin. Sharing one flag reader between the kinds would break this.
TEST_P(FlagSpellingTest, TextsCompareWithOnePinsConvert) {
  const TFlagCase& c = GetParam();
  std::string textAttributes = std::string("5,0,0,8,0,Arial,T,") + c.written + ",0,0";
  EXPECT_EQ(Parsed(OneElement(textAttributes, "0,0,0,0"), 5).Elements[0].Flag1, c.asTextFlag);

  // The first flag sits at a different field in each kind: field 7 for a text, 5 for a pin and 6
  // for a pin label, counted from 0.
  std::string pinAttributes = std::string("7,A,1,0,1,") + c.written + ",0,0,0,0";
  EXPECT_EQ(Parsed(OneElement(pinAttributes, "0,0,5,0"), 5).Elements[0].Flag1, c.asPinFlag);

  std::string labelAttributes = std::string("9,A,Arial,8,400,0,") + c.written + ",0,0";
  EXPECT_EQ(Parsed(OneElement(labelAttributes, "0,0,5,0"), 5).Elements[0].Flag1, c.asPinFlag);
}

INSTANTIATE_TEST_SUITE_P(Spellings, FlagSpellingTest,
                         testing::Values(TFlagCase{"One", "1", true, true},
                                         TFlagCase{"Zero", "0", false, false},
                                         TFlagCase{"LeadingZero", "01", false, true},
                                         TFlagCase{"MinusOne", "-1", false, true},
                                         TFlagCase{"TrueWord", "True", false, true},
                                         TFlagCase{"UpperFalse", "FALSE", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pin type as written, and the two values expected afterwards; -7 and -8 mean that the parse
// left the old ones alone.
struct TPinCase {
  const char* name;
  const char* type;
  std::int32_t value1;
  std::int32_t value2;
};

class PinTest : public testing::TestWithParam<TPinCase> {};

// Types 4, 5 and 6 take Value1 and Value2 from fields 10 and 11, here 3 and 0. For types 1 and 2
// the same fields are present but not stored.
TEST_P(PinTest, BusTypesReadTheirIndexRange) {
  const TPinCase& c = GetParam();
  // A stale range in the entry shows whether the parse wrote these fields.
  TDescription d;
  // The parse reuses entries that already exist, so these values survive unless the pin code
  // writes them. The count of 1 later grows the list to two entries.
  d.Elements.resize(1);
  d.Elements[0].Value1 = -7;
  d.Elements[0].Value2 = -8;
  d.FillRecordList(OneElement(std::string("7,CLK,12,") + c.type + ",1,0,1,1,0,1,3,0", "0,2,4,2"));
  d.ParseDescription(10);
  const TDscription_Part& e = d.Elements[0];
  EXPECT_EQ(e.Kind, ekPin);
  EXPECT_EQ(e.Texts, (std::vector<std::string>{"CLK", "12"}));
  EXPECT_EQ(e.Value4, 1);
  EXPECT_FALSE(e.Flag1);
  EXPECT_TRUE(e.Flag2);
  EXPECT_TRUE(e.Flag3);
  EXPECT_FALSE(e.Flag4);
  EXPECT_TRUE(e.Flag5);
  EXPECT_EQ(e.Value1, c.value1);
  EXPECT_EQ(e.Value2, c.value2);
  EXPECT_EQ(e.LastPoint, 1);
  // Zoom 10 doubles the written points (0,2) and (4,2).
  EXPECT_EQ(e.Points, (std::vector<TPoint>{{0, 4}, {8, 4}}));
}

INSTANTIATE_TEST_SUITE_P(Types, PinTest,
                         testing::Values(TPinCase{"Output", "1", -7, -8},
                                         TPinCase{"Bidirectional", "2", -7, -8},
                                         TPinCase{"InputBus", "4", 3, 0},
                                         TPinCase{"BidirectionalBus", "6", 3, 0},
                                         TPinCase{"OutputBus", "5", 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseDescriptionTest, PinLabelReadsTextFontAndStyle) {
  TDescription d = Parsed(OneElement("9,Q,Arial,8,700,255,1,0,True", "10,0,12,0"), 10);
  const TDscription_Part& e = d.Elements[0];
  EXPECT_EQ(e.Kind, ekPinLabel);
  EXPECT_EQ(e.Texts, (std::vector<std::string>{"Q", "Arial"}));
  // At zoom 10 an ekText element of size 8 would get 16.
  EXPECT_EQ(e.Value3, 8);  // sized when drawn, not here
  EXPECT_EQ(e.Value4, 700);
  EXPECT_EQ(e.Value1, 255);
  EXPECT_TRUE(e.Flag1);
  EXPECT_FALSE(e.Flag2);
  EXPECT_TRUE(e.Flag3);
  EXPECT_EQ(e.Points, (std::vector<TPoint>{{20, 0}, {24, 0}}));
}

// An arc has no point count in its attributes, yet LastPoint becomes 2. The first four coordinates
// give the box corners and the next four the two ends, doubled at zoom 10: (20,5) becomes (40,10)
// in Points[1] and (0,5) becomes (0,10) in Points[2].
TEST(ParseDescriptionTest, ArcReadsBoxAndBothEnds) {
  TDescription d = Parsed(OneElement("4,1,2,3,4", "0,0,20,10,20,5,0,5"), 10);
  const TDscription_Part& e = d.Elements[0];
  EXPECT_EQ(e.Kind, ekArc);
  EXPECT_EQ(e.LastPoint, 2);
  ASSERT_EQ(e.Points.size(), 3u);
  EXPECT_EQ(e.Corner1, (TPoint{0, 0}));
  EXPECT_EQ(e.Corner2, (TPoint{40, 20}));
  EXPECT_EQ(e.Points[1], (TPoint{40, 10}));
  EXPECT_EQ(e.Points[2], (TPoint{0, 10}));
  EXPECT_EQ(e.Value2, 2);
}

// Polyline and polygon share one layout, with the last point's index in attribute field 5. The
// points listed are the ones to be read.
struct TPolylineCase {
  const char* name;
  const char* attributes;
  std::uint8_t kind;
  std::vector<TPoint> points;
};

class PolylineTest : public testing::TestWithParam<TPolylineCase> {};

TEST_P(PolylineTest, ReadsPointsUpToLastPoint) {
  const TPolylineCase& c = GetParam();
  // Five pairs are on offer and the longest case reads four, so the closing 99,99 must not turn up
  // in Points.
  TDescription d = Parsed(OneElement(c.attributes, "1,2,3,4,5,6,7,8,99,99"), 5);
  const TDscription_Part& e = d.Elements[0];
  EXPECT_EQ(e.Kind, c.kind);
  // The size is cast before the subtraction, so an empty list gives -1; in size_t, 0 - 1 would
  // wrap round.
  EXPECT_EQ(e.LastPoint, static_cast<std::int32_t>(c.points.size()) - 1);
  EXPECT_EQ(e.Points, c.points);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, PolylineTest,
    testing::Values(TPolylineCase{"PolylineOfFour",
                                  "6,0,0,0,0,3",
                                  ekPolyline,
                                  {{1, 2}, {3, 4}, {5, 6}, {7, 8}}},
                    TPolylineCase{"PolygonOfTwo", "3,0,0,0,0,1", ekPolygon, {{1, 2}, {3, 4}}},
                    TPolylineCase{"NoPoints", "6,0,0,0,0,-1", ekPolyline, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Index 399 is the highest one accepted, while LastPointTooLarge below covers 400. The record
// holds the numbers 0 to 800, of which 400 points use 0 to 799. Point 399 is therefore (798,799),
// and the last number is left over.
TEST(ParseDescriptionTest, PolygonMayUseAllFourHundredPoints) {
  std::string coordinates;
  for (int k = 0; k < 800; ++k)
    coordinates += std::to_string(k) + ",";
  coordinates += "800";
  TDescription d = Parsed(OneElement("3,0,0,0,0,399", coordinates), 5);
  ASSERT_EQ(d.Elements[0].Points.size(), 400u);
  EXPECT_EQ(d.Elements[0].Points[399], (TPoint{798, 799}));
}

// With one element the parse needs 3 + 2 * 1 = 5 records. The two after that may hold anything, as
// may records 1 and 2 and the header fields after the height.
TEST(ParseDescriptionTest, IgnoresFillerRecordsAndRecordsAfterTheLastElement) {
  TDescription d = Parsed(Join({"S,1,10,10,15,20,45,5", "anything at all", "x,y", "1,0,0,0,0",
                                "0,0,5,5", "garbage", "zz"}),
                          5);
  EXPECT_EQ(d.PartCount, 1);
  EXPECT_EQ(d.Elements[0].Corner2, (TPoint{5, 5}));
}

// An unknown type code still uses up its pair of records, without reading them as numbers. Were
// the pair not skipped, element 2 would not find its attributes in record 3 + 2 * 2 = 7.
TEST(ParseDescriptionTest, UnknownTypeCodeDrawsNothingAndSpoilsNothing) {
  TDescription d = Parsed(Join({"S,3,10,10", "", "", "1,0,0,0,0", "0,0,5,5", "8,what,ever",
                                "not,numbers", "2,9,0,0,0", "1,1,4,4"}),
                          5);
  EXPECT_EQ(d.Elements[0].Kind, ekRectangle);
  EXPECT_EQ(d.Elements[1].Kind, ekNone);
  EXPECT_EQ(d.Elements[2].Kind, ekEllipse);
  EXPECT_EQ(d.Elements[2].Value1, 9);
  EXPECT_EQ(d.Elements[2].Corner2, (TPoint{4, 4}));
}

// Attribute and coordinate fields carry over separately. The record just before "7,8" is an
// attribute record, whose fields 2 and 3 are 0 and 0, but the missing corner comes from the
// coordinate record before it and is (3,4).
TEST(ParseDescriptionTest, ShortRecordTakesThePreviousRecordsFields) {
  // The second rectangle's coordinate record stops after its first corner.
  TDescription d =
      Parsed(Join({"S,2,10,10", "", "", "1,0,0,0,0", "1,2,3,4", "1,0,0,0,0", "7,8"}), 5);
  EXPECT_EQ(d.Elements[1].Corner1, (TPoint{7, 8}));
  EXPECT_EQ(d.Elements[1].Corner2, (TPoint{3, 4}));
}

// The carried fields start empty in each parse, even on the same object. The second text lacks
// fields 2 and 3, and the 3 and 4 seen by the first parse must not fill them in.
TEST(ParseDescriptionTest, CarryOverDoesNotReachTheNextParse) {
  TDescription d;
  d.FillRecordList(OneElement("1,0,0,0,0", "1,2,3,4"));
  d.ParseDescription(5);
  d.FillRecordList(OneElement("1,0,0,0,0", "7,8"));
  EXPECT_THROW(d.ParseDescription(5), FormatError);
}

// Entries are overwritten in place, not cleared. The list shrinks from three entries to two, and a
// rectangle does not write Texts, so the strings of the former text element remain. Code that
// reads an element must go by its Kind.
TEST(ParseDescriptionTest, ReparseResizesAndKeepsWhatTheKindDoesNotSet) {
  TDescription d;
  d.FillRecordList(
      Join({"S,2,10,10", "", "", "5,0,0,8,0,Arial,Hi,0,0,0", "0,0,0,0", "1,0,0,0,0", "9,9,9,9"}));
  d.ParseDescription(5);
  d.FillRecordList(OneElement("1,0,0,0,0", "1,1,2,2"));
  d.ParseDescription(5);
  ASSERT_EQ(d.Elements.size(), 2u);
  EXPECT_EQ(d.Elements[0].Kind, ekRectangle);
  EXPECT_EQ(d.Elements[0].Texts, (std::vector<std::string>{"Arial", "Hi"}));
  // The spare entry after the last element is the old element 1, untouched.
  EXPECT_EQ(d.Elements[1].Corner2, (TPoint{9, 9}));
}

// A failed parse is not rolled back: the header and the elements before the bad one keep their new
// values. A caller that catches the error holds a partly updated object.
TEST(ParseDescriptionTest, FailureLeavesHeaderAndEarlierElementsWritten) {
  TDescription d;
  d.FillRecordList(
      Join({"Half,2,44,33", "", "", "1,0,0,0,0", "1,2,3,4", "1,0,0,0,0", "1,2,three,4"}));
  EXPECT_THROW(d.ParseDescription(5), FormatError);
  EXPECT_EQ(d.SymbolName, "Half");
  EXPECT_EQ(d.PartCount, 2);
  EXPECT_EQ(d.SymbolWidth, 44);
  EXPECT_EQ(d.Elements[0].Corner2, (TPoint{3, 4}));
}

// An input with the error expected from it. The place must match exactly, but the problem text
// just has to contain the given part.
struct TErrorCase {
  const char* name;
  std::string text;
  std::int32_t zoom;
  const char* place;
  const char* problem;  // a part of the problem text
};

class ParseErrorTest : public testing::TestWithParam<TErrorCase> {};

TEST_P(ParseErrorTest, NamesRecordFieldAndText) {
  const TErrorCase& c = GetParam();
  TDescription d;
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

// Records and fields count from 0, so element i has its attributes in record 3 + 2i and its
// coordinates in 4 + 2i: element 1 fails in record 5. A count of 2 needs 7 records, and 5 are too
// few. FreshTableBeyondRecord has no earlier coordinate record to carry fields from. The overflow
// cases lie just past the range or far beyond it: 1073741824 doubled is 2147483648, and size
// 1000000000 at zoom 60 is multiplied by 12.
INSTANTIATE_TEST_SUITE_P(
    Faults, ParseErrorTest,
    testing::Values(
        TErrorCase{"LettersInAttribute",
                   Join({"S,2,10,10", "", "", "1,0,0,0,0", "0,0,1,1", "1,0,0,x1,0", "0,0,1,1"}), 5,
                   "record 5 (attributes of element 1), field 3", "\"x1\" is not an integer"},
        TErrorCase{"LettersInCoordinate", OneElement("1,0,0,0,0", "0,0,1,y"), 5,
                   "record 4 (coordinates of element 0), field 3", "\"y\" is not an integer"},
        TErrorCase{"EmptyLastField", OneElement("1,0,0,0,", "0,0,1,1"), 5,
                   "record 3 (attributes of element 0), field 4", "\"\" is not an integer"},
        TErrorCase{"FreshTableBeyondRecord", OneElement("1,0,0,0,0", "0,0"), 5,
                   "record 4 (coordinates of element 0), field 2", "is not an integer"},
        TErrorCase{"LettersInTypeCode", OneElement("rect,0,0,0,0", "0,0,1,1"), 5,
                   "record 3 (attributes of element 0), field 0", "\"rect\""},
        TErrorCase{"LettersInCount", "S,many,10,10;;", 5, "record 0 (header), field 1",
                   "\"many\" is not an integer"},
        TErrorCase{"LettersInWidth", "S,0,wide,10;;", 5, "record 0 (header), field 2", "\"wide\""},
        TErrorCase{"CountBelowMinusOne", "S,-2,10,10;;", 5, "record 0 (header), field 1",
                   "element count -2 is below -1"},
        TErrorCase{"FewerRecordsThanCount", Join({"S,2,10,10", "", "", "1,0,0,0,0", "0,0,1,1"}), 5,
                   "record 0 (header), field 1",
                   "the description announces 2 elements but holds only 5 records"},
        TErrorCase{"AbsurdCount", "S,2147483647,10,10;;", 5, "record 0 (header), field 1",
                   "announces 2147483647 elements but holds only 3 records"},
        TErrorCase{"CountBeyondInteger", "S,99999999999,10,10;;", 5, "record 0 (header), field 1",
                   "is not an integer"},
        TErrorCase{"LastPointTooLarge", OneElement("6,0,0,0,0,400", "0,0"), 5,
                   "record 3 (attributes of element 0), field 5",
                   "last point index 400 is outside -1 to 399"},
        TErrorCase{"LastPointAbsurd", OneElement("3,0,0,0,0,2000000000", "0,0"), 5,
                   "record 3 (attributes of element 0), field 5", "outside -1 to 399"},
        TErrorCase{"LastPointBelowMinusOne", OneElement("3,0,0,0,0,-2", "0,0"), 5,
                   "record 3 (attributes of element 0), field 5", "outside -1 to 399"},
        TErrorCase{"ScaledCoordinateOverflows", OneElement("1,0,0,0,0", "0,0,1073741824,1"), 10,
                   "record 4 (coordinates of element 0), field 2",
                   "coordinate 1073741824 at zoom 10 is out of range"},
        TErrorCase{"TextSizeOverflows", OneElement("5,0,0,1000000000,0,A,T,0,0,0", "0,0,0,0"), 60,
                   "record 3 (attributes of element 0), field 3",
                   "point size 1000000000 at zoom 60 is out of range"},
        TErrorCase{"PinFlagWord", OneElement("7,A,1,0,0,0,yes,0,0,0", "0,0,1,1"), 5,
                   "record 3 (attributes of element 0), field 6",
                   "\"yes\" is neither a number nor True or False"},
        TErrorCase{"PinLabelFlagEmpty", OneElement("9,A,Arial,8,400,0,0,0,", "0,0,1,1"), 5,
                   "record 3 (attributes of element 0), field 8", "\"\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Records is empty here because FillRecordList was not called, whereas filling from an empty text
// leaves one empty record. The missing header must be reported, not read.
TEST(ParseDescriptionTest, NoRecordsAtAllIsAFormatError) {
  TDescription d;
  EXPECT_THROW(d.ParseDescription(5), FormatError);
}

// Any prefix of a good description must parse or fail with a clean FormatError; the element
// list always matches the count when it parses.
TEST(ParseDescriptionTest, EveryCutOfADescriptionParsesOrFailsCleanly) {
  // Seven elements, one of each kind but the polygon, in 3 + 2 * 7 = 17 records.
  const std::string full =
      Join({"Full,7,60,40,15,20,45,5,115,200,0,0,0", "601,1,", "0,0", "1,16777215,0,0,0",
            "0,0,60,40", "2,255,0,1,2", "5,5,15,15", "4,0,128,0,0", "20,0,40,20,40,10,20,10",
            "6,0,0,0,0,2", "0,0,10,10,20,0", "7,IN,1,4,1,0,1,1,1,0,0,7", "-10,20,0,20",
            "9,IN,Arial,8,400,0,False,0,0", "0,20,5,20", "5,0,0,8,0,Arial,Name,1,0,0", "2,2,30,6"});
  std::size_t parsed = 0;
  // Runs up to and including the full length, so the whole text is tried too. A cut inside the
  // last record may still parse, because missing coordinate fields are carried over from the
  // record of the element before.
  for (std::size_t cut = 0; cut <= full.size(); ++cut) {
    TDescription d;
    d.FillRecordList(std::string_view(full).substr(0, cut));
    try {
      d.ParseDescription(7);
      ++parsed;
      EXPECT_EQ(d.Elements.size(), static_cast<std::size_t>(d.PartCount + 1)) << "cut " << cut;
    } catch (const FormatError& e) {
      EXPECT_FALSE(e.Place().empty()) << "cut " << cut;
    }
  }
  // Without this the loop would also pass if each cut failed, and the size check above would not
  // have run.
  EXPECT_GT(parsed, 0u);
}

}  // namespace
}  // namespace kalvaro
