// The sheet view's picture: drawn at the device's pixels, and scrolled by moving what is
// drawn and painting only the strips that come into view, to the same picture.
#include <gtest/gtest.h>

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QScrollBar>
#include <QString>
#include <QTest>
#include <string>
#include <vector>

#include "drawing/page_reader.h"
#include "drawing/text_measure.h"
#include "support/row_names.h"
#include "viewer/sheet/sheet_canvas.h"
#include "viewer/sheet/sheet_view.h"
#include "viewer/sheet/sheet_view_fixture.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

// Where two pictures differ, for a failure message: how many pixels and the first one.
std::string Difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  int count = 0;
  QPoint first(-1, -1);
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0) first = QPoint(x, y);
  if (count == 0) return "none";
  return std::to_string(count) + " pixels, the first at (" + std::to_string(first.x()) + ", " +
         std::to_string(first.y()) + ")";
}

bool IsBlue(QRgb pixel) {
  return qBlue(pixel) > 200 && qRed(pixel) < 80 && qGreen(pixel) < 80;
}

bool IsRed(QRgb pixel) {
  return qRed(pixel) > 200 && qBlue(pixel) < 80 && qGreen(pixel) < 80;
}

// The rows of a column, between two rows, whose pixels are of a colour.
std::vector<int> RowsOf(bool (*colour)(QRgb), const QImage& image, int x, int fromY, int toY) {
  std::vector<int> rows;
  for (int y = fromY; y < toY; ++y)
    if (colour(image.pixel(x, y))) rows.push_back(y);
  return rows;
}

// The height of the blue ink (the rulers' labels) in the image's top-left corner.
int BlueInkHeight(const QImage& image, QSize corner) {
  corner = corner.boundedTo(image.size());
  int top = corner.height(), bottom = -1;
  for (int y = 0; y < corner.height(); ++y)
    for (int x = 0; x < corner.width(); ++x)
      if (IsBlue(image.pixel(x, y))) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return bottom - top + 1;
}

class SheetPictureTest : public SheetViewTest {};

TEST_F(SheetPictureTest, RatioTwoHasTwiceThePixelsAndLinesTwiceAsManyDevicePixelsThick) {
  Show(PageLines());
  const QImage single = view->ViewImage().copy();
  // At column 20: the sheet's outer frame, a pixel thick, along row 2; the bus, two pixels
  // thick, along rows 14 and 15; no part near either.
  ASSERT_EQ(RowsOf(IsRed, single, 20, 0, 4), std::vector<int>{2});
  ASSERT_EQ(RowsOf(IsBlue, single, 20, 10, 20), (std::vector<int>{14, 15}));

  view->SetPixelRatio(2);
  const QImage& twice = view->ViewImage();
  EXPECT_EQ(twice.size(), single.size() * 2);
  EXPECT_EQ(twice.devicePixelRatio(), 2);
  const std::vector<int> frame = RowsOf(IsRed, twice, 40, 0, 8);
  ASSERT_EQ(frame.size(), 2u) << "a logical pixel is two device pixels, not one nor blurred";
  EXPECT_EQ(frame[1], frame[0] + 1);
  EXPECT_NEAR(frame[0], 4, 1);
  const std::vector<int> bus = RowsOf(IsBlue, twice, 40, 20, 40);
  ASSERT_EQ(bus.size(), 4u);
  EXPECT_EQ(bus[3], bus[0] + 3);
  EXPECT_NEAR(bus[0], 28, 1);
}

TEST_F(SheetPictureTest, RatioTwoWritesTextsAtTheirSizeWithTwiceThePixels) {
  settings.Zoom = 50;  // rulers in 20 point labels
  Show(PageLines());
  // The top ruler's first label; the bus below it is out of the corner.
  const int single = BlueInkHeight(view->ViewImage(), QSize(400, 48));
  ASSERT_GT(single, 5);
  view->SetPixelRatio(2);
  const int twice = BlueInkHeight(view->ViewImage(), QSize(800, 96));
  EXPECT_GE(twice, single * 2 - 2);
  EXPECT_LE(twice, single * 2 + 2);
}

TEST_F(SheetPictureTest, RatioOfTheScreenByDefault) {
  Show(PageLines());
  EXPECT_EQ(view->ViewImage().devicePixelRatio(), view->devicePixelRatioF());
  view->SetPixelRatio(1.5);
  view->SetPixelRatio(0);
  EXPECT_EQ(view->ViewImage().devicePixelRatio(), view->devicePixelRatioF());
}

TEST_F(SheetPictureTest, ZoomCursorsFollowTheRatio) {
  Show(PageLines());
  view->SetTool(PointerTool::ZoomIn);
  const QSize single = view->cursor().pixmap().size();
  view->SetPixelRatio(2);
  const QPixmap twice = view->cursor().pixmap();
  EXPECT_EQ(twice.size(), single * 2);
  EXPECT_EQ(twice.devicePixelRatio(), 2);
  EXPECT_EQ(view->cursor().hotSpot(), QPoint(12, 12)) << "the lens's centre, in logical pixels";
}

