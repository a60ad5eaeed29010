/*
 * Checks how changes between an old and a new schematic are told. The wire rows hand point lists
 * to CompareWires and expect just the stretches of line that vanished or appeared. The component
 * rows build whole schematic texts, run DiffSchematics over them and compare the printed
 * sentences, so wording and order count too. Those rows share one old schematic and give only the
 * new one.
 */
#include "model/compare/model_diff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/compare/schematic_diff.h"
#include "model/symbols/wire_segments.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;
using Lines = std::vector<std::string>;

Wire Line(std::vector<PixelPoint> points, bool isBus = false) {
  return Wire{std::move(points), isBus};
}

struct WireRow {
  const char* name;
  std::vector<Wire> old;
  std::vector<Wire> now;
  // Expected stretches as start, end and bus flag; both lists are empty when the two drawings look
  // the same, however the wires are cut.
  std::vector<WireSegment> removed;
  std::vector<WireSegment> added;
};

class CompareWiresTest : public ::testing::TestWithParam<WireRow> {};

TEST_P(CompareWiresTest, ComparesTheDrawingNotTheWires) {
  const WireRow& row = GetParam();
  const WireChanges changes = CompareWires(row.old, row.now);
  EXPECT_EQ(changes.Removed, row.removed);
  EXPECT_EQ(changes.Added, row.added);
}

