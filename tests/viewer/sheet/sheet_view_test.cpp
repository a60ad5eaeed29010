/*
 * Drives a shown SheetView with synthetic mouse and wheel events, scroll bar values and menu
 * actions, then checks the signals, cursor, tool tip, offsets and repaints that result. Nearly all
 * the tests begin with Show, which builds the document and the view and loads the page; component
 * bounds and signal spies can be taken only after it. A spy made late in a test leaves out what
 * the earlier steps emitted, so its place matters. Mouse results are checked at once, while
 * scrolling is awaited because it is carried out on a timer. Parameterised tests keep their cases
 * in a row struct beside them.
 */
#include "viewer/sheet/sheet_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "drawing/page_reader.h"
#include "drawing/text_measure.h"
#include "library/document.h"
#include "library/user_prompts.h"
#include "support/row_names.h"
#include "viewer/sheet/sheet_view_fixture.h"
#include "viewer/sheet/zoom_cursors.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

// One pointer position and the three status texts expected for it. The name is there to tell the
// rows apart; the test body does not read it.
struct StatusRow {
  const char* name;
  // Calls of ZoomIn after Show, each adding 5 to the starting zoom of 5, so 2 means zoom 15.
  int zoomSteps;
  const char* locale;
  // Bar values to set before the pointer moves; a null point leaves the page unscrolled and skips
  // the wait.
  QPoint scroll;
  QPoint pointer;
  QString x, y, current;
};

class StatusTextTest : public SheetViewTest, public ::testing::WithParamInterface<StatusRow> {};

// The position is the pointer plus the scroll offset, divided by the zoom, so it counts grid steps
// from the sheet's corner and not from the view's.
TEST_P(StatusTextTest, PanelsShowGridStepsAndCell) {
  const StatusRow& row = GetParam();
  // Replaces the C locale that SetUp chose. TearDown runs even after a failed ASSERT, so the row's
  // locale cannot leak into the next test.
  QLocale::setDefault(QLocale(QString::fromLatin1(row.locale)));
  Show(PageLines(800, 800));
  for (int i = 0; i < row.zoomSteps; ++i)
    view->ZoomIn();
  if (!row.scroll.isNull()) {
    view->HorizontalBar()->setValue(row.scroll.x());
    view->VerticalBar()->setValue(row.scroll.y());
    ASSERT_TRUE(WaitForScroll(row.scroll.x(), row.scroll.y()));
  }
  QSignalSpy moved(view.get(), &SheetView::PointerMoved);
  MoveTo(row.pointer);
  ASSERT_FALSE(moved.isEmpty());
  // One signal carries all three panels in the order X, Y, cell. The last emission is read, so an
  // earlier one for another position would do no harm.
  const QList<QVariant> panels = moved.last();
  EXPECT_EQ(panels[0].toString(), row.x);
  EXPECT_EQ(panels[1].toString(), row.y);
  EXPECT_EQ(panels[2].toString(), row.current);
}

// A position on a grid line belongs to the cell before it: at zoom 5, pixel 10 reads X= 2.00 but
// lies in cell 1, while pixel 11 lies in cell 2. By the same rule pixel 0 gives cell -1. The
// scrolled row adds first: (100 + 12) / 5 = 22.40 and (50 + 7) / 5 = 11.40, hence cell (22,11).
INSTANTIATE_TEST_SUITE_P(
    Rows, StatusTextTest,
    ::testing::Values(
        StatusRow{"zoom5", 0, "C", {}, {12, 7}, "X= 2.40", "Y= 1.40", "Current: (2,1)"},
        StatusRow{"origin", 0, "C", {}, {0, 0}, "X= 0.00", "Y= 0.00", "Current: (-1,-1)"},
        StatusRow{"cell_edge", 0, "C", {}, {10, 11}, "X= 2.00", "Y= 2.20", "Current: (1,2)"},
        StatusRow{"zoom10", 1, "C", {}, {12, 7}, "X= 1.20", "Y= 0.70", "Current: (1,0)"},
        StatusRow{"zoom15", 2, "C", {}, {12, 7}, "X= 0.80", "Y= 0.47", "Current: (0,0)"},
        StatusRow{
            "scrolled", 0, "C", {100, 50}, {12, 7}, "X= 22.40", "Y= 11.40", "Current: (22,11)"},
        StatusRow{
            "comma_locale", 0, "de_DE", {}, {12, 7}, "X= 2,40", "Y= 1,40", "Current: (2,1)"}));

