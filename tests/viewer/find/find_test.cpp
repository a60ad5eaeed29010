// Finding components on the demo library: the find bar on the page on show and Find in
// Library, each hit shown in the middle of the sheet and marked.
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "viewer/find/find_bar.h"
#include "viewer/find/library_find_panel.h"
#include "viewer/window/main_window_fixture.h"
#include "viewer/window/object_names.h"

namespace kalvaro::testing {
namespace {

using namespace object_names;

class FindTest : public MainWindowTest {
 protected:
  void SetUp() override {
    window->resize(700, 500);
    window->OpenAtStart({KALVARO_DEMO_LIBRARY});
    ASSERT_EQ(window->Doc().CurrentModelName(), "Top.mod");
  }

  void Type(const QString& text) { window->Finder().Bar()->Field()->setText(text); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window->Finder().Bar()->Field(), key, modifiers);
  }
  QString Reference(int component) const {
    const auto& vars = window->Doc().CurrentPage().Data.Components.at(component).Vars;
    return vars.empty() ? QString() : QString::fromStdString(vars.front().Text);
  }
  // The marked component's middle lies inside the sheet's view.
  bool MarkInView() const {
    const std::vector<int>& marks = window->Navigator().MarkedComponents();
    return !marks.empty() && window->Sheet()->rect().contains(ComponentCentre(marks.front()));
  }
};

TEST_F(FindTest, TheFindBarStepsThroughTheHitsOnThePage) {
  Trigger(kFindOnPage);
  ASSERT_TRUE(window->Finder().Bar()->isVisible());
  Type("cnt1");
  ASSERT_EQ(window->Navigator().MarkedComponents().size(), 1u);
  EXPECT_EQ(Reference(window->Navigator().MarkedComponents()[0]), "CNT1");
  EXPECT_EQ(window->Finder().Bar()->CountText(), "1 of 1");
  EXPECT_TRUE(MarkInView());

  Type("U");  // U1, U2 and more
  const int first = window->Navigator().MarkedComponents().at(0);
  Key(Qt::Key_Return);
  const int second = window->Navigator().MarkedComponents().at(0);
  EXPECT_NE(second, first);
  EXPECT_TRUE(window->Finder().Bar()->CountText().startsWith("2 of "));
  EXPECT_TRUE(MarkInView());
  Key(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(window->Navigator().MarkedComponents().at(0), first);
  Key(Qt::Key_Return, Qt::ShiftModifier);  // wraps to the last hit
  EXPECT_NE(window->Navigator().MarkedComponents().at(0), first);

  Type("no such part");
  EXPECT_EQ(window->Finder().Bar()->CountText(), "No match");
  EXPECT_TRUE(window->Navigator().MarkedComponents().empty());
  Type("cnt1");
  Key(Qt::Key_Escape);
  EXPECT_FALSE(window->Finder().Bar()->isVisible());
  EXPECT_TRUE(window->Navigator().MarkedComponents().empty());
}

TEST_F(FindTest, AClickOnTheSheetTakesTheMarkAway) {
  Trigger(kFindOnPage);
  Type("cnt1");
  ASSERT_FALSE(window->Navigator().MarkedComponents().empty());
  SendToSheet(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
  SendToSheet(QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton);
  EXPECT_TRUE(window->Navigator().MarkedComponents().empty());
}

TEST_F(FindTest, FindInLibraryShowsTheModelAndMarksTheComponent) {
  Trigger(kFindInLibrary);
  ASSERT_TRUE(window->Finder().LibraryDock()->isVisible());
  window->Finder().FindInLibrary("/Q");  // the barred output of the flip-flop, on DFF's page only
  QListWidget* hits = window->Finder().LibraryDock()->Hits();
  ASSERT_GE(hits->count(), 1);
  EXPECT_TRUE(hits->item(0)->text().startsWith("Flip-flops \u203A DFF \u203A "))
      << hits->item(0)->text().toStdString();
  window->Finder().ShowLibraryHit(0);
  EXPECT_EQ(window->Doc().CurrentModelName(), "DFF.mod");
  EXPECT_EQ(SelectedText(), "DFF.mod");
  ASSERT_EQ(window->Navigator().MarkedComponents().size(), 1u);
  EXPECT_TRUE(MarkInView());

  window->Finder().FindInLibrary("no such part");
  EXPECT_EQ(hits->count(), 0);
  EXPECT_EQ(window->Finder().LibraryDock()->Note(), "No match");
}

// Hits name component numbers of models of the library they were found in: another library
// opened, even a copy holding models of the same names, keeps none of them.
// A screen reader hears what was found and where it stands in the count, and the keys on the
// page start from the hit.
TEST_F(FindTest, FindingSaysWhatItFoundAndPutsTheKeyboardsCursorOnIt) {
  Trigger(kFindOnPage);
  Type("cnt1");
  const int hit = window->Navigator().MarkedComponents().at(0);
  const QString said = window->Finder().Bar()->Field()->accessibleDescription();
  EXPECT_TRUE(said.startsWith("CNT1")) << said.toStdString();
  EXPECT_TRUE(said.endsWith(": 1 of 1")) << said.toStdString();
  EXPECT_TRUE(said.contains(", at ")) << said.toStdString();
  EXPECT_EQ(window->Sheet()->KeyboardCursor(), hit);
  Type("no such part");
  EXPECT_EQ(window->Finder().Bar()->Field()->accessibleDescription(), "No match");

  window->Finder().FindInLibrary("/Q");
  QListWidget* hits = window->Finder().LibraryDock()->Hits();
  ASSERT_GT(hits->count(), 0);
  window->Finder().ShowLibraryHit(0);
  const QString shown = hits->accessibleDescription();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("1 of %1: ").arg(hits->count())))
      << shown.toStdString();
  EXPECT_EQ(window->Sheet()->KeyboardCursor(), window->Navigator().MarkedComponents().at(0));
}

TEST_F(FindTest, AnotherLibraryOpenedKeepsNoHits) {
  Trigger(kFindOnPage);
  Type("cnt1");
  window->Finder().FindInLibrary("/Q");
  window->Finder().ShowLibraryHit(0);
  ASSERT_FALSE(window->Navigator().MarkedComponents().empty());
  ASSERT_GE(window->Finder().LibraryDock()->Hits()->count(), 1);

  const std::filesystem::path copy = Scratch() / "copy.mtr";
  std::filesystem::copy_file(KALVARO_DEMO_LIBRARY, copy);
  window->OpenAtStart({PathToUtf8(copy)});
  EXPECT_TRUE(window->Navigator().MarkedComponents().empty());
  EXPECT_EQ(window->Finder().LibraryDock()->Hits()->count(), 0);
  EXPECT_EQ(window->Finder().Bar()->CountText(), "");
  window->Finder().ShowLibraryHit(0);  // a row no longer listed
  EXPECT_EQ(window->Doc().CurrentModelName(), "Top.mod");
}

}  // namespace
}  // namespace kalvaro::testing
