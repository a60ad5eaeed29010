// The sheet view's zooms besides the tools: Ctrl+wheel and pinches about the pointer, Zoom to
// Fit and Zoom 100%; and the arithmetic behind them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <cstdlib>
#include <optional>

#include "drawing/drawn_extent.h"
#include "support/row_names.h"
#include "viewer/sheet/sheet_view.h"
#include "viewer/sheet/sheet_view_fixture.h"
#include "viewer/sheet/view_zoom.h"
#include "viewer/sheet/zoom_gesture.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

// Send turns the value into a Qt event; the checks afterwards are the same for both kinds.
enum class Gesture { Wheel, Pinch };

// Scroll and pointer are in pixels, while startZoom is pixels per grid step, so pixels divided by
// the zoom give grid steps.
struct PointerRow {
  const char* name;
  Gesture gesture;
  bool in;
  int startZoom;
  QPoint scroll;   // before the zoom
  QPoint pointer;  // in the view
};

class PointerZoomTest : public SheetViewTest, public ::testing::WithParamInterface<PointerRow> {
 protected:
  // Sends one event that is worth exactly one zoom step of 5. The event lives on the stack, which
  // works because sendEvent delivers it before returning.
  void Send(const PointerRow& row) {
    if (row.gesture == Gesture::Wheel) {
      // An angle of 120 is one notch of a common wheel. Ctrl must be held, as this is the zoom by
      // Ctrl+wheel, and the local and global positions must name the same spot.
      QWheelEvent wheel(QPointF(row.pointer), view->mapToGlobal(QPointF(row.pointer)), QPoint(),
                        QPoint(0, row.in ? 120 : -120), Qt::NoButton, Qt::ControlModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(view.get(), &wheel);
      return;
    }
    // Spreading by three quarters makes one step from any zoom of 20 or less.
    const qreal change = row.in ? 0.75 : -0.4;
    // The change is relative: 0.75 makes a factor of 1.75, past the 15/10 = 1.5 that pinch_in
    // needs, and -0.4 makes 0.6, below the 10/15 = 0.67 that pinch_out needs. Neither reaches a
    // second step, which would take 2.0 or 0.33.
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2,
                              QPointF(row.pointer), QPointF(row.pointer),
                              view->mapToGlobal(QPointF(row.pointer)), change, QPointF());
    QApplication::sendEvent(view.get(), &pinch);
  }
};

// The sheet point under the pointer, in grid steps, stays under it within a pixel.
TEST_P(PointerZoomTest, KeepsTheSheetPointUnderThePointer) {
  const PointerRow& row = GetParam();
  // The zoom has to be in the settings before Show, so that the view opens at it and no zoom
  // signal is needed to get there.
  settings.Zoom = row.startZoom;
  Show(PageLines(800, 800));
  view->HorizontalBar()->setValue(row.scroll.x());
  view->VerticalBar()->setValue(row.scroll.y());
  // The sums below take the row's scroll as given, so the test stops here if the view did not
  // reach it.
  ASSERT_TRUE(WaitForScroll(row.scroll.x(), row.scroll.y()));
  // Created after the view is set up, so that it counts the signals of the gesture alone.
  QSignalSpy zoomed(view.get(), &SheetView::ZoomChanged);
  const double before = row.startZoom;
  // Pixel on the sheet divided by the zoom. In wheel_in_mid_view x is (200 + 300) / 10 = 50 grid
  // steps; at zoom 15 that is pixel 750, so the scroll must become 750 - 200 = 550.
  const double sheetX = (row.pointer.x() + row.scroll.x()) / before;
  const double sheetY = (row.pointer.y() + row.scroll.y()) / before;

  Send(row);

  const int after = row.in ? row.startZoom + 5 : row.startZoom - 5;
  ASSERT_EQ(Zoom(), after);
  ASSERT_EQ(zoomed.count(), 1);
  EXPECT_EQ(zoomed[0][0].toInt(), after);
  // Offsets are whole pixels but the point need not be. In wheel_out x is 911 / 15 * 10 = 607.33,
  // which asks for a scroll of 296.33, hence the tolerance of one pixel.
  EXPECT_LE(std::abs(row.pointer.x() + Shown().State.ScrollX - sheetX * after), 1.0);
  EXPECT_LE(std::abs(row.pointer.y() + Shown().State.ScrollY - sheetY * after), 1.0);
  // The bars must follow the offsets of the drawn picture, or the next scroll would start from a
  // stale place.
  EXPECT_EQ(view->HorizontalBar()->value(), Shown().State.ScrollX);
  EXPECT_EQ(view->VerticalBar()->value(), Shown().State.ScrollY);
}