// "%f" never groups thousands, whatever the locale does with them.
TEST_F(SheetViewTest, FarPositionsAreNotGroupedInThousands) {
  // A locale that writes 1,202.40 when it groups, so a grouping formatter would fail the test.
  QLocale::setDefault(QLocale(QStringLiteral("en_US")));
  // The sheet must be this wide for the bar to reach 6000; QScrollBar clamps a value beyond its
  // range and the wait below would then time out.
  Show(PageLines(30000, 800));
  view->HorizontalBar()->setValue(6000);
  ASSERT_TRUE(WaitForScroll(6000, 0));
  QSignalSpy moved(view.get(), &SheetView::PointerMoved);
  // (6000 + 12) / 5 = 1202.40, the first position range here with four digits before the point.
  MoveTo({12, 7});
  ASSERT_FALSE(moved.isEmpty());
  EXPECT_EQ(moved.last()[0].toString(), QStringLiteral("X= 1202.40"));
  QLocale::setDefault(QLocale::c());
}

// Follows the pointer onto a component and off again. HoverIndex alone does not tell whether
// something is under the pointer, since it keeps its last value; OverComponent, the empty name and
// the disabled action do.
TEST_F(SheetViewTest, HoverShowsHandHintAndName) {
  Show(PageLines());
  QSignalSpy names(view.get(), &SheetView::HoverNameChanged);
  EXPECT_FALSE(view->DescriptionAction()->isEnabled());
  MoveTo(InView(Centre(Bounds(2))));
  ASSERT_FALSE(names.isEmpty());
  EXPECT_EQ(names.last()[0].toString(), "COUNTER");
  EXPECT_EQ(view->HoverIndex(), 2);
  EXPECT_TRUE(view->OverComponent());
  EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(view->toolTip(), "COUNTER");
  EXPECT_TRUE(view->DescriptionAction()->isEnabled());
  MoveTo(QPoint(1, 1));
  EXPECT_EQ(view->HoverIndex(), 2) << "the index stays when the pointer leaves";
  EXPECT_FALSE(view->OverComponent());
  EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(view->toolTip().isEmpty());
  EXPECT_FALSE(view->DescriptionAction()->isEnabled());
  EXPECT_EQ(names.last()[0].toString(), "");
}

// Which point of a component's bounds an axis starts from: the left or top edge, the middle, or
// the right or bottom edge. dx and dy then shift it by pixels.
enum class Anchor { Low, Mid, High };

struct BoundsRow {
  const char* name;
  Anchor x;
  int dx;
  Anchor y;
  int dy;
  bool found;
};

class StrictBoundsTest : public SheetViewTest, public ::testing::WithParamInterface<BoundsRow> {};

// A hit needs Left < x < Right and Top < y < Bottom. Component 2 serves because it stands alone: a
// point just off its edge cannot fall on a neighbour and count as a hit.
TEST_P(StrictBoundsTest, EdgesDoNotCount) {
  Show(PageLines());
  const PixelRect r = Bounds(2);
  auto at = [](Anchor a, int low, int high) {
    return a == Anchor::Low ? low : a == Anchor::High ? high : (low + high) / 2;
  };
  const BoundsRow& row = GetParam();
  MoveTo(InView(QPoint(at(row.x, r.Left, r.Right) + row.dx, at(row.y, r.Top, r.Bottom) + row.dy)));
  EXPECT_EQ(view->OverComponent(), row.found);
}

// The axis that is not under test stays at Mid, well inside, so only the edge named by the row can
// decide the result.
INSTANTIATE_TEST_SUITE_P(
    Rows, StrictBoundsTest,
    ::testing::Values(BoundsRow{"left_edge", Anchor::Low, 0, Anchor::Mid, 0, false},
                      BoundsRow{"inside_left", Anchor::Low, 1, Anchor::Mid, 0, true},
                      BoundsRow{"right_edge", Anchor::High, 0, Anchor::Mid, 0, false},
                      BoundsRow{"inside_right", Anchor::High, -1, Anchor::Mid, 0, true},
                      BoundsRow{"top_edge", Anchor::Mid, 0, Anchor::Low, 0, false},
                      BoundsRow{"bottom_edge", Anchor::Mid, 0, Anchor::High, 0, false},
                      BoundsRow{"inside_corner", Anchor::High, -1, Anchor::High, -1, true}));

