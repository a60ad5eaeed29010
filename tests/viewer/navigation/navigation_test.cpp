// Moving between models on the demo library: drilling into sub-models, the breadcrumb, Back,
// Forward and Up with the view each visit had.
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <map>

#include "viewer/panels/breadcrumb_bar.h"
#include "viewer/window/main_window_fixture.h"
#include "viewer/window/object_names.h"

namespace kalvaro::testing {
namespace {

using namespace object_names;

class NavigationTest : public MainWindowTest {
 protected:
  void SetUp() override {
    window->resize(700, 500);
    window->OpenAtStart({KALVARO_DEMO_LIBRARY});
    ASSERT_EQ(window->Doc().CurrentModelName(), "Top.mod");
  }

  // Double-clicks the sub-model component named name on the page on show.
  void DoubleClickSubModel(const std::string& name) {
    const auto& components = window->Doc().CurrentPage().Data.Components;
    for (std::size_t i = 0; i < components.size(); ++i) {
      if (components[i].Name != name || components[i].KindCode < 600) continue;
      const QPoint at = ComponentCentre(i);
      SendToSheet(QEvent::MouseMove, at);
      SendToSheet(QEvent::MouseButtonPress, at, Qt::LeftButton);
      SendToSheet(QEvent::MouseButtonRelease, at, Qt::LeftButton);
      SendToSheet(QEvent::MouseButtonPress, at, Qt::LeftButton);
      SendToSheet(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
      SendToSheet(QEvent::MouseButtonRelease, at, Qt::LeftButton);
      return;
    }
    ADD_FAILURE() << "no sub-model " << name << " on " << window->Doc().CurrentModelName();
  }

  QString Path() const { return window->Breadcrumb()->Text(); }
  QString SelectedTab() const { return window->Tabs()->tabText(window->Tabs()->currentIndex()); }
  QPoint Scroll() const {
    return {window->Doc().CurrentPage().State.ScrollX, window->Doc().CurrentPage().State.ScrollY};
  }
  // Scrolls as the bars do, as far as they go; the page takes the offsets on the repaint
  // that follows.
  QPoint ScrollTo(QPoint to) {
    QTest::qWait(20);  // the repaints the zoom steps started come first
    QScrollBar* x = window->Sheet()->HorizontalBar();
    QScrollBar* y = window->Sheet()->VerticalBar();
    to = QPoint(std::min(to.x(), x->maximum()), std::min(to.y(), y->maximum()));
    x->setValue(to.x());
    y->setValue(to.y());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Scroll() == to; }, 2000));
    return to;
  }
};

TEST_F(NavigationTest, DrillsDownThroughSubModelPages) {
  EXPECT_EQ(Path(), "Top");
  DoubleClickSubModel("Counter4");
  EXPECT_EQ(window->Doc().CurrentModelName(), "Counter4.mod");
  EXPECT_EQ(Path(), "Top \u203A Counter4");
  EXPECT_EQ(TabTexts(), (std::vector<QString>{"Top", "Counter4", "FullAdder"}));
  const QImage topSymbol = window->BlockSymbol()->Picture();

  // Counter4's page is not the tree entry's: its own used models become the tabs and its
  // block symbol the panel's.
  DoubleClickSubModel("DFF");
  EXPECT_EQ(window->Doc().CurrentModelName(), "DFF.mod");
  EXPECT_EQ(Path(), "Top \u203A Counter4 \u203A DFF");
  EXPECT_EQ(TabTexts(), (std::vector<QString>{"Counter4", "DFF"}));
  EXPECT_EQ(SelectedTab(), "DFF");
  EXPECT_NE(window->BlockSymbol()->Picture(), topSymbol);
  EXPECT_TRUE(Caption().endsWith(" :Sub Model [ DFF ]")) << Caption().toStdString();
  EXPECT_EQ(window->TreeView()->Selected(), Entry("Top.mod")) << "the tree keeps its entry";

  // A tab of the owner's list steps sideways under Counter4.
  window->Tabs()->setCurrentIndex(0);
  EXPECT_EQ(window->Doc().CurrentModelName(), "Counter4.mod");
  EXPECT_EQ(Path(), "Top \u203A Counter4");
}

TEST_F(NavigationTest, BreadcrumbAndUpGoBackUpThePath) {
  DoubleClickSubModel("Counter4");
  DoubleClickSubModel("DFF");
  window->Breadcrumb()->ClickStep(1);
  EXPECT_EQ(window->Doc().CurrentModelName(), "Counter4.mod");
  EXPECT_EQ(Path(), "Top \u203A Counter4");
  Trigger(kGoUp);
  EXPECT_EQ(window->Doc().CurrentModelName(), "Top.mod");
  EXPECT_EQ(Path(), "Top");
  EXPECT_EQ(TabTexts(), (std::vector<QString>{"Top", "Counter4", "FullAdder"}));
  EXPECT_FALSE(Find<QAction>(kGoUp)->isEnabled());
}

