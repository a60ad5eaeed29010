// A library file that another window or program saved over while it was open here: a save
// never drops their changes unasked, and a save of this session's own is not taken for one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library_fixture.h"

namespace kalvaro::testing {
namespace {

class ChangedOnDisk : public SessionTest {
 protected:
  void SetUp() override {
    path = PutGatesLibrary();
    ASSERT_TRUE(session.OpenLibrary(path));
    session.SetModified(true);
  }

  // What another window's save of the same library leaves: other bytes, "Gates" gone.
  void SaveElsewhere() {
    Spill(PathFromUtf8(path), theirs);
    ASSERT_TRUE(session.LibraryChangedOnDisk());
  }

  std::string ChangedQuestion() const {
    return "The library " + path +
           " was changed on disk since it was opened or saved here (by another window or "
           "program).\nYes: overwrite it with this library.\nNo: save this library under "
           "another name.\nCancel: save nothing.";
  }

  std::string path;
  const std::string theirs =
      LibraryOf({{"or.mod", ModelUsing("or")}, {kTreeFileName, "or.mod\r\n"}});
};

TEST_F(ChangedOnDisk, OwnSavesAndTheSameBytesWrittenAgainAskNothing) {
  EXPECT_FALSE(session.LibraryChangedOnDisk());
  ASSERT_EQ(session.Save(), SaveOutcome::Saved);
  Spill(PathFromUtf8(path), Slurp(PathFromUtf8(path)));  // touched, same bytes
  EXPECT_FALSE(session.LibraryChangedOnDisk());
  session.SetModified(true);
  ASSERT_EQ(session.Save(), SaveOutcome::Saved);
  EXPECT_TRUE(prompts.Records().empty()) << prompts.Texts().front();
}

struct ChangedRow {
  const char* name;
  Answer answer;
  SaveOutcome outcome;
  bool overwritten;     // this session's library replaced theirs
  bool savedElsewhere;  // written under the name the chooser gave
};

class SaveOverAChangedFile : public ChangedOnDisk,
                             public ::testing::WithParamInterface<ChangedRow> {};

TEST_P(SaveOverAChangedFile, AsksFirst) {
  const ChangedRow& row = GetParam();
  SaveElsewhere();
  prompts.AnswerWith(row.answer).Choose(ScratchPath("mine.mtr"));

  EXPECT_EQ(session.Save(), row.outcome);

  EXPECT_EQ(prompts.Texts().front(), ChangedQuestion());
  EXPECT_EQ(Slurp(PathFromUtf8(path)) != theirs, row.overwritten);
  EXPECT_EQ(std::filesystem::exists(Scratch("mine.mtr")), row.savedElsewhere);
  EXPECT_EQ(session.Modified(), row.outcome != SaveOutcome::Saved);
  EXPECT_EQ(session.LibraryPath(), row.savedElsewhere ? ScratchPath("mine.mtr") : path);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SaveOverAChangedFile,
    ::testing::Values(ChangedRow{"YesOverwrites", Answer::Yes, SaveOutcome::Saved, true, false},
                      ChangedRow{"NoSavesAs", Answer::No, SaveOutcome::Saved, false, true},
                      ChangedRow{"CancelSavesNothing", Answer::Cancel, SaveOutcome::Abandoned,
                                 false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Closing with "Yes, save" goes through the same question: cancelling it keeps the window.
TEST_F(ChangedOnDisk, CloseThatWouldOverwriteStopsOnCancel) {
  SaveElsewhere();
  prompts.AnswerWith(Answer::Yes).AnswerWith(Answer::Cancel);
  EXPECT_FALSE(session.ConfirmClose());
  EXPECT_EQ(Slurp(PathFromUtf8(path)), theirs);
}

TEST_F(ChangedOnDisk, ReopenShowsTheLibraryAsItIsNow) {
  SaveElsewhere();
  ASSERT_TRUE(session.ReopenFromDisk());
  EXPECT_EQ(TreeShape(session.Tree()), std::vector<std::string>{"0:or.mod"});
  EXPECT_FALSE(session.Modified());
  EXPECT_FALSE(session.LibraryChangedOnDisk());
}

}  // namespace
}  // namespace kalvaro::testing