// Pieces on one line are joined before comparing: 0 to 70 and 30 to 100 cover the same as 0 to
// 100, and drawing direction does not matter. Extending 0 to 50 up to 80 therefore adds only 50 to
// 80. A bus never matches a plain wire, so made_a_bus reports the same stretch on both sides.
// Repeated points and a one-point wire draw nothing. The absurd row spans 4294967294 across, more
// than a 32-bit int can hold.
INSTANTIATE_TEST_SUITE_P(
    Rows, CompareWiresTest,
    ::testing::Values(WireRow{"split_in_two",
                              {Line({{0, 0}, {100, 0}})},
                              {Line({{0, 0}, {40, 0}}), Line({{100, 0}, {40, 0}})},
                              {},
                              {}},
                      WireRow{"corner_split",
                              {Line({{0, 0}, {50, 0}, {50, 50}})},
                              {Line({{50, 50}, {50, 0}}), Line({{0, 0}, {50, 0}})},
                              {},
                              {}},
                      WireRow{"overlapping_pieces",
                              {Line({{0, 0}, {100, 0}})},
                              {Line({{0, 0}, {70, 0}}), Line({{30, 0}, {100, 0}})},
                              {},
                              {}},
                      WireRow{"diagonal_split",
                              {Line({{0, 0}, {30, 30}})},
                              {Line({{0, 0}, {10, 10}}), Line({{10, 10}, {30, 30}})},
                              {},
                              {}},
                      WireRow{"extended",
                              {Line({{0, 0}, {50, 0}})},
                              {Line({{0, 0}, {80, 0}})},
                              {},
                              {{{50, 0}, {80, 0}, false}}},
                      WireRow{"shortened_in_the_middle",
                              {Line({{0, 0}, {100, 0}})},
                              {Line({{0, 0}, {20, 0}}), Line({{60, 0}, {100, 0}})},
                              {{{20, 0}, {60, 0}, false}},
                              {}},
                      WireRow{"made_a_bus",
                              {Line({{0, 0}, {0, 40}})},
                              {Line({{0, 0}, {0, 40}}, true)},
                              {{{0, 0}, {0, 40}, false}},
                              {{{0, 0}, {0, 40}, true}}},
                      WireRow{"parallel_line_moved",
                              {Line({{0, 0}, {50, 0}})},
                              {Line({{0, 5}, {50, 5}})},
                              {{{0, 0}, {50, 0}, false}},
                              {{{0, 5}, {50, 5}, false}}},
                      WireRow{"points_repeated_and_single",
                              {Line({{0, 0}, {0, 0}, {20, 0}}), Line({{7, 7}})},
                              {Line({{20, 0}, {0, 0}})},
                              {},
                              {}},
                      WireRow{"absurd_coordinates",
                              {Line({{-2147483647, 0}, {2147483647, 1}})},
                              {Line({{2147483647, 1}, {-2147483647, 0}})},
                              {},
                              {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A schematic of three components on symbols "J" and "AND2": two unnamed junctions and U1.
Lines Schematic(const Lines& components) {
  // The header holds the last index, not the count: three components give "5,2,-1", and the final
  // -1 means no wires. The cast comes before the subtraction so that an empty list gives -1
  // instead of wrapping round. Components refer to the symbol lines by position, J as 0 and AND2
  // as 1.
  Lines lines{"5," + std::to_string(static_cast<int>(components.size()) - 1) + ",-1"};
  lines.insert(lines.end(), components.begin(), components.end());
  lines.push_back("J,0,0");
  lines.push_back("AND2,0,0");
  return lines;
}

Lines DiffText(const Lines& old, const Lines& now) {
  std::vector<Difference> differences;
  DiffSchematics(old, now, differences);
  Lines lines;
  for (const Difference& d : differences)
    lines.push_back(DifferenceLine(d));
  return lines;
}

// Symbol, kind, then x, y and the opposite corner with its y before its x. The closing 0 is the
// number of value texts; with none, the component has no name to be paired by.
const std::string kJ1 = "0;-1;10,10,20,20;0,0,0;0;";
const std::string kJ2 = "0;-1;50,10,60,20;0,0,0;0;";
// Two value texts of four fields each: shown flag, text, x, y. Text 0 is the name U1, and text 1
// is a shown "0" at (60, 10).
const std::string kU1 = "1;102;100,100,160,140;0,0,0;2,1,U1,0,0,1,0,60,10;";

struct ComponentRow {
  const char* name;
  Lines now;
  Lines expected;
};

class MatchComponentsTest : public ::testing::TestWithParam<ComponentRow> {};

TEST_P(MatchComponentsTest, PairsByNameThenByKindAndPlace) {
  EXPECT_EQ(DiffText(Schematic({kJ1, kJ2, kU1}), Schematic(GetParam().now)), GetParam().expected);
}

// In unnamed_one_removed, the J at (50, 10) pairs with the one at the same place, so the J at (10,
// 10) is the one reported gone. A move is told once, whether the stored corner went along or
// stayed; the corner gets its own line when it alone changes, as 60 to 70 printed (20, 60) -> (20,
// 70). U7 has the symbol and kind of U1 but another name and place, so it counts as a removal and
// an addition.
INSTANTIATE_TEST_SUITE_P(
    Rows, MatchComponentsTest,
    ::testing::Values(
        ComponentRow{"same_in_another_order", {kU1, kJ2, kJ1}, {}},
        ComponentRow{"unnamed_one_moved",
                     {kJ1, "0;-1;55,10,60,25;0,0,0;0;", kU1},
                     {"component \"J\" moved: (50, 10) -> (55, 10)"}},
        ComponentRow{"moved_keeping_its_stored_corner",
                     {kJ1, "0;-1;55,10,60,20;0,0,0;0;", kU1},
                     {"component \"J\" moved: (50, 10) -> (55, 10)"}},
        ComponentRow{"corner_changed_alone",
                     {kJ1, "0;-1;50,10,70,20;0,0,0;0;", kU1},
                     {"component \"J\" changed corner: (20, 60) -> (20, 70)"}},
        ComponentRow{"unnamed_one_removed",
                     {kJ2, kU1},
                     {"component \"J\" removed: \"J\" kind -1 at (10, 10)"}},
        ComponentRow{"named_one_moved_and_turned",
                     {kJ1, kJ2, "1;102;90,100,160,130;0,1,0;2,1,U1,0,0,1,0,60,10;"},
                     {"component \"U1\" moved: (100, 100) -> (90, 100)",
                      "component \"U1\" turned: upright -> mirror Y"}},
        ComponentRow{
            "value_text_hidden_and_added",
            {kJ1, kJ2, "1;102;100,100,160,140;0,0,0;3,1,U1,0,0,0,0,60,10,1,x,5,5;"},
            {"value text \"U1\" 1 changed: shown \"0\" at (60, 10) -> hidden \"0\" at (60, 10)",
             "value text \"U1\" 2 added: shown \"x\" at (5, 5)"}},
        ComponentRow{"named_one_replaced_elsewhere",
                     {kJ1, kJ2, "1;102;300,300,360,340;0,0,0;2,1,U7,0,0,1,0,60,10;"},
                     {"component \"U1\" removed: \"AND2\" kind 102 at (100, 100)",
                      "component \"U7\" added: \"AND2\" kind 102 at (300, 300)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SchematicDiffTest, HeaderFieldsButTheCountsAreCompared) {
  Lines old = Schematic({kJ1}), now = Schematic({kJ1, kJ2});
  // The last component index goes from 0 to 1 to match the two components, and that change is not
  // reported as a header field: the added J already tells it. The two extra values are fields 3
  // and 4, counting from 0.
  now[0] = "5,1,-1,0,255";
  EXPECT_EQ(DiffText(old, now),
            (Lines{"header field 3 added: \"0\"", "header field 4 added: \"255\"",
                   "component \"J\" added: \"J\" kind -1 at (50, 10)"}));
}

TEST(SchematicDiffTest, TextsThatDoNotReadAreComparedAsLines) {
  EXPECT_EQ(DiffText({"5,0,-1", "broken"}, {"5,0,-1", "broken too"}),
            (Lines{"schematic line 1 changed: \"broken\" -> \"broken too\""}));
}

}  // namespace
}  // namespace kalvaro
