/*
 * Checks how OrientSymbol mirrors and swaps the elements of a parsed symbol, and which bounds and
 * label boxes come out. Symbol builds a record text and parses it at a zoom, so the coordinates
 * are already pixels when orienting begins. OrientSymbol then changes the description in place and
 * updates the bounds passed to it, and the tests compare both with worked values. FakeMeasure
 * takes the place of real font metrics and remembers its arguments. At zoom 5 one description unit
 * is one pixel, at zoom 10 it is two.
 */
#include "model/symbols/symbol_orientation.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/text/errors.h"

namespace kalvaro {
namespace {

// A fixed measure keeps the label boxes independent of installed fonts.
struct FakeMeasure {
  // The arguments of the latest call, kept so that a test can check which font, size and text were
  // asked for.
  std::string font;
  int points = 0;
  std::string text;

  // The returned function writes through this, so the FakeMeasure must outlive it and stay at its
  // address.
  TextMeasure Function() {
    return [this](const std::string& fontName, int size, const std::string& label) {
      font = fontName;
      points = size;
      text = label;
      // Each byte is 6 wide and the height is twice the size, so the box of a short label is far
      // from square and a turned one shows.
      return TextSize{6 * static_cast<std::int32_t>(label.size()), 2 * size};
    };
  }
};

// Header "S,<count>,<width>,<height>", two filler records, then the element records.
SymbolDescription Symbol(std::int32_t width, std::int32_t height,
                         const std::vector<std::string>& elementRecords, std::int32_t zoom) {
  // An element takes two records, its properties and then its coordinates, so the count is half
  // the number of strings.
  std::string text = "S," + std::to_string(elementRecords.size() / 2) + "," +
                     std::to_string(width) + "," + std::to_string(height) + ";;";
  for (const std::string& record : elementRecords)
    text += ";" + record;
  SymbolDescription d;
  d.FillRecordList(text);
  // Parsing scales by zoom / 5: the record "0,5,10,15" becomes the corners (0, 10) and (20, 30) at
  // zoom 10.
  d.ParseDescription(zoom);
  return d;
}

// bounds is a copy that OrientSymbol updates and the caller gets back, while d itself is changed.
// The zoom is taken from d.DrawZoom, because the mirror lines must use the same scale as the
// parsed points.
PixelRect Orient(SymbolDescription& d, const Orientation& orientation, PixelRect bounds = {}) {
  FakeMeasure measure;
  OrientSymbol(d, orientation, bounds, d.DrawZoom, measure.Function());
  return bounds;
}

// The corners (0, 10) and (20, 30) mirror at y = 80 to (0, 70) and (20, 50). They then trade
// places, so that Corner1 still has the smaller y.
TEST(OrientSymbolTest, MirrorYTradesTheCornersOfARectangle) {
  SymbolDescription d = Symbol(60, 40, {"1,0,0,0,0", "0,5,10,15"}, 10);
  PixelRect bounds = Orient(d, {false, true, false});
  EXPECT_EQ(d.Elements[0].Corner1, (PixelPoint{20, 50}));
  EXPECT_EQ(d.Elements[0].Corner2, (PixelPoint{0, 70}));
  EXPECT_EQ(bounds, (PixelRect{0, 50, 20, 70}));
}

// One polygon point before and after orienting. width and height are the symbol's size afterwards,
// still in description units; in the rows only a swap exchanges them.
struct PointCase {
  const char* name;
  bool mirrorX, mirrorY, swapAxes;
  std::int32_t zoom;
  const char* point;    // description units
  PixelPoint expected;  // pixels
  std::int32_t width, height;
};

class TransformTest : public testing::TestWithParam<PointCase> {};

// The folding rows show that a mirrored coordinate is a distance from the mirror line: y 45 is 90
// pixels at zoom 10, and 80 - 90 becomes 10, not -10.
TEST_P(TransformTest, MovesPolygonPoint) {
  const PointCase& c = GetParam();
  SymbolDescription d = Symbol(60, 40, {"3,0,0,0,0,0", c.point}, c.zoom);
  Orient(d, {c.mirrorX, c.mirrorY, c.swapAxes});
  EXPECT_EQ(d.Elements[0].Points[0], c.expected);
  EXPECT_EQ(d.SymbolWidth, c.width);
  EXPECT_EQ(d.SymbolHeight, c.height);
}

// Width 60 and height 40 put the mirror lines at 120 and 80 pixels at zoom 10.
INSTANTIATE_TEST_SUITE_P(
    Flags, TransformTest,
    testing::Values(
        PointCase{"None", false, false, false, 10, "5,5", {10, 10}, 60, 40},
        PointCase{"MirrorY", false, true, false, 10, "5,5", {10, 70}, 60, 40},
        PointCase{"MirrorYFoldsBelowTheLine", false, true, false, 10, "5,45", {10, 10}, 60, 40},
        PointCase{"MirrorX", true, false, false, 10, "5,5", {110, 10}, 60, 40},
        PointCase{"MirrorXFoldsBeyondTheLine", true, false, false, 10, "65,5", {10, 10}, 60, 40},
        PointCase{"MirrorBoth", true, true, false, 5, "10,10", {50, 30}, 60, 40},
        PointCase{"Swap", false, false, true, 10, "5,10", {20, 10}, 40, 60},
        // Y, then X, then swap: (10, 5) -> (10, 35) -> (50, 35) -> (35, 50).
        PointCase{"AllInOrder", true, true, true, 5, "10,5", {35, 50}, 40, 60}),
    [](const auto& info) { return std::string(info.param.name); });

// One set of flags and the places where the arc's ends, kept in Points[1] and Points[2], must
// land.
struct ArcCase {
  const char* name;
  bool mirrorX, mirrorY, swapAxes;
  PixelPoint start, end;
};

class ArcEndsTest : public testing::TestWithParam<ArcCase> {};

// Mirroring reverses the sense of rotation, so the arc's ends trade places to keep the same
// piece of the ellipse.
TEST_P(ArcEndsTest, ExchangeAtEachTransformation) {
  const ArcCase& c = GetParam();
  // The arc runs from (20, 5) to (0, 5). MirrorY moves both ends to y = 40 - 5 = 35 and exchanges
  // them, so the start is (0, 35). Two mirrors exchange them twice, which leaves the start at its
  // own mirrored place, x = 60 - 20 = 40.
  SymbolDescription d = Symbol(60, 40, {"4,0,0,0,0", "0,0,20,10,20,5,0,5"}, 5);
  Orient(d, {c.mirrorX, c.mirrorY, c.swapAxes});
  EXPECT_EQ(d.Elements[0].Points[1], c.start);
  EXPECT_EQ(d.Elements[0].Points[2], c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ArcEndsTest,
    testing::Values(ArcCase{"MirrorY", false, true, false, {0, 35}, {20, 35}},
                    ArcCase{"MirrorX", true, false, false, {60, 5}, {40, 5}},
                    ArcCase{"Swap", false, false, true, {5, 0}, {5, 20}},
                    ArcCase{"MirrorBothSwapsTwice", true, true, false, {40, 35}, {60, 35}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoundsCase {
  const char* name;
  std::vector<std::string> records;
  PixelRect given;
  PixelRect expected;
};

class BoundsTest : public testing::TestWithParam<BoundsCase> {};

// Element 0 replaces the given rectangle if its kind has an extent, and later elements can only
// widen the result. If element 0 is a text, a label, an unknown kind or a polyline without points,
// the given rectangle stays and grows with the rest, which is why 101 turns up in those rows.
TEST_P(BoundsTest, StartAtElementZeroAndGrow) {
  const BoundsCase& c = GetParam();
  SymbolDescription d = Symbol(60, 40, c.records, 5);
  EXPECT_EQ(Orient(d, Orientation(), c.given), c.expected);
}

// Lies away from the coordinates in the records, so a kept rectangle can be told from a replaced
// one.
const PixelRect kGiven{100, 100, 101, 101};

// A pin counts with the first point of its record only: pin B at 30,10,40,10 pushes the right side
// to 30, not 40. The sixth field of a polyline is the index of its last point, so 2 means three
// points and -1 means none.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BoundsTest,
    testing::Values(
        BoundsCase{"RectangleReplacesGiven", {"1,0,0,0,0", "20,10,0,0"}, kGiven, {0, 0, 20, 10}},
        BoundsCase{"ArcUsesItsBox", {"4,0,0,0,0", "0,0,20,10,99,99,99,99"}, kGiven, {0, 0, 20, 10}},
        BoundsCase{"TextKeepsGiven",
                   {"5,0,0,8,0,Arial,T,0,0,0", "0,0,0,0", "1,0,0,0,0", "0,0,10,10"},
                   kGiven,
                   {0, 0, 101, 101}},
        BoundsCase{"PinLabelKeepsGiven",
                   {"9,Q,Arial,8,400,0,0,0,0", "0,0,5,0", "1,0,0,0,0", "0,0,10,10"},
                   kGiven,
                   {0, 0, 101, 101}},
        BoundsCase{"UnknownKindKeepsGiven",
                   {"8,0,0,0,0", "0,0,0,0", "1,0,0,0,0", "0,0,10,10"},
                   kGiven,
                   {0, 0, 101, 101}},
        BoundsCase{"PinTakesOuterEndOnly",
                   {"1,0,0,0,0", "10,0,20,20", "7,A,1,0,0,0,0,0,0,0", "0,10,5,10",
                    "7,B,2,1,0,0,0,0,0,0", "30,10,40,10"},
                   kGiven,
                   {0, 0, 30, 20}},
        BoundsCase{
            "PinStartsAtItsOuterEnd", {"7,A,1,0,0,0,0,0,0,0", "3,4,50,50"}, kGiven, {3, 4, 3, 4}},
        BoundsCase{
            "PolylineStartsAtPointZero", {"6,0,0,0,0,2", "5,5,9,1,7,12"}, kGiven, {5, 1, 9, 12}},
        BoundsCase{"PolylineWithoutPointsKeepsGiven",
                   {"6,0,0,0,0,-1", "0,0", "1,0,0,0,0", "0,0,10,10"},
                   kGiven,
                   {0, 0, 101, 101}},
        BoundsCase{"LaterElementsOnlyGrow",
                   {"1,0,0,0,0", "0,0,10,10", "2,0,0,0,0", "5,5,30,8"},
                   kGiven,
                   {0, 0, 30, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first point of the guide places the label and the second gives the direction, so only a
// level or upright guide yields a box.
struct LabelCase {
  const char* name;
  std::int32_t zoom;
  const char* guide;  // description units
  PixelPoint corner1, corner2;
};

class LabelBoxTest : public testing::TestWithParam<LabelCase> {};

// The box is centred on the point across the direction. For Right it spans 20 - 16 = 4 to 36 in y
// and starts at x = 20 + 5 = 25. For Down the text runs along y, so the box is 32 wide and 12
// high.
TEST_P(LabelBoxTest, SitsBesideTheFirstPoint) {
  const LabelCase& c = GetParam();
  SymbolDescription d = Symbol(60, 40, {"9,AB,Arial,8,400,0,0,0,0", c.guide}, c.zoom);
  // Marker corners unlike those of the placed boxes, so the rows without a usable direction can
  // prove that nothing was written.
  d.Elements[0].Corner1 = {-1, -2};
  d.Elements[0].Corner2 = {-3, -4};
  FakeMeasure measure;
  PixelRect bounds;
  OrientSymbol(d, {}, bounds, c.zoom, measure.Function());
  EXPECT_EQ(d.Elements[0].Corner1, c.corner1);
  EXPECT_EQ(d.Elements[0].Corner2, c.corner2);
  // A label leaves the bounds alone, even when it is the only element.
  EXPECT_EQ(bounds, PixelRect{});
}

// At zoom 10 "AB" in 16 points measures 12 by 32 and stands 5 pixels off the point (20, 20).
INSTANTIATE_TEST_SUITE_P(
    Directions, LabelBoxTest,
    testing::Values(LabelCase{"Right", 10, "10,10,15,10", {25, 4}, {37, 36}},
                    LabelCase{"Left", 10, "10,10,5,10", {3, 4}, {15, 36}},
                    LabelCase{"Down", 10, "10,10,10,15", {4, 25}, {36, 37}},
                    LabelCase{"Up", 10, "10,10,10,5", {4, 3}, {36, 15}},
                    // Zoom 7: 16 points again, 4 pixels off (14, 14).
                    LabelCase{"RightAtOddZoom", 7, "10,10,15,10", {18, -2}, {30, 30}},
                    LabelCase{"SlantedKeepsCorners", 10, "10,10,15,15", {-1, -2}, {-3, -4}},
                    LabelCase{"SinglePointKeepsCorners", 10, "10,10,10,10", {-1, -2}, {-3, -4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OrientSymbolTest, MirrorLineRoundsTheHeightUpToWholeSteps) {
  // Height 42 is 9 steps of 5, so the line lies at 90 pixels at zoom 10, not at 84.
  SymbolDescription d = Symbol(60, 42, {"3,0,0,0,0,0", "0,0"}, 10);
  Orient(d, {false, true, false});
  // A point at y = 0 lands on the mirror line itself, so the result shows where the line is.
  EXPECT_EQ(d.Elements[0].Points[0], (PixelPoint{0, 90}));
}

TEST(OrientSymbolTest, MeasuresLabelWithItsFontAndZoomedSize) {
  SymbolDescription d = Symbol(60, 40, {"9,CLK,Courier New,9,400,0,0,0,0", "0,0,5,0"}, 12);
  FakeMeasure measure;
  PixelRect bounds;
  OrientSymbol(d, {}, bounds, 12, measure.Function());
  EXPECT_EQ(measure.font, "Courier New");
  EXPECT_EQ(measure.points, 27);  // Ceil(12 / 5) * 9
  EXPECT_EQ(measure.text, "CLK");
}

TEST(OrientSymbolTest, UnknownKindIsLeftAlone) {
  SymbolDescription d = Symbol(60, 40, {"1,0,0,0,0", "0,0,10,10", "0,0,0,0,0", "1,2,3,4"}, 5);
  // Set after parsing, so the check does not depend on what the parser stores for kind 0.
  d.Elements[1].Corner1 = {7, 8};
  Orient(d, {true, true, true});
  EXPECT_EQ(d.Elements[1].Corner1, (PixelPoint{7, 8}));
}

struct OverflowCase {
  const char* name;
  std::int32_t height;
  std::int32_t zoom;
  std::vector<std::string> records;
  bool mirrorY;
};

class OrientOverflowTest : public testing::TestWithParam<OverflowCase> {};

TEST_P(OrientOverflowTest, IsAFormatError) {
  const OverflowCase& c = GetParam();
  // Built outside EXPECT_THROW, so an error while parsing fails the test: the FormatError must
  // come from orienting.
  SymbolDescription d = Symbol(60, c.height, c.records, c.zoom);
  EXPECT_THROW(Orient(d, Orientation{false, c.mirrorY, false}), FormatError);
}

// Each row passes 2147483647 at another step. The mirror line is 400000000 steps of 60 pixels, the
// folded coordinate is 2000000000 + 2000000000, and the label size is Ceil(10 / 5) * 2000000000,
// which needs no mirror to overflow.
INSTANTIATE_TEST_SUITE_P(
    Sizes, OrientOverflowTest,
    testing::Values(
        OverflowCase{"MirrorLine", 2000000000, 60, {"1,0,0,0,0", "0,0,1,1"}, true},
        OverflowCase{"FoldedCoordinate", 2000000000, 5, {"1,0,0,0,0", "0,-2000000000,0,0"}, true},
        OverflowCase{"LabelSize", 40, 10, {"9,A,Arial,2000000000,0,0,0,0,0", "0,0,5,0"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
