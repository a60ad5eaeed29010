#include "library/where_used_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "library/import_dialog_logic.h"
#include "library_fixture.h"
#include "model/formats/tree_file.h"
#include "support/row_names.h"

namespace kalvaro::testing {
namespace {

using Lines = std::vector<std::string>;

// Board uses Counter, which uses DFF; Spare uses DFF too, and only the tree names it, so a
// Save after its entry went deletes its file.
class WhereUsedIndexTest : public SessionTest {
 public:
  WhereUsedIndexTest() {
    session.OpenLibrary(PutLibrary("lib.mtr", {{"Board.mod", ModelUsing("Board", {"Counter"})},
                                               {"Counter.mod", ModelUsing("Counter", {"DFF"})},
                                               {"DFF.mod", ModelUsing("DFF")},
                                               {"Spare.mod", ModelUsing("Spare", {"DFF"})},
                                               {kTreeFileName, "Board.mod\r\nSpare.mod\r\n"}}));
    prompts.Clear();
  }

  Lines DffUsers() { return index.Current().Users("DFF"); }

  // As the import dialog and the window do it; a file that is there already is replaced.
  void Import(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(Scratch("import"));
    Spill(Scratch("import") / name, bytes);
    ImportDialogLogic dialog(session);
    dialog.Prepare({});
    prompts.Choose(ScratchPath("import"));
    dialog.ChooseFolder();
    if (session.Folder().HasFile(name)) prompts.AnswerWith(Answer::Yes);
    ASSERT_TRUE(dialog.Ok(QString::fromStdString(name)));
    session.ImportEntries({}, "Group", QString::fromStdString(name));
  }

  void Remove(const std::string& text) {
    prompts.AnswerWith(Answer::Yes);
    session.RemoveEntry(Entry(text));
  }

  // The files of the library open before stay in the working folder until a Refresh.
  void OpenOther() {
    session.OpenLibrary(PutLibrary("other.mtr", {{"COUNTER.mod", ModelUsing("COUNTER")},
                                                 {"Timer.mod", ModelUsing("Timer", {"DFF"})},
                                                 {kTreeFileName, "Timer.mod\r\n"}}));
  }

  LibrarySession& Session() { return session; }

  WhereUsedIndex index{session.Folder()};
};

struct FollowRow {
  const char* name;
  std::function<void(WhereUsedIndexTest&)> change;
  Lines dffUsers;
};

class WhereUsedIndexFollows : public WhereUsedIndexTest,
                              public ::testing::WithParamInterface<FollowRow> {};

TEST_P(WhereUsedIndexFollows, TheFilesOfTheWorkingFolder) {
  ASSERT_EQ(DffUsers(), (Lines{"Counter", "Spare"}));
  GetParam().change(*this);
  EXPECT_EQ(DffUsers(), GetParam().dffUsers);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WhereUsedIndexFollows,
    ::testing::Values(
        FollowRow{
            "ImportOfANewUser",
            [](WhereUsedIndexTest& t) { t.Import("Shift.mod", ModelUsing("Shift", {"dff"})); },
            {"Counter", "Shift", "Spare"}},
        FollowRow{"ImportReplacingAUser",
                  [](WhereUsedIndexTest& t) { t.Import("Counter.mod", ModelUsing("Counter")); },
                  {"Spare"}},
        // The entry goes from the tree; its file stays until a Save or Refresh.
        FollowRow{"RemovalAlone",
                  [](WhereUsedIndexTest& t) { t.Remove("Spare.mod"); },
                  {"Counter", "Spare"}},
        FollowRow{"RemovalAndSave",
                  [](WhereUsedIndexTest& t) {
                    t.Remove("Spare.mod");
                    t.Session().Save();
                  },
                  {"Counter"}},
        FollowRow{"OpenOfAnotherLibrary",
                  [](WhereUsedIndexTest& t) { t.OpenOther(); },
                  {"Spare", "Timer"}},
        FollowRow{
            "NewAlone", [](WhereUsedIndexTest& t) { t.Session().New(); }, {"Counter", "Spare"}},
        FollowRow{"NewAndRefresh",
                  [](WhereUsedIndexTest& t) {
                    t.Session().New();
                    t.Session().Refresh();
                  },
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Asking again reads nothing while the folder's files stay as they were.
TEST_F(WhereUsedIndexTest, IsReadAgainOnlyAfterTheFolderChanged) {
  ASSERT_EQ(DffUsers(), (Lines{"Counter", "Spare"}));
  Spill(session.Folder().FilePath("Spare.mod"), ModelUsing("Spare"));
  EXPECT_EQ(DffUsers(), (Lines{"Counter", "Spare"}));
  session.Folder().WriteFile("Other.mod", ModelUsing("Other"));
  EXPECT_EQ(DffUsers(), Lines{"Counter"});
}

}  // namespace
}  // namespace kalvaro::testing
