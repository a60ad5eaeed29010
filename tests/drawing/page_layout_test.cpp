#include "drawing/page_layout.h"
#include "drawing/element_painter.h"

#include <gtest/gtest.h>

#include "drawing/page_reader.h"
#include "model/text/errors.h"
#include "page_fixture.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::Measure;
using kalvaro::testing::PrintTo;
using kalvaro::testing::SmallPageLines;

Page SmallPage(std::int32_t zoom) {
  return ParsePage(SmallPageLines(), "small.mod", zoom, Measure());
}

struct LayoutRow {
  const char* name;
  std::int32_t zoom;
  PixelRect bounds0;  // the plain box at (12, 7)
  UnitPoint extent0;
  PixelRect bounds1;  // the box mirrored in X at (40, 20)
  std::vector<PixelPoint> wire;
};

class LayoutTest : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(LayoutTest, BoundsExtentsAndWires) {
  const LayoutRow& row = GetParam();
  Page page = SmallPage(row.zoom);
  const auto& components = page.Data.Components;
  ASSERT_EQ(components.size(), 3u);
  EXPECT_EQ(page.Zoom, row.zoom);
  EXPECT_EQ(components[0].Name, "BOX");
  EXPECT_EQ(components[0].Elements.size(), 2u);
  EXPECT_EQ(components[0].Bounds, row.bounds0);
  EXPECT_EQ(components[0].Extent, row.extent0);
  EXPECT_EQ(components[1].Bounds, row.bounds1);
  EXPECT_EQ(page.Data.Wires[0].LinePoints, row.wire);
}

// Origins are Ceil(v / 5) * zoom: (12, 7) lands on (3, 2) grid steps. Wire points at scale 4
// move to Ceil(v / 4) grid steps: 3 -> 1, 9 -> 3, 10 -> 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, LayoutTest,
    ::testing::Values(
        LayoutRow{"zoom5", 5, {15, 10, 35, 20}, {35, 20}, {40, 20, 60, 30}, {{5, 15}, {15, 15}}},
        LayoutRow{
            "zoom10", 10, {30, 20, 70, 40}, {35, 20}, {80, 40, 120, 60}, {{10, 30}, {30, 30}}},
        LayoutRow{
            "zoom15", 15, {45, 30, 105, 60}, {35, 20}, {120, 60, 180, 90}, {{15, 45}, {45, 45}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Layout, PinsAreOuterEndsInDescriptionUnits) {
  Page page = SmallPage(10);
  const std::vector<ComponentPin>& plain = page.Data.Components[0].Pins;
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].Element, 1);
  EXPECT_EQ(plain[0].Type, 0);
  EXPECT_FALSE(plain[0].State);
  EXPECT_EQ(plain[0].End, (UnitPoint{0, 5}));
  // Mirrored in X about the width of 20 units: the pin's outer end moves to the right side.
  ASSERT_EQ(page.Data.Components[1].Pins.size(), 1u);
  EXPECT_EQ(page.Data.Components[1].Pins[0].End, (UnitPoint{20, 5}));
  EXPECT_TRUE(page.Data.Components[2].Pins.empty());
}

// Three boxes, two of them in the same orientation, and a special part (-15) whose state
// writes its text into its symbol.
std::vector<std::string> SharingPageLines() {
  return {"4,3,-1,0,255,0,300,200,0,0,0,0,0,0,0,0,1",
          "0;5;12,7,0,0;0,0,0;0;",
          "0;5;40,20,0,0;0,0,0;0;",
          "0;5;70,20,0,0;1,0,0;0;",
          "1;-15;60,40,0,0;0,0,0;1,1,Hi,0,10;",
          testing::kBoxSymbol,
          testing::kTextFirstSymbol};
}

// Components of one symbol in one orientation share one laid-out copy of its elements; a
// write makes the writer's own copy, and copies of a component never share what it writes.
TEST(Layout, ComponentsShareTheirSymbolsElementsUntilOneWrites) {
  Page page = ParsePage(SharingPageLines(), "sharing.mod", 10, Measure());
  auto& c = page.Data.Components;
  EXPECT_EQ(&c[0].Elements.Get(), &c[1].Elements.Get()) << "same symbol and orientation";
  EXPECT_NE(&c[0].Elements.Get(), &c[2].Elements.Get()) << "mirrored";
  const std::vector<SymbolElement> before = c[1].Elements.Get();
  c[0].Elements.Own()[1].Points[0] = PixelPoint{99, 99};
  c[0].Elements.Own()[0].SecondColor() = 12345;
  EXPECT_EQ(c[1].Elements[1].Points, before[1].Points);
  EXPECT_EQ(c[1].Elements[0].SecondColor(), before[0].SecondColor());
  EXPECT_EQ(c[0].Elements[0].SecondColor(), 12345);

  const PlacedComponent copy = c[0];
  c[0].Elements.Own()[0].SecondColor() = 777;
  EXPECT_EQ(copy.Elements[0].SecondColor(), 12345) << "the copy keeps what it was given";

  PrepareElements(page, ViewSettings{});
  EXPECT_FALSE(c[3].Elements.IsShared()) << "the special part wrote its state";
  EXPECT_TRUE(c[1].Elements.IsShared()) << "plain parts keep sharing";
}

TEST(Layout, ZoomInThenOutReturnsWiresAndBounds) {
  Page page = SmallPage(10);
  const Page laid = page;
  std::int32_t zoom = 10;
  ZoomIn(page, zoom, Measure());
  EXPECT_EQ(zoom, 15);
  EXPECT_EQ(page.Data.Wires[0].LinePoints, std::vector<PixelPoint>({{15, 45}, {45, 45}}));
  ASSERT_TRUE(ZoomOut(page, zoom, Measure()));
  EXPECT_EQ(zoom, 10);
  EXPECT_EQ(page.Data.Wires[0].LinePoints, laid.Data.Wires[0].LinePoints);
  for (std::size_t i = 0; i < laid.Data.Components.size(); ++i) {
    // The text-first symbol too: its bounds start at the origin at every layout.
    EXPECT_EQ(page.Data.Components[i].Bounds, laid.Data.Components[i].Bounds) << i;
    EXPECT_EQ(page.Data.Components[i].Extent, laid.Data.Components[i].Extent) << i;
  }
}

TEST(Layout, ZoomOutStopsAtFive) {
  Page page = SmallPage(5);
  std::int32_t zoom = 5;
  EXPECT_FALSE(ZoomOut(page, zoom, Measure()));
  EXPECT_EQ(zoom, 5);
  EXPECT_EQ(page.Zoom, 5);
}

TEST(Layout, AFailedLayoutLeavesThePageAsItWas) {
  Page page = SmallPage(10);
  page.Data.SymbolLines[1] = "TXT,1,10,10;601,1;0,0;1,red,0,0,0;0,0,5,5;";
  const Page before = page;
  std::int32_t zoom = 10;
  try {
    ZoomIn(page, zoom, Measure());
    FAIL() << "no FormatError";
  } catch (const FormatError& error) {
    EXPECT_NE(std::string(error.what()).find("schematic text line 7 (symbol 1)"), std::string::npos)
        << error.what();
  }
  EXPECT_EQ(zoom, 10);
  EXPECT_EQ(page.Zoom, 10);
  EXPECT_EQ(page.Data.Wires[0].LinePoints, before.Data.Wires[0].LinePoints);
  EXPECT_EQ(page.Data.Components[0].Bounds, before.Data.Components[0].Bounds);
}

}  // namespace
}  // namespace kalvaro
