/*
 * Checks the integer arithmetic between description units, pixels and grid steps, where five units
 * make a step and the zoom is the number of pixels in one. The conversions round up toward
 * +infinity, while MulDiv rounds to the nearest integer with halves away from zero, so negative
 * rows are what tells the rules apart. Rows at the 32-bit limits check that results which do not
 * fit are refused and that intermediate products do not overflow.
 */
#include "model/symbols/units.h"

#include <gtest/gtest.h>

#include "support/row_names.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

// The 32-bit limits serve both as extreme inputs and as the last results that still fit.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// One quotient rounded both ways: the two must bracket the exact quotient for every sign.
struct DivisionRow {
  const char* name;
  std::int64_t value;
  std::int64_t divisor;
  std::int64_t ceil;
  std::int64_t floor;
};

class DivisionTest : public ::testing::TestWithParam<DivisionRow> {};

// For -7 / 5 the exact quotient is -1.4, so the ceiling is -1 and the floor is -2. The two differ
// by 1 for a fraction and agree when the division is exact.
TEST_P(DivisionTest, RoundsTheExactQuotient) {
  const DivisionRow& row = GetParam();
  EXPECT_EQ(CeilDiv(row.value, row.divisor), row.ceil);
  EXPECT_EQ(FloorDiv(row.value, row.divisor), row.floor);
}

// Wide needs 64-bit arguments and results: its quotient lies just above kMax, so the ceiling kMax
// + 1 no longer fits 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Rows, DivisionTest,
    ::testing::Values(
        DivisionRow{"Exact", 10, 5, 2, 2}, DivisionRow{"PositiveFraction", 7, 5, 2, 1},
        // C++ division truncates toward zero: both roundings must correct it.
        DivisionRow{"NegativeFraction", -7, 5, -1, -2},
        DivisionRow{"NegativeExact", -10, 5, -2, -2}, DivisionRow{"NegativeDivisor", 7, -5, -1, -2},
        DivisionRow{"BothNegative", -7, -5, 2, 1}, DivisionRow{"Zero", 0, 7, 0, 0},
        DivisionRow{"BelowOne", 1, 5, 1, 0}, DivisionRow{"AboveMinusOne", -1, 5, 0, -1},
        DivisionRow{"Wide", std::int64_t{kMax} * 5 + 1, 5, std::int64_t{kMax} + 1, kMax}),
    [](const auto& info) { return std::string(info.param.name); });

// result is value * numerator / denominator with a single rounding at the end. Dividing first
// would lose the value: 8 / 72 is already 0 in integers.
struct MulDivRow {
  const char* name;
  std::int64_t value;
  std::int64_t numerator;
  std::int64_t denominator;
  std::int64_t result;
};

class MulDivTest : public ::testing::TestWithParam<MulDivRow> {};

// Adding a half and cutting off the fraction works for positive values only: -0.5 + 0.5 gives 0,
// but NegativeHalf wants -1.
TEST_P(MulDivTest, RoundsHalvesAwayFromZero) {
  const MulDivRow& row = GetParam();
  EXPECT_EQ(MulDiv(row.value, row.numerator, row.denominator), row.result);
}

