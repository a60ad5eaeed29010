#include "drawing/sheet_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kCream(255, 251, 240);  // the start sheet colour 15793151
const QColor kGrey(128, 128, 128);

QImage Paint(const PageState& state, const ViewSettings& settings, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  PaintSheet(painter, size, state, settings);
  return image;
}

ViewSettings AtZoom(std::int32_t zoom, bool grid = true, bool lines = false) {
  ViewSettings settings;
  settings.Zoom = zoom;
  settings.ShowGrid = grid;
  settings.ShowGridLines = lines;
  return settings;
}

// Pixels of the left edge at a height clear of ruler labels and grid rows.
struct EdgeRow {
  const char* name;
  std::int32_t zoom;
  std::vector<int> red;  // columns of frame and border
  std::vector<int> cream;
  std::vector<int> white;
};

class SheetEdgeTest : public ::testing::TestWithParam<EdgeRow> {};

TEST_P(SheetEdgeTest, FrameAndBorderColumns) {
  const EdgeRow& row = GetParam();
  PageState state;
  state.SheetWidth = 100;
  state.SheetHeight = 100;
  QImage image = Paint(state, AtZoom(row.zoom), QSize(400, 400));
  const int y = 121;
  for (int x : row.red)
    EXPECT_EQ(image.pixelColor(x, y), kRed) << "x " << x;
  for (int x : row.cream)
    EXPECT_EQ(image.pixelColor(x, y), kCream) << "x " << x;
  for (int x : row.white)
    EXPECT_EQ(image.pixelColor(x, y), kWhite) << "x " << x;
}

// Frame at 2S, border at 5S: one pixel at zoom 10 (S = 2), three centred on 15 at zoom 15.
INSTANTIATE_TEST_SUITE_P(
    Rows, SheetEdgeTest,
    ::testing::Values(EdgeRow{"zoom10", 10, {4, 10}, {11, 12}, {0, 5, 9}},
                      EdgeRow{"zoom15", 15, {6, 14, 15, 16}, {17, 18}, {0, 7, 13}}),
    [](const auto& info) { return std::string(info.param.name); });

struct GridRow {
  const char* name;
  std::int32_t zoom;
  bool dots;
  bool lines;
  std::int32_t scrollX;
  QPoint dot;  // where a dot falls (view pixels)
  bool expectDot;
  bool expectLine;  // grey pixels on the column of the dot
};

class SheetGridTest : public ::testing::TestWithParam<GridRow> {};

