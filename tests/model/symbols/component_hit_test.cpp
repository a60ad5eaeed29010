#include "model/symbols/component_hit.h"

#include <gtest/gtest.h>

#include "support/row_names.h"

#include <string>
#include <vector>

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

struct HitRow {
  const char* name;
  std::vector<PixelRect> boxes;  // in drawing order
  int x;
  int y;
  int expected;
};

class ComponentAtTest : public ::testing::TestWithParam<HitRow> {};

TEST_P(ComponentAtTest, FindsTheComponentOnTop) {
  const HitRow& row = GetParam();
  std::vector<PlacedComponent> components(row.boxes.size());
  for (std::size_t i = 0; i < row.boxes.size(); ++i)
    components[i].Bounds = row.boxes[i];
  EXPECT_EQ(ComponentAt(components, row.x, row.y), row.expected);
}

const PixelRect kFrame{0, 0, 100, 100};
const PixelRect kPart{20, 20, 40, 40};
const PixelRect kOther{60, 60, 80, 80};

INSTANTIATE_TEST_SUITE_P(
    Rows, ComponentAtTest,
    ::testing::Values(HitRow{"Nothing", {}, 5, 5, -1}, HitRow{"Outside", {kPart}, 5, 5, -1},
                      // The box's edges are not inside it.
                      HitRow{"OnEdge", {kPart}, 20, 30, -1}, HitRow{"Single", {kPart}, 30, 30, 0},
                      HitRow{"SideBySide", {kPart, kOther}, 70, 70, 1},
                      // A frame loses to the part inside it, whichever was drawn first.
                      HitRow{"PartAfterFrame", {kFrame, kPart}, 30, 30, 1},
                      HitRow{"PartBeforeFrame", {kPart, kFrame}, 30, 30, 0},
                      HitRow{"FrameOutsideItsParts", {kPart, kFrame, kOther}, 10, 10, 1},
                      HitRow{"FramesInFrames", {{0, 0, 200, 200}, kPart, kFrame}, 30, 30, 1},
                      // Boxes that overlap without nesting: the lower index wins.
                      HitRow{"Overlap", {{0, 0, 50, 50}, {30, 30, 80, 80}}, 40, 40, 0},
                      HitRow{"SameBox", {kPart, kPart}, 30, 30, 0},
                      // The frame encloses the last part, not the one overlapping it.
                      HitRow{"FrameBesideOverlap", {kFrame, {-10, 25, 35, 35}, kPart}, 30, 30, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
