/*
 * Runs the window's library commands through their actions and checks the outcome in the session,
 * the caption and the prompts that were recorded. Answers and file choices are queued before the
 * trigger, because a command asks for them while it runs. The session's modified flag connects the
 * cases: a settings change or SetModified raises it, and opening or closing then asks before going
 * on. Saving and closing are tested from tables of rows.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <filesystem>
#include <string>
#include <vector>

#include "support/row_names.h"
#include "viewer/window/main_window_fixture.h"

namespace kalvaro::testing {
namespace {

TEST_F(MainWindowTest, OpenWithUnsavedChangesAnsweredCancelChangesNothing) {
  const std::string path = OpenGatesLibrary();
  // Switching a setting is enough to make the library modified, and it leaves the tree and the
  // model on show as they were.
  Trigger("ShowGrideLine");
  const QString caption = Caption();
  prompts.AnswerWith(Answer::Cancel);
  Trigger("Open");
  // The file chooser's filter would be recorded here too, so a single text proves that Cancel
  // ended the command before a file was asked for.
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Save changes to " + path + "?"});
  EXPECT_EQ(window->Doc().Session().LibraryPath(), path);
  EXPECT_TRUE(window->Doc().Session().Modified());
  EXPECT_EQ(Caption(), caption);
  EXPECT_EQ(SelectedText(), "and.mod");
}

TEST_F(MainWindowTest, OpenChosenInTheDialogShowsThatLibrary) {
  // ListModel.tre describes the tree, one line per entry with a tab for each level: here x.mod
  // sits inside the group G.
  const std::string other =
      PutLibrary("other.mtr", {{"x.mod", ModelFile("x")}, {"ListModel.tre", "G\r\n\tx.mod\r\n"}});
  prompts.Choose(other);
  Trigger("Open");
  EXPECT_EQ(window->Doc().CurrentModelName(), "x.mod");
  EXPECT_EQ(Caption(), QString::fromStdString(other) + " :Model Show [ x.mod ]");
}

// The caption follows the library's file and its modified flag as they change, with no
// other model shown in between.
struct SaveCaptionRow {
  const char* name;
  const char* action;
  const char* chosen;  // the file Save As is given; nullptr: the library keeps its file
};

class SaveCaptionTest : public MainWindowTest,
                        public ::testing::WithParamInterface<SaveCaptionRow> {};

TEST_P(SaveCaptionTest, CaptionFollowsTheChangeAndTheSave) {
  const std::string opened = OpenGatesLibrary();
  Trigger("ShowGrideLine");
  // The leading "* " marks unsaved changes. It has to be there before the save, or its absence
  // afterwards would prove nothing.
  EXPECT_EQ(Caption(), "* " + QString::fromStdString(opened) + " :Model Show [ and.mod ]");
  const std::string saved = GetParam().chosen ? PathToUtf8(Scratch() / GetParam().chosen) : opened;
  // Only the Save As row gets a file queued; the plain save goes back to the file that was opened.
  if (GetParam().chosen) prompts.Choose(saved);
  Trigger(GetParam().action);
  ASSERT_EQ(window->Doc().Session().LibraryPath(), saved);
  EXPECT_FALSE(window->Doc().Session().Modified());
  EXPECT_EQ(Caption(), QString::fromStdString(saved) + " :Model Show [ and.mod ]");
}

INSTANTIATE_TEST_SUITE_P(Rows, SaveCaptionTest,
                         ::testing::Values(SaveCaptionRow{"save", "Save1", nullptr},
                                           SaveCaptionRow{"save_as", "SaveAs1", "copy.mtr"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A refused save (an empty tree has nothing to save) lets the open go on; what it opens is
// the file as it stands, unchanged.
TEST_F(MainWindowTest, OpenAfterARefusedSaveShowsTheLibraryUnmodified) {
  const std::string other =
      PutLibrary("other.mtr", {{"x.mod", ModelFile("x")}, {"ListModel.tre", "G\r\n\tx.mod\r\n"}});
  // New leaves the library without a file, which is why the question below reads "Save changes to
  // ?" with no name in it.
  Trigger("New1");
  Trigger("ShowGrideLine");
  ASSERT_TRUE(window->Doc().Session().Modified());
  prompts.AnswerWith(Answer::Yes);
  prompts.Choose(other);
  Trigger("Open");
  // The texts give the order of events: Yes starts a save, the save is refused because the tree is
  // empty, and the open still goes on to its file chooser, which takes the queued path.
  EXPECT_EQ(prompts.Texts(),
            (std::vector<std::string>{"Save changes to ?", "you must imported models to Save",
                                      "Models (*.mtr)|*.mtr"}));
  EXPECT_EQ(window->Doc().Session().LibraryPath(), other);
  // The flag raised by the settings change belonged to the library before and must not carry over
  // to the opened one.
  EXPECT_FALSE(window->Doc().Session().Modified());
  EXPECT_EQ(Caption(), QString::fromStdString(other) + " :Model Show [ x.mod ]");
}

TEST_F(MainWindowTest, NewEmptiesTreeAndPageAndKeepsTheFlag) {
  OpenGatesLibrary();
  // Raised by hand, so that the check at the end shows New leaving the flag as it found it.
  window->Doc().Session().SetModified(true);
  Trigger("New1");
  EXPECT_EQ(Caption(), "Model Show []");
  EXPECT_EQ(window->TreeView()->model()->rowCount(), 0);
  EXPECT_TRUE(window->Doc().CurrentPage().Data.Components.empty());
  EXPECT_TRUE(window->Doc().Session().LibraryPath().empty());
  EXPECT_TRUE(window->Doc().Session().Modified());
  EXPECT_FALSE(Find<QAction>("Removed1")->isEnabled());
}

TEST_F(MainWindowTest, DeleteFollowsTheSelectionAndAsksFirst) {
  OpenGatesLibrary();
  // Opening the gates library already selects and.mod, so delete is available without a further
  // selection.
  ASSERT_TRUE(Find<QAction>("Removed1")->isEnabled());
  prompts.AnswerWith(Answer::Yes);
  Trigger("Removed1");
  EXPECT_EQ(prompts.Texts(),
            std::vector<std::string>{"Are you sure you want to delete the and.mod from your Tree"});
  EXPECT_FALSE(Entry("and.mod").isValid());
  EXPECT_TRUE(window->Doc().Session().Modified());
}

// Closing asks about unsaved changes; anything short of a save or a "No" keeps the window.
struct CloseRow {
  const char* name;
  bool changed;
  // Given in the order in which the prompts ask for them.
  std::vector<Answer> answers;
  bool cancelSaveDialog;
  // Whether the window goes away, and its working folder with it.
  bool closes;
};

class CloseTest : public MainWindowTest, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(CloseTest, KeepsTheWindowUnlessChangesAreSettled) {
  // A group entry in a library never saved: a save has to ask where.
  window->Doc().Session().ImportEntries(QModelIndex(), QStringLiteral("Group"), QString());
  // Set after the import, so the row's value holds whatever the import did to the flag.
  window->Doc().Session().SetModified(GetParam().changed);
  for (Answer answer : GetParam().answers)
    prompts.AnswerWith(answer);
  if (GetParam().cancelSaveDialog) prompts.CancelChooser();
  // Taken before the close, since a window that closes is expected to remove this folder from
  // disk.
  const std::filesystem::path folder = window->Doc().Session().Folder().Path();

  // QWidget::close returns false when the window refuses to close.
  EXPECT_EQ(window->close(), GetParam().closes);
  EXPECT_EQ(window->isVisible(), !GetParam().closes);
  EXPECT_EQ(std::filesystem::exists(folder), !GetParam().closes);
  EXPECT_TRUE(prompts.AllAnswersUsed());
  if (!GetParam().closes) {
    EXPECT_TRUE(window->Doc().Session().Modified());
    // A refused close must not cost the user the one group entry that was never saved.
    EXPECT_EQ(window->Doc().Session().Tree().rowCount(), 1);
  }
}

// In yes_then_cancelled_save, Yes starts a save, the library has no file yet, and the chooser is
// cancelled. Nothing is saved, so the window, the flag and the entry all stay.
INSTANTIATE_TEST_SUITE_P(
    Close, CloseTest,
    ::testing::Values(CloseRow{"no_changes", false, {}, false, true},
                      CloseRow{"cancel", true, {Answer::Cancel}, false, false},
                      CloseRow{"yes_then_cancelled_save", true, {Answer::Yes}, true, false},
                      CloseRow{"no", true, {Answer::No}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ExitClosesThroughTheSameQuestion) {
  window->Doc().Session().SetModified(true);
  prompts.AnswerWith(Answer::Cancel);
  Trigger("Exit1");
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Save changes to ?"});
}

}  // namespace
}  // namespace kalvaro::testing
