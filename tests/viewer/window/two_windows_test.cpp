// Two windows on one library: what one saves is never lost by the other's save, and the
// other is offered the library as it is now.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "viewer/window/library_file_watch.h"
#include "viewer/window/main_window_fixture.h"

namespace kalvaro::testing {
namespace {

class TwoWindows : public MainWindowTest {
 protected:
  void SetUp() override {
    // "Gates" and a model beside it, so that the tree still holds an entry without it.
    path = PutLibrary("gates.mtr", {{"and.mod", ModelFile("and")},
                                    {"or.mod", ModelFile("or")},
                                    {"ListModel.tre", "Gates\r\n\tand.mod\r\nor.mod\r\n"}});
    window->OpenAtStart({path});
    other = std::make_unique<MainWindow>(otherPrompts,
                                         std::make_unique<WorkingFolder>(Scratch("other work")));
    other->show();
    other->OpenAtStart({path});
    ASSERT_TRUE(other->Doc().Session().Tree().FindText(QStringLiteral("Gates")).isValid());
    // The first window deletes "Gates" and saves.
    window->TreeView()->Select(Entry("Gates"));
    prompts.AnswerWith(Answer::Yes);
    Trigger("Removed1");
    Trigger("Save1");
    ASSERT_FALSE(Entry("Gates").isValid());
    ASSERT_FALSE(window->Doc().Session().Modified())
        << (prompts.Texts().empty() ? "" : prompts.Texts().back());
  }

  void TriggerInOther(const char* action) { other->findChild<QAction*>(action)->trigger(); }

  std::string path;
  ScriptedUserPrompts otherPrompts;
  std::unique_ptr<MainWindow> other;
};

TEST_F(TwoWindows, TheOtherSaveAsksAndCancelKeepsWhatTheFirstSaved) {
  const std::string saved = ReadWholeFile(PathFromUtf8(path));
  TriggerInOther("ShowGrideLine");
  ASSERT_TRUE(other->Doc().Session().Modified());
  otherPrompts.AnswerWith(Answer::Cancel);
  TriggerInOther("Save1");
  ASSERT_EQ(otherPrompts.Texts().size(), 1U);
  EXPECT_NE(otherPrompts.Texts()[0].find("was changed on disk"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(PathFromUtf8(path)), saved);
  EXPECT_TRUE(other->Doc().Session().Modified());
}

TEST_F(TwoWindows, TheOtherIsOfferedTheLibraryAsItIsNow) {
  otherPrompts.AnswerWith(Answer::Yes);
  other->findChild<LibraryFileWatch*>()->CheckNow();
  ASSERT_EQ(otherPrompts.Texts().size(), 1U);
  EXPECT_EQ(otherPrompts.Texts()[0], "The library " + path +
                                         " was changed on disk by another window or program. "
                                         "Open it again as it is now?");
  EXPECT_FALSE(other->Doc().Session().Tree().FindText(QStringLiteral("Gates")).isValid());
  otherPrompts.Clear();
  other->findChild<LibraryFileWatch*>()->CheckNow();
  EXPECT_TRUE(otherPrompts.Texts().empty()) << "asked once for one change";
}

// The window's own save changes the file as well, and asks nothing.
TEST_F(TwoWindows, AWindowsOwnSaveIsNotAChange) {
  prompts.Clear();
  window->findChild<LibraryFileWatch*>()->CheckNow();
  EXPECT_TRUE(prompts.Texts().empty());
}

}  // namespace
}  // namespace kalvaro::testing
