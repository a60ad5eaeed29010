// The first keys a user presses in a window just opened on the demo library, before any click:
// they reach whoever holds the keyboard, and that is the tree.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "viewer/panels/tree_filter_edit.h"
#include "viewer/window/main_window_fixture.h"

namespace kalvaro::testing {
namespace {

class StartKeysTest : public MainWindowTest {
 protected:
  void SetUp() override {
    window->OpenAtStart({KALVARO_DEMO_LIBRARY});
    ASSERT_EQ(window->Doc().CurrentModelName(), "Top.mod");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  // Through the window, as the keyboard sends it: the widget with the focus takes it.
  void Press(QKeyCombination key) {
    QTest::keyClick(window->windowHandle(), key.key(), key.keyboardModifiers());
  }
};

struct StartKeysRow {
  const char* name;
  std::vector<const char*> commands;  // menu commands before the keys
  std::vector<QKeyCombination> keys;
  const char* selected;  // the tree entry selected after the keys
  const char* shown;     // the model on show after the keys
};

class TreeKeysAtStart : public StartKeysTest, public ::testing::WithParamInterface<StartKeysRow> {};

TEST_P(TreeKeysAtStart, MoveInTheTree) {
  const StartKeysRow& row = GetParam();
  for (const char* command : row.commands)
    Trigger(command);
  for (QKeyCombination key : row.keys)
    Press(key);
  EXPECT_TRUE(window->TreeView()->hasFocus());
  EXPECT_EQ(SelectedText(), row.selected);
  EXPECT_EQ(window->Doc().CurrentModelName(), row.shown);
  EXPECT_EQ(window->TreeFilterBox()->text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TreeKeysAtStart,
    ::testing::Values(
        StartKeysRow{"DownLeavesTheModelOnShow", {}, {Qt::Key_Down}, "Counters", "Top.mod"},
        StartKeysRow{
            "DownAfterNext", {"Next1", "Next1"}, {Qt::Key_Down}, "Arithmetic", "Counter4.mod"},
        StartKeysRow{"UpToTheGroup", {}, {Qt::Key_Up}, "Top", "Top.mod"},
        StartKeysRow{"EndThenUp", {}, {Qt::Key_End, Qt::Key_Up}, "Flip-flops", "Top.mod"},
        StartKeysRow{"UpUpShowsTheModelAbove",
                     {"Next1", "Next1"},
                     {Qt::Key_Up, Qt::Key_Up},
                     "Top.mod",
                     "Top.mod"},
        // Down from the box the user went to, with nothing typed, goes back to the entry on
        // show instead of the first entry.
        StartKeysRow{"FilterThenDownKeepsTheEntryOnShow",
                     {"Next1", "Next1"},
                     {Qt::CTRL | Qt::Key_L, Qt::Key_Down},
                     "Counter4.mod",
                     "Counter4.mod"},
        StartKeysRow{"FilterThenReturnKeepsTheEntryOnShow",
                     {"Next1", "Next1"},
                     {Qt::CTRL | Qt::Key_L, Qt::Key_Return},
                     "Counter4.mod",
                     "Counter4.mod"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartKeysTest, DelDeletesTheEntryOnShow) {
  prompts.AnswerWith(Answer::Yes);
  Press(Qt::Key_Delete);
  EXPECT_EQ(prompts.Texts(),
            std::vector<std::string>{"Are you sure you want to delete the Top.mod from your Tree"});
  EXPECT_FALSE(Entry("Top.mod").isValid());
  EXPECT_TRUE(window->Doc().Session().Modified());
}

// Typing goes to the box once the user asks for it, and leaves the tree as it is.
TEST_F(StartKeysTest, CtrlLGivesTheKeysToTheFilter) {
  Press(Qt::CTRL | Qt::Key_L);
  TreeFilterEdit* box = window->TreeFilterBox();
  EXPECT_TRUE(box->hasFocus());
  Press(Qt::Key_M);
  Press(Qt::Key_Delete);  // at the end of the text: nothing to delete, and no entry goes
  EXPECT_EQ(box->text(), "m");
  EXPECT_TRUE(Entry("Top.mod").isValid());
  EXPECT_TRUE(prompts.Texts().empty());
}

}  // namespace
}  // namespace kalvaro::testing