// The rows that zoom out start scrolled far enough for the new offsets to stay above zero:
// wheel_out_far_right goes from 1000 to 1360 / 20 * 15 - 360 = 660 across.
INSTANTIATE_TEST_SUITE_P(
    Rows, PointerZoomTest,
    ::testing::Values(
        PointerRow{"wheel_in_at_the_corner", Gesture::Wheel, true, 10, {0, 0}, {0, 0}},
        PointerRow{"wheel_in_mid_view", Gesture::Wheel, true, 10, {300, 200}, {200, 150}},
        PointerRow{"wheel_in_off_centre", Gesture::Wheel, true, 5, {100, 37}, {13, 251}},
        PointerRow{"wheel_out", Gesture::Wheel, false, 15, {600, 500}, {311, 7}},
        PointerRow{"wheel_out_far_right", Gesture::Wheel, false, 20, {1000, 900}, {360, 280}},
        PointerRow{"pinch_in", Gesture::Pinch, true, 10, {250, 120}, {101, 99}},
        PointerRow{"pinch_out", Gesture::Pinch, false, 15, {500, 400}, {333, 17}}));

TEST_F(SheetViewTest, SmallCtrlTurnsAddUpToAStep) {
  Show(PageLines(800, 800));
  auto turn = [&](int angle) {
    QWheelEvent wheel(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, angle), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(view.get(), &wheel);
  };
  // Half a notch changes nothing yet, but the view has to keep it until the next event: 60 + 60 =
  // 120 makes the step.
  turn(60);
  EXPECT_EQ(Zoom(), 5);
  turn(60);
  EXPECT_EQ(Zoom(), 10);
  EXPECT_EQ(Shown().State.ScrollY, 50) << "(50, 50) of zoom 5 is (100, 100) of zoom 10";
}

struct FitRow {
  const char* name;
  std::vector<std::string> lines;
  int startZoom;
  QSize view;
};

class ZoomToFitTest : public SheetViewTest, public ::testing::WithParamInterface<FitRow> {};

