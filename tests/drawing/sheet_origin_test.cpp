// The sheet's pixels belong to the sheet: two views of it show the same pixels where they
// overlap, whatever their scroll offsets. Scrolling by moving the pixels already painted
// depends on it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "drawing/image_shift.h"
#include "drawing/sheet_painter.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

QImage Paint(const PageState& state, const ViewSettings& settings, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  PaintSheet(painter, size, state, settings);
  return image;
}

struct OriginRow {
  const char* name;
  std::int32_t zoom;
  bool dots, lines;
  QPoint from, to;  // the scroll offsets of two views
};

class SheetOriginTest : public ::testing::TestWithParam<OriginRow> {};

TEST_P(SheetOriginTest, TwoViewsAgreeWhereTheyOverlap) {
  const OriginRow& row = GetParam();
  ViewSettings settings;
  settings.Zoom = row.zoom;
  settings.ShowGrid = row.dots;
  settings.ShowGridLines = row.lines;
  PageState state;
  state.SheetWidth = 200;
  state.SheetHeight = 200;
  const QSize size(150, 120);
  auto view = [&](QPoint scroll) {
    state.ScrollX = scroll.x();
    state.ScrollY = scroll.y();
    return Paint(state, settings, size);
  };
  const QImage first = view(row.from), second = view(row.to);
  // The part of the sheet both show, in the first view's pixels.
  const QRect both = QRect(QPoint(0, 0), size) & QRect(row.to - row.from, size);
  ASSERT_FALSE(both.isEmpty());
  const QPoint move = row.from - row.to;
  EXPECT_EQ(first.copy(both), second.copy(both.translated(move)));
}

// The grid at the views' edges (a dot on a first row or column when the offset is a whole
// number of grid steps), the dotted lines' phase, the rulers' labels cut by an edge.
INSTANTIATE_TEST_SUITE_P(
    Rows, SheetOriginTest,
    ::testing::Values(OriginRow{"dots_by_one", 15, true, false, {0, 0}, {1, 1}},
                      OriginRow{"dots_onto_grid_steps", 15, true, false, {29, 44}, {30, 45}},
                      OriginRow{"lines_by_one", 15, false, true, {0, 0}, {1, 0}},
                      OriginRow{"lines_down_by_two", 15, false, true, {50, 50}, {50, 52}},
                      OriginRow{"lines_onto_grid_steps", 20, false, true, {33, 47}, {40, 60}},
                      OriginRow{"both_far", 20, true, true, {150, 170}, {217, 233}},
                      OriginRow{"back_left_and_up", 20, true, true, {217, 233}, {190, 201}},
                      OriginRow{"labels_cut", 25, true, true, {100, 0}, {118, 3}}));

struct ShiftRow {
  const char* name;
  QPoint offset;
};

class ShiftImageTest : public ::testing::TestWithParam<ShiftRow> {};

// Pixel (x, y) goes to (x, y) + offset; what nothing moves onto keeps its pixel.
TEST_P(ShiftImageTest, MovesEveryPixelByTheOffset) {
  const QPoint offset = GetParam().offset;
  QImage image(7, 5, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgb(x, y, 9));
  const QImage before = image.copy();
  ShiftImage(image, offset);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QPoint from = QPoint(x, y) - offset;
      const QRgb expected = image.rect().contains(from) ? before.pixel(from) : before.pixel(x, y);
      EXPECT_EQ(image.pixel(x, y), expected) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ShiftImageTest,
                         ::testing::Values(ShiftRow{"right", {2, 0}}, ShiftRow{"left", {-3, 0}},
                                           ShiftRow{"down", {0, 1}}, ShiftRow{"up", {0, -4}},
                                           ShiftRow{"down_left", {-1, 2}},
                                           ShiftRow{"up_right", {6, -4}},
                                           ShiftRow{"too_far_moves_nothing", {7, 0}}));

}  // namespace
}  // namespace kalvaro