TEST_P(SheetGridTest, DotsAndLinesAboveZoomTen) {
  const GridRow& row = GetParam();
  PageState state;
  state.SheetWidth = 200;
  state.SheetHeight = 200;
  state.ScrollX = row.scrollX;
  QImage image = Paint(state, AtZoom(row.zoom, row.dots, row.lines), QSize(300, 300));
  EXPECT_EQ(image.pixelColor(row.dot) == kRed, row.expectDot);
  bool grey = false;
  for (int y = row.dot.y() + 1; y < row.dot.y() + 10; ++y)
    grey = grey || image.pixelColor(row.dot.x(), y) == kGrey;
  EXPECT_EQ(grey, row.expectLine);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SheetGridTest,
    ::testing::Values(GridRow{"dots15", 15, true, false, 0, {45, 105}, true, false},
                      GridRow{"dotsScrolled", 15, true, false, 7, {38, 105}, true, false},
                      GridRow{"noDotsAt10", 10, true, false, 0, {40, 100}, false, false},
                      GridRow{"dotsOff", 15, false, false, 0, {45, 105}, false, false},
                      GridRow{"lines15", 15, false, true, 0, {45, 105}, false, true},
                      GridRow{"noLinesAt10", 10, false, true, 0, {40, 100}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Ruler ink: blue well above red and green, whatever the text's antialiasing left.
bool HasBlue(const QImage& image, QRect area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      QColor c = image.pixelColor(x, y);
      if (c.blue() > c.red() + 60 && c.blue() > c.green() + 60) return true;
    }
  return false;
}

// With a sheet of 400 units the top ruler ends at label 75 (5 * L must stay below 400): at
// zoom 10 label L is centred near 4 + 10 L.
TEST(SheetRulers, LabelsStopBelowTheSheetSizeOverFive) {
  PageState state;
  state.SheetWidth = 400;
  state.SheetHeight = 100;
  QImage image = Paint(state, AtZoom(10), QSize(900, 200));
  EXPECT_TRUE(HasBlue(image, QRect(44, 0, 16, 12)));    // 5
  EXPECT_TRUE(HasBlue(image, QRect(744, 0, 20, 12)));   // 75
  EXPECT_FALSE(HasBlue(image, QRect(790, 0, 40, 12)));  // no 80
  // The left ruler runs down the frame, label 5 upwards from y = 51.
  EXPECT_TRUE(HasBlue(image, QRect(0, 30, 12, 25)));
}

TEST(SheetRulers, ScrolledLabelsMoveWithTheSheet) {
  PageState state;
  state.ScrollX = 200;
  QImage image = Paint(state, AtZoom(10), QSize(300, 100));
  // Label 25 sits at 4 + 250 - 200 = 54 on the view, label 20 at 4.
  EXPECT_TRUE(HasBlue(image, QRect(46, 0, 18, 12)));
  EXPECT_FALSE(HasBlue(image, QRect(20, 0, 20, 12)));
}

struct FitRow {
  const char* name;
  std::int32_t zoom;
  std::int32_t scroll;
  QSize view;
  QSize image;
  std::int64_t overflowX;
  std::int32_t scrollAfter;
  QMargins slack = {};
  QPoint origin = {};
};

class FitSheetTest : public ::testing::TestWithParam<FitRow> {};

TEST_P(FitSheetTest, ImageAndOverflow) {
  const FitRow& row = GetParam();
  PageState state;  // 800 x 800 units
  state.ScrollX = row.scroll;
  SheetFit fit = FitSheetToView(state, row.zoom, row.view, row.slack);
  EXPECT_EQ(fit.Origin, row.origin);
  EXPECT_EQ(fit.ImageSize, row.image);
  EXPECT_EQ(fit.OverflowX, row.overflowX);
  EXPECT_EQ(state.ScrollX, row.scrollAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FitSheetTest,
    ::testing::Values(
        FitRow{"fits", 5, 30, {1000, 900}, {800, 800}, 0, 0},
        FitRow{"overflows", 10, 30, {1000, 900}, {1000, 900}, 600, 30},
        FitRow{"scrollClamped", 10, 5000, {1000, 900}, {1000, 900}, 600, 600},
        FitRow{"noNegativeScroll", 10, -4, {1000, 900}, {1000, 900}, 600, 0},
        FitRow{"bigZoom", 100, 0, {1920, 1080}, {1920, 1080}, 14080, 0},
        // Slack lets the view show the ground beyond the sheet's edges.
        FitRow{"slackBefore",
               10,
               -40,
               {1000, 900},
               {960, 900},
               600,
               -40,
               QMargins(50, 0, 0, 0),
               {40, 0}},
        FitRow{"slackBeforeClamped",
               10,
               -90,
               {1000, 900},
               {950, 900},
               600,
               -50,
               QMargins(50, 0, 0, 0),
               {50, 0}},
        FitRow{"slackAfter", 10, 650, {1000, 900}, {950, 900}, 600, 650, QMargins(0, 0, 70, 0)},
        FitRow{"slackAroundASmallSheet",
               5,
               -100,
               {1000, 900},
               {800, 800},
               0,
               -100,
               QMargins(100, 0, 0, 0),
               {100, 0}},
        FitRow{
            "slackPastASmallSheet", 5, 30, {1000, 900}, {770, 800}, 0, 30, QMargins(0, 0, 30, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