// The drawing with a grid step around it is in view, in its middle, also where it lies near
// the sheet's edge; the next step would not fit.
TEST_P(ZoomToFitTest, FitsTheDrawingWithAGridStepAround) {
  // The zoom found is not written in the rows. The test checks it by its properties: the margins
  // fit, they are equal, and one step more would be too large.
  const FitRow& row = GetParam();
  settings.Zoom = row.startZoom;
  Show(row.lines, row.view);
  QSignalSpy zoomed(view.get(), &SheetView::ZoomChanged);
  view->ZoomToFit();
  const int zoom = Zoom();
  // One signal for the whole jump, however many steps of 5 lie between the old zoom and the new.
  ASSERT_EQ(zoomed.count(), 1);
  // Measured after the zoom, so the extent is in pixels of the new zoom, like the scroll offsets
  // it is compared with.
  const std::optional<SheetBox> extent = DrawnExtent(Shown(), view->Measure());
  ASSERT_TRUE(extent);
  const QSize area = view->ViewImage().deviceIndependentSize().toSize();
  const std::int64_t left = Shown().State.ScrollX, top = Shown().State.ScrollY;
  // A grid step is zoom pixels wide, so moving each edge out by zoom gives the margin that has to
  // be in view.
  EXPECT_GE(extent->Left - zoom, left);
  EXPECT_GE(extent->Top - zoom, top);
  EXPECT_LE(extent->Right + zoom, left + area.width());
  EXPECT_LE(extent->Bottom + zoom, top + area.height());
  // Compares the gaps on both sides. The last visible column is left + width - 1, and an odd
  // number of spare pixels cannot be halved: with 400 columns from 0 and an extent of 100 to 300
  // the gaps are 100 and 99.
  EXPECT_LE(std::abs((extent->Left - left) - (left + area.width() - 1 - extent->Right)), 1);
  EXPECT_LE(std::abs((extent->Top - top) - (top + area.height() - 1 - extent->Bottom)), 1);
  // At the largest zoom there is no next step to rule out.
  if (zoom < kLargestFitZoom) {
    EXPECT_FALSE(FitsAt(*extent, zoom, zoom + 5, area));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ZoomToFitTest,
    ::testing::Values(FitRow{"small_drawing_grows", PageLines(800, 800), 5, {400, 300}},
                      FitRow{"gates_shrink", GatePageLines(6, 400), 20, {400, 300}},
                      FitRow{"wide_view", GatePageLines(4, 200), 5, {700, 200}},
                      FitRow{"tall_view", GatePageLines(4, 200), 35, {200, 500}},
                      FitRow{"sheet_smaller_than_the_view", GatePageLines(2, 80), 5, {600, 500}}));

// Where the drawing lies near the sheet's top-left corner, the view shows its ground before
// the sheet, and the sheet's own picture begins where the offsets say.
TEST_F(SheetViewTest, ZoomToFitShowsTheGroundBeforeTheSheetToCentre) {
  Show(GatePageLines(2, 400), QSize(600, 300));
  view->ZoomToFit();
  // A negative offset means that the sheet begins inside the view: with ScrollX at -40, column 39
  // is still ground and column 40 is the sheet's first.
  const int x = -Shown().State.ScrollX, y = -Shown().State.ScrollY;
  ASSERT_GT(x, 0);
  const QImage image = view->ViewImage();
  const QColor ground = view->palette().window().color();
  EXPECT_EQ(image.pixelColor(x - 1, 150), ground);
  // If the sheet begins above the view, y is negative and the row is counted from the top of the
  // image instead.
  EXPECT_NE(image.pixelColor(x, std::max(y, 0) + 2), ground) << "the sheet's white edge";
}

TEST_F(SheetViewTest, ZoomToFitLeavesAnEmptyPage) {
  // Differs from the 5 a view has otherwise, so a fall back to that zoom would be noticed too.
  settings.Zoom = 15;
  Show({"5,-1,-1,0,0,0,300,200,0,0,0,0,0,0,0,0,0"});
  QSignalSpy zoomed(view.get(), &SheetView::ZoomChanged);
  view->ZoomToFit();
  EXPECT_EQ(Zoom(), 15);
  EXPECT_EQ(zoomed.count(), 0);
}

TEST_F(SheetViewTest, ZoomToActualSizeIsTheZoomShownAsAHundredAboutTheCentre) {
  Show(PageLines(800, 800));
  view->HorizontalBar()->setValue(100);
  view->VerticalBar()->setValue(80);
  ASSERT_TRUE(WaitForScroll(100, 80));
  const QSize area = view->ViewImage().deviceIndependentSize().toSize();
  // The middle pixel in grid steps. With an area 400 wide it is (200 + 100) / 5 = 60, which is
  // pixel 6000 at zoom 100, so the scroll would be 5800.
  const double centreX = (area.width() / 2 + 100) / 5.0;
  const double centreY = (area.height() / 2 + 80) / 5.0;
  QSignalSpy zoomed(view.get(), &SheetView::ZoomChanged);
  view->ZoomToActualSize();
  EXPECT_EQ(Zoom(), 100);
  ASSERT_EQ(zoomed.count(), 1);
  EXPECT_EQ(zoomed[0][0].toInt(), 100);
  const QSize now = view->ViewImage().deviceIndependentSize().toSize();
  ASSERT_EQ(now, area) << "both bars showed already";
  EXPECT_LE(std::abs(now.width() / 2 + Shown().State.ScrollX - centreX * 100), 1.0);
  EXPECT_LE(std::abs(now.height() / 2 + Shown().State.ScrollY - centreY * 100), 1.0);
}

// The extent is in pixels at the zoom "at"; the last field is the zoom expected for the area.
struct FitZoomRow {
  const char* name;
  SheetBox extent;
  int at;
  QSize area;
  int zoom;
};

class FitZoomTest : public ::testing::TestWithParam<FitZoomRow> {};

TEST_P(FitZoomTest, LargestStepWithAGridStepAround) {
  const FitZoomRow& row = GetParam();
  EXPECT_EQ(FitZoom(row.extent, row.at, row.area), row.zoom);
}

// Results are multiples of 5, so 399 / 10 = 39.9 gives 35. In height_limits the height needs 8 + 2
// steps, so 200 / 10 = 20 wins over the 400 / 4 = 100 of the width. A point still needs its 2
// steps around, and 4000 / 2 = 2000 is cut to 400.
INSTANTIATE_TEST_SUITE_P(
    Rows, FitZoomTest,
    ::testing::Values(
        // 8 grid steps across and 2 around: 10 steps of 40 in 400.
        FitZoomRow{"exact", {100, 100, 180, 120}, 10, {400, 400}, 40},
        FitZoomRow{"one_pixel_short", {100, 100, 180, 120}, 10, {399, 400}, 35},
        FitZoomRow{"height_limits", {0, 0, 20, 80}, 10, {400, 200}, 20},
        FitZoomRow{"never_below_five", {0, 0, 5000, 5000}, 5, {300, 300}, 5},
        FitZoomRow{"a_point_stops_at_the_largest", {50, 50, 50, 50}, 5, {4000, 4000}, 400}));

struct RescaleRow {
  const char* name;
  std::int64_t pixel;
  int from, to;
  std::int64_t rescaled;
};

class RescaleTest : public ::testing::TestWithParam<RescaleRow> {};

// The result is pixel * to / from, with halves rounded up, also below zero: -10.5 becomes -10, not
// -11. Negative pixels matter because a view may begin before the sheet.
TEST_P(RescaleTest, NearestPixelOfTheSamePoint) {
  const RescaleRow& row = GetParam();
  EXPECT_EQ(Rescaled(row.pixel, row.from, row.to), row.rescaled);
}

INSTANTIATE_TEST_SUITE_P(Rows, RescaleTest,
                         ::testing::Values(RescaleRow{"grows", 7, 10, 15, 11},       // 10.5 up
                                           RescaleRow{"shrinks", 7, 15, 10, 5},      // 4.67
                                           RescaleRow{"negative", -7, 10, 15, -10},  // -10.5 up
                                           RescaleRow{"same", 123, 20, 20, 123}));

TEST(ZoomGestureTest, WheelTurnsAddUpToNotchesAndTurningBackStartsAfresh) {
  ZoomGesture gesture;
  EXPECT_EQ(gesture.WheelSteps(40), 0);
  EXPECT_EQ(gesture.WheelSteps(40), 0);
  EXPECT_EQ(gesture.WheelSteps(40), 1);
  // A single large turn may be worth several steps: 360 / 120 = 3, with nothing left over.
  EXPECT_EQ(gesture.WheelSteps(360), 3);
  EXPECT_EQ(gesture.WheelSteps(100), 0);
  EXPECT_EQ(gesture.WheelSteps(-100), 0) << "not the 100 left over undone";
  // This call tells the two behaviours apart. Starting afresh gives -100 - 20 = -120, a step out;
  // had the 100 been undone, the sum would be -20 and no step.
  EXPECT_EQ(gesture.WheelSteps(-20), -1);
}

// Holds one change per event and the steps expected from each; the zoom stays the same throughout
// the row.
struct PinchRow {
  const char* name;
  std::vector<qreal> changes;
  int zoom;
  std::vector<int> steps;
};

class PinchTest : public ::testing::TestWithParam<PinchRow> {};

TEST_P(PinchTest, AStepOnceTheFingersSpreadAsFarAsItMagnifies) {
  const PinchRow& row = GetParam();
  // One gesture for the whole row, since the factors 1 + change multiply up inside it from call to
  // call.
  ZoomGesture gesture;
  std::vector<int> steps;
  for (qreal change : row.changes)
    steps.push_back(gesture.PinchSteps(change, row.zoom));
  EXPECT_EQ(steps, row.steps);
}

// In closing_at_five, a kept 0.5 would turn the later factor of 2.0 into 1.0 and no step;
// forgotten, 2.0 reaches 10/5.
INSTANTIATE_TEST_SUITE_P(
    Rows, PinchTest,
    ::testing::Values(
        // From 20 a step in is 25/20: 1.1 then 1.1 * 1.1 = 1.21, then 1.331.
        PinchRow{"in_at_twenty", {0.1, 0.1, 0.1}, 20, {0, 0, 1}},
        // A step out is 15/20 = 0.75: 0.9, 0.81, 0.729.
        PinchRow{"out_at_twenty", {-0.1, -0.1, -0.1}, 20, {0, 0, -1}},
        // Closing at the smallest zoom is forgotten: one spread of a step still steps.
        PinchRow{"closing_at_five", {-0.5, 1.0}, 5, {0, 1}}));

}  // namespace
}  // namespace kalvaro