INSTANTIATE_TEST_SUITE_P(Rows, MulDivTest,
                         ::testing::Values(MulDivRow{"ScreenEightPoints", 8, 96, 72, 11},  // 10.67
                                           MulDivRow{"PrinterEightPoints", 8, 600, 72,
                                                     67},                                 // 66.67
                                           MulDivRow{"HalfUp", 3, 12, 72, 1},             // 0.5
                                           MulDivRow{"BelowHalf", 5, 7, 72, 0},           // 0.49
                                           MulDivRow{"NegativeHalf", -3, 12, 72, -1},     // -0.5
                                           MulDivRow{"NegativeBelowHalf", -5, 7, 72, 0},  // -0.49
                                           MulDivRow{"Exact", 9, 96, 72, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// The grid conversions of a page, each at one zoom: what a description value becomes in
// pixels and what pixels become in description units.
struct GridRow {
  const char* name;
  std::int64_t value;
  std::int32_t zoom;
  std::int64_t sheetScale;  // Ceil(zoom / 5)
  std::int64_t placement;   // Ceil(value / 5) * zoom
  std::int64_t units;       // Ceil(value * 5 / zoom)
  std::int64_t gridUnits;   // Ceil(value / zoom) * 5
};

class GridTest : public ::testing::TestWithParam<GridRow> {};

// The same value is read as description units by Placement and as pixels by the last two calls. At
// zoom 7, 12 units are 3 steps and so 21 pixels, while 12 pixels are Ceil(60 / 7) = 9 units, or 2
// whole steps and so 10 grid units.
TEST_P(GridTest, ConvertsBetweenUnitsAndPixels) {
  const GridRow& row = GetParam();
  EXPECT_EQ(SheetScale(row.zoom), row.sheetScale);
  EXPECT_EQ(Placement(row.value, row.zoom), row.placement);
  EXPECT_EQ(ToDescriptionUnits(row.value, row.zoom), row.units);
  EXPECT_EQ(ToGridUnits(row.value, row.zoom), row.gridUnits);
}

// UnitZoom shows that Placement snaps to the grid even where a unit is a pixel: 12 becomes 15.
// Rounding up moves -12 toward the origin, to -2 steps and -20 pixels at zoom 10.
INSTANTIATE_TEST_SUITE_P(Rows, GridTest,
                         ::testing::Values(GridRow{"UnitZoom", 12, 5, 1, 15, 12, 15},
                                           GridRow{"ZoomSeven", 12, 7, 2, 21, 9, 10},
                                           GridRow{"ZoomTen", 30, 10, 2, 60, 15, 15},
                                           GridRow{"Negative", -12, 10, 2, -20, -6, -5},
                                           GridRow{"Origin", 0, 15, 3, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Regrid divides by the old scale, rounds up to whole steps and multiplies by the new zoom, so
// pixels between two grid lines move to the upper one.
TEST(RegridTest, MovesPixelsOfOneZoomToTheGridOfAnother) {
  // 3, 9 and 10 pixels at scale 4 are 1, 3 and 3 grid steps.
  EXPECT_EQ(Regrid(3, 4, 10), 10);
  EXPECT_EQ(Regrid(9, 4, 10), 30);
  EXPECT_EQ(Regrid(10, 4, 5), 15);
  // Ceil(-9 / 4) is -2 steps, not -3.
  EXPECT_EQ(Regrid(-9, 4, 10), -20);
}

// There is no name column, so the suite passes no name function and gtest numbers the cases.
struct BusWidthRow {
  std::int32_t zoom;
  std::int64_t width;
};

class BusWidthTest : public ::testing::TestWithParam<BusWidthRow> {};

// The width is Ceil(1.7 * zoom / 5), so zoom 1 gives Ceil(0.34) = 1. At zoom 50 it is exactly 17,
// and a floating-point result a hair above that would be rounded to 18.
TEST_P(BusWidthTest, IsCeilOfOnePointSevenGridFifths) {
  EXPECT_EQ(BusWidth(GetParam().zoom), GetParam().width);
}

// 2 at zoom 5, 4 at zoom 10, 7 at zoom 20; exact multiples of 1.7 stay exact.
INSTANTIATE_TEST_SUITE_P(Rows, BusWidthTest,
                         ::testing::Values(BusWidthRow{5, 2}, BusWidthRow{10, 4},
                                           BusWidthRow{20, 7}, BusWidthRow{50, 17},
                                           BusWidthRow{1, 1}));

// scaled is empty when the result does not fit 32 bits, which keeps a failure distinct from a true
// 0.
struct ScaleRow {
  const char* name;
  std::int32_t value;
  std::int32_t zoom;
  std::optional<std::int32_t> scaled;
};

class TryScaleTest : public ::testing::TestWithParam<ScaleRow> {};

TEST_P(TryScaleTest, Scales) {
  const ScaleRow& row = GetParam();
  EXPECT_EQ(TryScale(row.value, row.zoom), row.scaled);
}

// MinNegated would be 2147483648, one above kMax, so it is refused. The product in BothExtreme
// takes 62 bits and has to be formed in a wider type before the range is checked.
INSTANTIATE_TEST_SUITE_P(
    Rows, TryScaleTest,
    ::testing::Values(ScaleRow{"UnitZoom", 7, 5, 7}, ScaleRow{"UpFromFifth", 1, 1, 1},
                      ScaleRow{"UpFromFifths", 3, 2, 2}, ScaleRow{"Exact", 10, 3, 6},
                      // Negatives round toward +infinity, not away from zero.
                      ScaleRow{"NegativeFifth", -1, 1, 0}, ScaleRow{"NegativeFifths", -7, 1, -1},
                      ScaleRow{"NegativeExact", -10, 3, -6}, ScaleRow{"NegativeZoom", 3, -2, -1},
                      ScaleRow{"ZeroValue", 0, kMax, 0}, ScaleRow{"MaxAtUnitZoom", kMax, 5, kMax},
                      ScaleRow{"MinAtUnitZoom", kMin, 5, kMin},
                      ScaleRow{"AboveMax", kMax, 6, std::nullopt},
                      ScaleRow{"BelowMin", kMin, 6, std::nullopt},
                      ScaleRow{"MinNegated", kMin, -5, std::nullopt},
                      ScaleRow{"BothExtreme", kMax, kMax, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct FontRow {
  const char* name;
  int zoom;
  int size;
};

class LabelFontSizeTest : public ::testing::TestWithParam<FontRow> {};

// The size is Ceil(4 * zoom / 5), so zoom 6 gives 4.8 and then 5. Zero and negative zooms get a
// result too instead of being refused.
TEST_P(LabelFontSizeTest, RoundsUp) {
  EXPECT_EQ(LabelFontSize(GetParam().zoom), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Rows, LabelFontSizeTest,
                         ::testing::Values(FontRow{"One", 1, 1}, FontRow{"Five", 5, 4},
                                           FontRow{"Six", 6, 5}, FontRow{"Zero", 0, 0},
                                           FontRow{"Ten", 10, 8},
                                           // Toward +infinity: -0.8 -> 0, -4.8 -> -4.
                                           FontRow{"MinusOne", -1, 0}, FontRow{"MinusSix", -6, -4},
                                           FontRow{"MinusFive", -5, -4}),
                         [](const auto& info) { return std::string(info.param.name); });

// A library may store any integer as its zoom, so 4 * zoom must not overflow.
TEST(LabelFontSizeLimits, ExtremeZoomsGiveTheTrueCeiling) {
  // The exact values are 1717986917.6 and -1717986918.4. Rounding up moves the first away from
  // zero and the second toward it, so both end at the same magnitude.
  EXPECT_EQ(LabelFontSize(kMax), 1717986918);
  EXPECT_EQ(LabelFontSize(kMin), -1717986918);
}

}  // namespace
}  // namespace kalvaro
