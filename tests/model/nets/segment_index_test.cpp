/*
 * Checks LiesOn against rows worked out by hand, then checks SegmentIndex against a plain scan
 * that calls LiesOn on each segment. The scan is only as good as LiesOn, so the comparison rests
 * on those rows. The last test asks the index about points far outside the 32-bit range.
 */
#include "model/nets/segment_index.h"

#include <gtest/gtest.h>

#include "support/row_names.h"

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

// Held in 64 bits so that values such as kMin + 1 and -kMax * 1000 do not overflow.
constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

struct OnRow {
  const char* name;
  SheetSegment segment;
  SheetPoint point;
  bool on;
};

class LiesOnTest : public ::testing::TestWithParam<OnRow> {};

TEST_P(LiesOnTest, DecidesExactly) {
  EXPECT_EQ(LiesOn(GetParam().point, GetParam().segment), GetParam().on);
}

// Cross products tell the rows apart: for (30, 20) against (90, 60), 30 * 60 and 20 * 90 are both
// 1800, while (31, 20) gives 1860 against 1800. In WholeRangeSteepMiss the two products are close
// to 2^64 and differ by just 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, LiesOnTest,
    ::testing::Values(
        OnRow{"HorizontalMiddle", {{0, 0}, {10, 0}}, {4, 0}, true},
        OnRow{"HorizontalPastTheEnd", {{0, 0}, {10, 0}}, {11, 0}, false},
        OnRow{"HorizontalBeside", {{0, 0}, {10, 0}}, {4, 1}, false},
        OnRow{"VerticalEnd", {{5, -10}, {5, 10}}, {5, -10}, true},
        OnRow{"DiagonalOnTheLine", {{0, 0}, {90, 60}}, {30, 20}, true},
        OnRow{"DiagonalOffByOne", {{0, 0}, {90, 60}}, {31, 20}, false},
        OnRow{"DiagonalLineBeyondTheEnd", {{0, 0}, {90, 60}}, {120, 80}, false},
        OnRow{"ZeroLengthAtItsPoint", {{7, 7}, {7, 7}}, {7, 7}, true},
        OnRow{"ZeroLengthElsewhere", {{7, 7}, {7, 7}}, {7, 8}, false},
        // Across the whole 32-bit range the products reach 2^63: a signed 64-bit product
        // would overflow and a double would round the one-pixel miss away.
        OnRow{"WholeRangeOnTheLine", {{kMin, kMin + 1}, {kMax - 1, kMax}}, {0, 1}, true},
        OnRow{"WholeRangeOffByOne", {{kMin, kMin + 1}, {kMax - 1, kMax}}, {0, 2}, false},
        OnRow{
            "WholeRangeSteepMiss", {{kMin, kMin}, {kMax, kMax - 2}}, {kMax - 1, kMax - 3}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Keeps the order in which the index reports. Compared with the scan's ascending list, it also
// shows a segment reported twice or out of order.
std::vector<std::size_t> Through(const SegmentIndex& index, const SheetPoint& point) {
  std::vector<std::size_t> found;
  index.ForEachThrough(point, [&](std::size_t s) { found.push_back(s); });
  return found;
}

std::vector<std::size_t> ThroughByScan(const std::vector<SheetSegment>& segments,
                                       const SheetPoint& point) {
  std::vector<std::size_t> found;
  for (std::size_t s = 0; s < segments.size(); ++s) {
    if (LiesOn(point, segments[s])) found.push_back(s);
  }
  return found;
}

// Short wires on a grid, a few spanning the sheet, and diagonals of every slope: the cells
// must find every segment a plain scan finds, at their ends and along them.
std::vector<SheetSegment> MixedSegments() {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int64_t> coordinate(-2000, 2000);
  std::uniform_int_distribution<std::int64_t> step(-6, 6);
  std::vector<SheetSegment> segments;
  for (int i = 0; i < 600; ++i) {
    // Dividing and multiplying by 10 puts the ends on multiples of 10 (-1987 becomes -1980), so
    // the middle of two ends is a whole pixel.
    const SheetPoint from{coordinate(random) / 10 * 10, coordinate(random) / 10 * 10};
    const std::int64_t dx = step(random) * 10;
    const std::int64_t dy = i % 3 == 0 ? step(random) * 10 : 0;
    // By i % 3 a segment gets a random slope (0), runs at 45 degrees (1) or lies flat (2). A zero
    // step can shrink it to a point.
    segments.push_back({from, {from.X + dx, from.Y + (i % 3 == 1 ? dx : dy)}});
  }
  // These three share the middle (0, 0), so one query must report several long segments at once.
  segments.push_back({{-5000, 0}, {5000, 0}});
  segments.push_back({{0, -5000}, {0, 5000}});
  segments.push_back({{-3000, -1000}, {3000, 1000}});
  return segments;
}

TEST(SegmentIndex, FindsWhatAScanFinds) {
  const std::vector<SheetSegment> segments = MixedSegments();
  const SegmentIndex index(segments);
  std::size_t hits = 0;
  for (const SheetSegment& s : segments) {
    const SheetPoint middle{(s.From.X + s.To.X) / 2, (s.From.Y + s.To.Y) / 2};
    for (const SheetPoint& p : {s.From, s.To, middle, SheetPoint{middle.X + 1, middle.Y}}) {
      EXPECT_EQ(Through(index, p), ThroughByScan(segments, p));
      hits += Through(index, p).size();
    }
  }
  // Two empty answers would compare equal too. Each segment meets its own two ends and middle,
  // which makes three hits.
  EXPECT_GT(hits, 3 * segments.size());  // the rows above really met segments
}

TEST(SegmentIndex, PointsFarOffFindNothing) {
  const SegmentIndex index(std::vector<SheetSegment>{{{0, 0}, {10, 0}}});
  // Cut down to 32 bits, 2^50 would become 0 and land on the segment.
  EXPECT_TRUE(Through(index, {std::int64_t{1} << 50, 0}).empty());
  EXPECT_TRUE(Through(index, {-kMax * 1000, 0}).empty());
  EXPECT_EQ(Through(index, {10, 0}), (std::vector<std::size_t>{0}));
}

}  // namespace
}  // namespace kalvaro