TEST_F(SheetViewTest, LowerIndexWinsOnOverlap) {
  Show(PageLines());
  const PixelRect a = Bounds(0), b = Bounds(1);
  // One pixel inside the top-left corner of the overlap, as the edges themselves do not count. The
  // two assertions then prove that the point is inside both components; without them a page whose
  // parts no longer overlap could pass by hitting component 0 alone.
  const QPoint both(std::max(a.Left, b.Left) + 1, std::max(a.Top, b.Top) + 1);
  ASSERT_LT(both.x(), std::min(a.Right, b.Right));
  ASSERT_LT(both.y(), std::min(a.Bottom, b.Bottom));
  MoveTo(InView(both));
  EXPECT_EQ(view->HoverIndex(), 0);
}

struct ToolRow {
  const char* name;
  PointerTool tool;
  Qt::CursorShape shape;
  // A function and not a pixmap: rows such as kZoomIn are namespace constants, set up before main,
  // when there is no QApplication yet and a QPixmap cannot be made. Null means that the cursor has
  // no picture to compare.
  QPixmap (*picture)();
};

class ToolTest : public SheetViewTest, public ::testing::WithParamInterface<ToolRow> {};

TEST_P(ToolTest, ToolSetsItsCursor) {
  Show(PageLines());
  view->SetTool(GetParam().tool);
  EXPECT_EQ(view->Tool(), GetParam().tool);
  EXPECT_EQ(view->cursor().shape(), GetParam().shape);
  if (GetParam().picture) {
    EXPECT_EQ(view->cursor().pixmap().toImage(), GetParam().picture().toImage());
  }
}

// Shared by ToolTest and ZoomToolTest, so a change to either row affects both suites.
const ToolRow kZoomIn{"zoom_in", PointerTool::ZoomIn, Qt::BitmapCursor, &ZoomInCursorPixmap};
const ToolRow kZoomOut{"zoom_out", PointerTool::ZoomOut, Qt::BitmapCursor, &ZoomOutCursorPixmap};

INSTANTIATE_TEST_SUITE_P(Rows, ToolTest,
                         ::testing::Values(ToolRow{"default", PointerTool::Default, Qt::ArrowCursor,
                                                   nullptr},
                                           kZoomIn, kZoomOut));

// Takes only the tool from ToolRow. The default tool is no row here because it does hover.
class ZoomToolTest : public SheetViewTest, public ::testing::WithParamInterface<ToolRow> {};