struct ScrollRow {
  const char* name;
  qreal ratio;
  bool gridLines;
  std::vector<QPoint> offsets;  // the bars' values, one scroll step each
  bool stripsOnly;              // the last step painted strips, not the whole view
};

class StripScrollTest : public SheetPictureTest, public ::testing::WithParamInterface<ScrollRow> {
 protected:
  void ScrollTo(QPoint offset) {
    const int repaints = view->RepaintCount();
    view->HorizontalBar()->setValue(offset.x());
    view->VerticalBar()->setValue(offset.y());
    ASSERT_TRUE(WaitForScroll(offset.x(), offset.y()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->RepaintCount() > repaints; }, 2000));
  }
};

// Gates with texts, labels, buses and pins, the rulers and the grid at zoom 15; each sequence
// ends at a position that a whole repaint then paints again.
TEST_P(StripScrollTest, StepsGiveTheWholeRepaintsPicture) {
  const ScrollRow& row = GetParam();
  settings.Zoom = 15;
  settings.ShowGridLines = row.gridLines;
  Show(GatePageLines(12, 400));
  view->SetPixelRatio(row.ratio);
  for (const QPoint& offset : row.offsets)
    ScrollTo(offset);
  const QImage scrolled = view->ViewImage().copy();
  const QRegion painted = view->LastPainted();
  view->RepaintView();
  const QImage whole = view->ViewImage();
  EXPECT_TRUE(scrolled == whole) << Difference(scrolled, whole);
  if (row.stripsOnly) {
    EXPECT_NE(painted, QRegion(whole.rect())) << "the last step repainted the whole view";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StripScrollTest,
    ::testing::Values(
        ScrollRow{"right_by_one", 1, false, {{1, 0}}, true},
        ScrollRow{"down_by_seven", 1, false, {{0, 7}}, true},
        ScrollRow{"both_then_back", 1, false, {{13, 0}, {13, 9}, {40, 30}, {37, 31}}, true},
        ScrollRow{"grid_lines_every_way",
                  1,
                  true,
                  {{100, 100}, {101, 98}, {90, 95}, {122, 80}, {121, 81}},
                  true},
        ScrollRow{"jump_past_the_view_then_a_step", 1, false, {{700, 500}, {695, 507}}, true},
        ScrollRow{"back_to_the_sheets_corner", 1, true, {{20, 20}, {3, 2}, {0, 0}}, true},
        ScrollRow{"ratio_two_back_to_the_corner", 2, false, {{9, 9}, {0, 0}}, true},
        ScrollRow{"by_grid_steps", 1, true, {{15, 0}, {30, 0}, {45, 15}, {45, 30}}, true},
        ScrollRow{"ratio_two", 2, false, {{1, 0}, {3, 5}, {60, 61}, {59, 40}}, true},
        ScrollRow{"ratio_two_grid_lines", 2, true, {{100, 100}, {101, 98}, {131, 140}}, true},
        ScrollRow{"ratio_two_jump", 2, false, {{10, 10}, {600, 400}, {603, 401}}, true},
        // 1.5 device pixels cannot be moved: an odd step repaints all, an even one moves.
        ScrollRow{"ratio_one_and_a_half_odd", 1.5, true, {{4, 2}, {5, 2}}, false},
        ScrollRow{"ratio_one_and_a_half_even", 1.5, true, {{4, 2}, {10, 8}, {40, 38}}, true}));

struct BandRow {
  const char* name;
  qreal ratio;
  int threads;
  int sheet;  // sheet units: 100 leaves a margin of background around the sheet
};

class BandPaintTest : public ::testing::TestWithParam<BandRow> {};

// A large picture is painted in bands of rows on several threads, each clipped as a scroll
// strip is: the picture is the one a single painter makes.
TEST_P(BandPaintTest, BandsGiveTheSinglePaintersPicture) {
  const BandRow& row = GetParam();
  ViewSettings settings;
  settings.Zoom = 15;
  settings.ShowGridLines = true;
  Page page = ParsePage(GatePageLines(12, row.sheet), "test.mod", settings.Zoom,
                        MakeTextMeasure(QWidget().logicalDpiY()));
  page.State.ScrollX = 37;
  page.State.ScrollY = 21;
  const QSize area(500, 700);
  const SheetFit fit = FitSheetToView(page.State, settings.Zoom, area);
  const CanvasScene scene{&page, &settings, fit, area, row.ratio, QBrush(Qt::gray)};
  SheetCanvas banded(row.threads), single(1);
  banded.PaintAll(scene);
  single.PaintAll(scene);
  EXPECT_TRUE(banded.Image() == single.Image()) << Difference(banded.Image(), single.Image());
}

INSTANTIATE_TEST_SUITE_P(Rows, BandPaintTest,
                         ::testing::Values(BandRow{"ratio_one_four_bands", 1, 4, 400},
                                           BandRow{"ratio_two_three_bands", 2, 3, 400},
                                           BandRow{"ratio_one_and_a_half", 1.5, 4, 400},
                                           BandRow{"sheet_smaller_than_the_view", 1, 4, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