// Each step and where the window is after it: the model, the zoom and the scroll position.
struct HistoryStep {
  enum Kind { Drill, Tree, Back, Forward, Up } kind;
  const char* what;  // Drill: the sub-model; Tree: the entry
  const char* shown;
  int zoomSteps;  // zoom steps in after arriving (before the next step), counted from 0
  QPoint scroll;  // the scroll position set after arriving, as far as the bars go
};

TEST_F(NavigationTest, BackAndForwardRestoreEachVisitsView) {
  const int zoom0 = window->Doc().Settings().Zoom;
  std::map<std::string, QPoint> scrolled;  // each model's view as it was set
  const std::vector<HistoryStep> steps = {
      {HistoryStep::Drill, "Counter4", "Counter4.mod", 2, {30, 20}},
      {HistoryStep::Drill, "DFF", "DFF.mod", 3, {5, 9}},
      {HistoryStep::Back, "", "Counter4.mod", 2, {30, 20}},
      {HistoryStep::Back, "", "Top.mod", 0, {0, 0}},
      {HistoryStep::Forward, "", "Counter4.mod", 2, {30, 20}},
      {HistoryStep::Tree, "FullAdder.mod", "FullAdder.mod", 1, {11, 7}},
      {HistoryStep::Back, "", "Counter4.mod", 2, {30, 20}},
      {HistoryStep::Forward, "", "FullAdder.mod", 1, {11, 7}},
  };
  int i = 0;
  for (const HistoryStep& step : steps) {
    SCOPED_TRACE("step " + std::to_string(i++));
    const bool arrivesAnew = step.kind == HistoryStep::Drill || step.kind == HistoryStep::Tree;
    switch (step.kind) {
      case HistoryStep::Drill:
        DoubleClickSubModel(step.what);
        break;
      case HistoryStep::Tree:
        window->TreeView()->Select(Entry(step.what));
        window->Navigator().ShowSelectedModel();
        break;
      case HistoryStep::Back:
        Trigger(kGoBack);
        break;
      case HistoryStep::Forward:
        Trigger(kGoForward);
        break;
      case HistoryStep::Up:
        Trigger(kGoUp);
        break;
    }
    EXPECT_EQ(window->Doc().CurrentModelName(), step.shown);
    if (arrivesAnew) {
      // Set this visit's view: zoom back to the start, then in by the step's count.
      while (window->Doc().Settings().Zoom > zoom0)
        window->Sheet()->ZoomOut();
      for (int k = 0; k < step.zoomSteps; ++k)
        window->Sheet()->ZoomIn();
      scrolled[step.shown] = ScrollTo(step.scroll);
      EXPECT_NE(scrolled[step.shown], QPoint(0, 0)) << "a view to restore";
    } else {
      EXPECT_EQ(window->Doc().Settings().Zoom, zoom0 + 5 * step.zoomSteps);
      const QPoint expected = step.zoomSteps == 0 ? QPoint(0, 0) : scrolled[step.shown];
      EXPECT_EQ(Scroll(), expected);
      EXPECT_EQ(window->Sheet()->HorizontalBar()->value(), expected.x());
    }
  }
}

TEST_F(NavigationTest, TheMouseBackButtonAndTheDropDownListGoBack) {
  DoubleClickSubModel("Counter4");
  DoubleClickSubModel("DFF");
  SendToSheet(QEvent::MouseButtonPress, QPoint(10, 10), Qt::BackButton);
  EXPECT_EQ(window->Doc().CurrentModelName(), "Counter4.mod");
  EXPECT_TRUE(Find<QAction>(kGoForward)->isEnabled());

  auto* button = Find<QToolButton>(kToolButtonBack);
  ASSERT_NE(button->menu(), nullptr);
  emit button->menu()->aboutToShow();
  const QList<QAction*> items = button->menu()->actions();
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0]->text(), "Top");
  items[0]->trigger();
  EXPECT_EQ(window->Doc().CurrentModelName(), "Top.mod");
  EXPECT_FALSE(Find<QAction>(kGoBack)->isEnabled());
}

TEST_F(NavigationTest, AnotherLibraryStartsANewHistory) {
  DoubleClickSubModel("Counter4");
  ASSERT_TRUE(Find<QAction>(kGoBack)->isEnabled());
  Trigger(kNew1);
  EXPECT_FALSE(Find<QAction>(kGoBack)->isEnabled());
  EXPECT_TRUE(Path().isEmpty());
}

}  // namespace
}  // namespace kalvaro::testing