// Hovers component 2 with the default tool first, so that there is a state for the zoom tool to
// switch off. Choosing the tool disables the description at once, without a pointer move, and the
// later move over component 0 must leave HoverIndex at 2.
TEST_P(ZoomToolTest, NeitherHoversNorOffersDescription) {
  Show(PageLines());
  MoveTo(InView(Centre(Bounds(2))));
  ASSERT_TRUE(view->DescriptionAction()->isEnabled());
  view->SetTool(GetParam().tool);
  EXPECT_FALSE(view->DescriptionAction()->isEnabled());
  // Made after SetTool, so it counts only what the move below emits.
  QSignalSpy names(view.get(), &SheetView::HoverNameChanged);
  MoveTo(InView(Centre(Bounds(0))));
  EXPECT_EQ(names.count(), 0);
  EXPECT_EQ(view->cursor().shape(), Qt::BitmapCursor);
  EXPECT_FALSE(view->OverComponent());
  EXPECT_EQ(view->HoverIndex(), 2);
  EXPECT_TRUE(view->toolTip().isEmpty());
  EXPECT_FALSE(view->DescriptionAction()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Rows, ZoomToolTest, ::testing::Values(kZoomIn, kZoomOut));

// ToolTest compares each cursor with its own maker, which would still pass if both makers drew the
// same picture.
TEST(ZoomCursors, InAndOutDiffer) {
  EXPECT_NE(ZoomInCursorPixmap().toImage(), ZoomOutCursorPixmap().toImage());
}

struct ClickRow {
  const char* name;
  PointerTool tool;
  int zoom;
  int after;
};

class ClickTest : public SheetViewTest, public ::testing::WithParamInterface<ClickRow> {};

// A click emits ZoomChanged exactly once whether or not the zoom changes, so a listener must
// accept a repeated value.
TEST_P(ClickTest, ClickStepsTheZoomAndReportsIt) {
  settings.Zoom = GetParam().zoom;
  Show(PageLines());
  view->SetTool(GetParam().tool);
  QSignalSpy zoomed(view.get(), &SheetView::ZoomChanged);
  QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(Zoom(), GetParam().after);
  ASSERT_EQ(zoomed.count(), 1);
  EXPECT_EQ(zoomed[0][0].toInt(), GetParam().after);
}

// A step is 5 and zooming out stops at 5. With the default tool the click leaves the zoom at 10
// and reports that 10.
INSTANTIATE_TEST_SUITE_P(Rows, ClickTest,
                         ::testing::Values(ClickRow{"in_at_5", PointerTool::ZoomIn, 5, 10},
                                           ClickRow{"out_at_5_keeps_5", PointerTool::ZoomOut, 5, 5},
                                           ClickRow{"out_at_15", PointerTool::ZoomOut, 15, 10},
                                           ClickRow{"default_only_reports", PointerTool::Default,
                                                    10, 10}));

// Clicks quick enough to come as double-clicks are clicks all the same to a zoom tool.
struct QuickClickRow {
  const char* name;
  PointerTool tool;
  int zoom;
  // Calls of DoubleClick, each worth two clicks: 2 here means four steps and four reports, from
  // zoom 5 to 25.
  int doubleClicks;
  int after;
};

class QuickClickTest : public SheetViewTest, public ::testing::WithParamInterface<QuickClickRow> {};

TEST_P(QuickClickTest, EveryClickOfADoubleClickSteps) {
  const QuickClickRow& row = GetParam();
  settings.Zoom = row.zoom;
  Show(PageLines());
  view->SetTool(row.tool);
  QSignalSpy zoomed(view.get(), &SheetView::ZoomChanged);
  for (int i = 0; i < row.doubleClicks; ++i)
    DoubleClick(QPoint(5, 5));
  EXPECT_EQ(Zoom(), row.after);
  EXPECT_EQ(zoomed.count(), 2 * row.doubleClicks);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QuickClickTest,
    ::testing::Values(
        QuickClickRow{"in_double_click_steps_twice", PointerTool::ZoomIn, 5, 1, 15},
        QuickClickRow{"out_double_click_steps_twice", PointerTool::ZoomOut, 20, 1, 10},
        // Four quick clicks: Qt makes the second and the fourth double-clicks.
        QuickClickRow{"in_four_quick_clicks_step_four_times", PointerTool::ZoomIn, 5, 2, 25}));

// The same gesture reports twice with a zoom tool. With the pointer tool the second click belongs
// to the double-click, which DoubleClickTest shows opening a sub-model or a description instead.
TEST_F(SheetViewTest, DoubleClickWithThePointerToolIsNotAZoomClick) {
  Show(PageLines());
  QSignalSpy zoomed(view.get(), &SheetView::ZoomChanged);
  DoubleClick(QPoint(2, 2));
  EXPECT_EQ(zoomed.count(), 1);  // the first click's release only
  EXPECT_EQ(Zoom(), 5);
}

TEST_F(SheetViewTest, ZoomInThenOutReturnsWiresToTheirGrid) {
  Show(PageLines());
  const std::vector<PixelPoint> before = Shown().Data.Wires.at(0).LinePoints;
  // The page line holds the wire as 7,12 to 33,12. Reading it at zoom 5 moves each coordinate up
  // to the next multiple of 5: 7 to 10, 33 to 35 and 12 to 15.
  ASSERT_EQ(before, (std::vector<PixelPoint>{{10, 15}, {35, 15}}));
  view->ZoomIn();
  // At zoom 10 each coordinate is double its value at zoom 5. Going back must give the first
  // points again, so repeated zooming does not let wires drift.
  EXPECT_EQ(Shown().Data.Wires.at(0).LinePoints, (std::vector<PixelPoint>{{20, 30}, {70, 30}}));
  view->ZoomOut();
  EXPECT_EQ(Shown().Data.Wires.at(0).LinePoints, before);
  EXPECT_EQ(Zoom(), 5);
}

TEST_F(SheetViewTest, ZoomStepsRepaintAndReport) {
  Show(PageLines());
  QSignalSpy zoomed(view.get(), &SheetView::ZoomChanged);
  const int repaints = view->RepaintCount();
  view->ZoomIn();
  view->ZoomOut();
  view->ZoomOut();  // at 5: nothing to lay out, still reported
  // Three calls but two repaints: 5 to 10, 10 to 5, then none. The count is read without waiting,
  // so a zoom step repaints within the call.
  EXPECT_EQ(view->RepaintCount(), repaints + 2);
  ASSERT_EQ(zoomed.count(), 3);
  EXPECT_EQ(zoomed[2][0].toInt(), 5);
}

// An empty subModel or a description of -1 means that the signal must not come at all; the test
// checks the counts as well as the values.
struct DoubleClickRow {
  const char* name;
  int component;  // -1: off every component
  QString subModel;
  int description;
};

class DoubleClickTest : public SheetViewTest,
                        public ::testing::WithParamInterface<DoubleClickRow> {};

// Part 1 overlaps part 0, and the lower index wins where they overlap. The expected description 1
// therefore also depends on the centre of part 1 lying outside part 0.
TEST_P(DoubleClickTest, SubModelOrDescription) {
  Show(PageLines());
  const DoubleClickRow& row = GetParam();
  const QPoint at = row.component < 0 ? QPoint(2, 2) : InView(Centre(Bounds(row.component)));
  MoveTo(at);
  QSignalSpy subModels(view.get(), &SheetView::SubModelRequested);
  QSignalSpy descriptions(view.get(), &SheetView::DescriptionRequested);
  DoubleClick(at);
  ASSERT_EQ(subModels.count(), row.subModel.isEmpty() ? 0 : 1);
  if (!row.subModel.isEmpty()) {
    EXPECT_EQ(subModels[0][0].toString(), row.subModel);
  }
  ASSERT_EQ(descriptions.count(), row.description < 0 ? 0 : 1);
  if (row.description >= 0) {
    EXPECT_EQ(descriptions[0][0].toInt(), row.description);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, DoubleClickTest,
                         ::testing::Values(DoubleClickRow{"part", 1, "", 1},
                                           DoubleClickRow{"sub_model", 2, "COUNTER", -1},
                                           DoubleClickRow{"nothing_under", -1, "", -1}));

// Every part of a page may lie inside a frame drawn before or after it: pointing at the part
// reaches the part, pointing at the frame's empty area reaches the frame.
TEST_F(SheetViewTest, PartsInsideAFrameAreReached) {
  const std::string frame =
      "FRAME,2,200,150;601,1;0,0;1,0,0,0,0;5,0,200,150;7,P,1,0,0,0,0,0,0,0;0,5,5,5;";
  // Index order alone cannot pass both rounds: with the frame first it has the lower index 0, yet
  // the part inside it must win as index 1.
  for (bool frameFirst : {true, false}) {
    SCOPED_TRACE(frameFirst ? "frame drawn first" : "frame drawn last");
    const std::string frameLine = "2;5;10,10,0,0;0,0,0;0;";
    const std::string partLine = "1;600;100,100,0,0;0,0,0;0;";
    // The header's second and third numbers are the last component's and the last wire's index: 1
    // for two components, -1 for no wires. The leading 2 and 1 of the component lines pick FRAME
    // and COUNTER from the symbols that follow, counted from 0.
    Show({"5,1,-1,0,0,0,300,200,0,0,0,0,0,0,0,0,0", frameFirst ? frameLine : partLine,
          frameFirst ? partLine : frameLine, kBox, kCounter, frame},
         QSize(600, 500));
    const int part = frameFirst ? 1 : 0;
    const QPoint at = InView(Centre(Bounds(part)));
    MoveTo(at);
    EXPECT_EQ(view->HoverIndex(), part);
    // Show replaces the view in each round, so the spy has to be made anew on the current one.
    QSignalSpy subModels(view.get(), &SheetView::SubModelRequested);
    DoubleClick(at);
    ASSERT_EQ(subModels.count(), 1);
    EXPECT_EQ(subModels[0][0].toString(), "COUNTER");
    // With two components, 1 - part is the frame's index. Three pixels in from its corner is
    // inside the strict bounds and far from the part.
    MoveTo(InView(QPoint(Bounds(1 - part).Left + 3, Bounds(1 - part).Top + 3)));
    EXPECT_EQ(view->HoverIndex(), 1 - part);
  }
}

// Items are found by position, so adding or moving one shifts the indices below. SheetByKeys
// checks the same popup inside the main window, where it expects 10 items.
TEST_F(SheetViewTest, PopupMenuItems) {
  Show(PageLines());
  const QList<QAction*> items = view->PopupMenu()->actions();
  // The old program's items first; the zoom steps after them, for the keyboard's menu.
  ASSERT_EQ(items.size(), 8);
  EXPECT_EQ(items[0]->text(), "Get Next Page");
  EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
  EXPECT_EQ(items[1]->text(), "Get Prev Page");
  EXPECT_EQ(items[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  EXPECT_TRUE(items[2]->isSeparator());
  EXPECT_EQ(items[3], view->DescriptionAction());
  EXPECT_EQ(items[3]->text(), "Description");

  QSignalSpy next(view.get(), &SheetView::NextRequested);
  QSignalSpy prev(view.get(), &SheetView::PrevRequested);
  QSignalSpy descriptions(view.get(), &SheetView::DescriptionRequested);
  items[0]->trigger();
  items[1]->trigger();
  // The description action is disabled while nothing is under the pointer, and a disabled QAction
  // does not fire on trigger(). The move enables it and also sets the index 1 that the signal
  // carries.
  MoveTo(InView(Centre(Bounds(1))));
  items[3]->trigger();
  EXPECT_EQ(next.count(), 1);
  EXPECT_EQ(prev.count(), 1);
  ASSERT_EQ(descriptions.count(), 1);
  EXPECT_EQ(descriptions[0][0].toInt(), 1);

  EXPECT_TRUE(items[4]->isSeparator());
  EXPECT_EQ(items[5]->text(), "Zoom In");
  EXPECT_EQ(items[6]->text(), "Zoom Out");
  EXPECT_EQ(items[7]->text(), "Zoom to Fit");
  QSignalSpy zooms(view.get(), &SheetView::ZoomChanged);
  items[5]->trigger();
  items[6]->trigger();
  ASSERT_EQ(zooms.count(), 2);
  // Zoom In reports 10 and Zoom Out 5, so comparing the two shows that the items are not swapped.
  EXPECT_LT(zooms[1][0].toInt(), zooms[0][0].toInt());
}

TEST_F(SheetViewTest, BurstOfScrollChangesRepaintsOnce) {
  Show(PageLines(800, 800));
  const int repaints = view->RepaintCount();
  // Twenty changes without returning to the event loop, so no timer can fire between them. The
  // last ones, 100 and 50, are the offsets awaited below.
  for (int i = 1; i <= 10; ++i) {
    view->HorizontalBar()->setValue(i * 10);
    view->VerticalBar()->setValue(i * 5);
  }
  EXPECT_EQ(view->RepaintCount(), repaints) << "nothing before the timer ticks";
  ASSERT_TRUE(WaitForScroll(100, 50));
  // Leaves time for a surplus repaint to happen; checking as soon as the offsets match could miss
  // it.
  QTest::qWait(30);
  EXPECT_EQ(view->RepaintCount(), repaints + 1);

  view->VerticalBar()->setValue(60);
  ASSERT_TRUE(WaitForScroll(100, 60));
  QTest::qWait(30);
  EXPECT_EQ(view->RepaintCount(), repaints + 2) << "a later change repaints again";
}

TEST_F(SheetViewTest, RepaintTimerRepaintsOnce) {
  Show(PageLines());
  const int repaints = view->RepaintCount();
  view->StartRepaintTimer();
  EXPECT_TRUE(QTest::qWaitFor([&] { return view->RepaintCount() > repaints; }, 2000));
  // A timer that kept running would repaint again during this wait.
  QTest::qWait(30);
  EXPECT_EQ(view->RepaintCount(), repaints + 1);
}

struct WheelRow {
  const char* name;
  Qt::KeyboardModifiers modifiers;
  // Qt's angle delta, in which 120 is one notch of a common wheel. Negative values move towards
  // the sheet's far edge, so the offset grows.
  QPoint angle;
  QPoint scroll;
};

class WheelTest : public SheetViewTest, public ::testing::WithParamInterface<WheelRow> {};

TEST_P(WheelTest, WheelScrollsABar) {
  // Larger than the view both ways, so that both bars have room to move.
  Show(PageLines(800, 800));
  const WheelRow& row = GetParam();
  QWheelEvent wheel(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(), row.angle,
                    Qt::NoButton, row.modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.get(), &wheel);
  EXPECT_TRUE(WaitForScroll(row.scroll.x(), row.scroll.y()));
}

// One notch is three grid steps of 5 pixels.
INSTANTIATE_TEST_SUITE_P(
    Rows, WheelTest,
    ::testing::Values(WheelRow{"down", Qt::NoModifier, {0, -120}, {0, 15}},
                      WheelRow{"shift_sideways", Qt::ShiftModifier, {0, -240}, {30, 0}},
                      WheelRow{"tilt", Qt::NoModifier, {-120, 0}, {15, 0}}));

struct BarsRow {
  const char* name;
  int sheetWidth, sheetHeight;
  int zoomSteps;
  bool barX, barY;
};

class ScrollBarsTest : public SheetViewTest, public ::testing::WithParamInterface<BarsRow> {};

// The bars reach exactly the sheet's far edge: range plus the visible part is the sheet, and
// the visible part is what the bars leave uncovered.
TEST_P(ScrollBarsTest, HiddenWhenTheSheetFitsElseRangedToTheOverflow) {
  const BarsRow& row = GetParam();
  Show(PageLines(row.sheetWidth, row.sheetHeight));
  for (int i = 0; i < row.zoomSteps; ++i)
    view->ZoomIn();
  // Pixels per sheet unit, rounded up: zoom 5 gives 9 / 5 = 1 and zoom 10 gives 14 / 5 = 2.
  const int scale = (Zoom() + 4) / 5;
  const QScrollBar* x = view->HorizontalBar();
  const QScrollBar* y = view->VerticalBar();
  ASSERT_EQ(x->isVisible(), row.barX);
  ASSERT_EQ(y->isVisible(), row.barY);
  const QSize image = view->ViewImage().size();
  // A QImage's size counts device pixels while widget sizes are logical, so these sums presuppose
  // a pixel ratio of 1.
  EXPECT_EQ(image.width() + (row.barY ? y->width() : 0), view->width());
  EXPECT_EQ(image.height() + (row.barX ? x->height() : 0), view->height());
  if (row.barX) {
    EXPECT_EQ(x->minimum(), 0);
    // For the wide row the image is 400 pixels across and the sheet 800, so the maximum must be
    // 400. A larger one would scroll past the sheet, a smaller one would hide its edge.
    EXPECT_EQ(x->maximum() + image.width(), row.sheetWidth * scale);
    // QRect's bottom() and right() name the last pixel inside, hence the - 1.
    EXPECT_EQ(x->geometry().bottom(), view->height() - 1);
  }
  if (row.barY) {
    EXPECT_EQ(y->maximum() + image.height(), row.sheetHeight * scale);
    EXPECT_EQ(y->geometry().right(), view->width() - 1);
  }
}

// The view is 400 x 300; a bar is some pixels thick, more than 5.
INSTANTIATE_TEST_SUITE_P(Rows, ScrollBarsTest,
                         ::testing::Values(BarsRow{"fits", 300, 200, 0, false, false},
                                           BarsRow{"wide", 800, 200, 0, true, false},
                                           BarsRow{"both", 800, 800, 0, true, true},
                                           BarsRow{"zoomed_until_both", 300, 200, 1, true, true},
                                           BarsRow{"narrowed_by_the_other_bar", 395, 800, 0, true,
                                                   true}));

// At zoom 10 the sheet is 600 pixels wide and can be scrolled by 50; at zoom 5 its 300 pixels fit.
// An offset left at 50 would keep the sheet shifted with no bar to bring it back, so ZoomOut
// itself must clear it.
TEST_F(SheetViewTest, ZoomingOutHidesTheBarAndResetsItsOffset) {
  Show(PageLines(300, 200));
  view->ZoomIn();
  view->HorizontalBar()->setValue(50);
  ASSERT_TRUE(WaitForScroll(50, 0));
  view->ZoomOut();
  EXPECT_FALSE(view->HorizontalBar()->isVisible());
  EXPECT_EQ(Shown().State.ScrollX, 0);
}

TEST_F(SheetViewTest, LoadedPageTakesItsStoredOffsets) {
  std::vector<std::string> lines = PageLines(800, 800);
  // The usual header with its tenth and eleventh numbers, the horizontal and vertical offsets, set
  // to 70 and 40. The 800 x 800 sheet gives the bars enough range to hold them.
  lines[0] = "5,2,0,0,0,0,800,800,0,70,40,0,0,0,0,0,0";
  Show(lines);
  EXPECT_EQ(view->HorizontalBar()->value(), 70);
  EXPECT_EQ(view->VerticalBar()->value(), 40);
}

}  // namespace
}  // namespace kalvaro
