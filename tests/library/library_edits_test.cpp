// Undo and redo of the library's edits: the working folder's files, the tree and the
// settings go back byte for byte, and the modified flag follows the saved state.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "library/import_dialog_logic.h"
#include "library/library_session.h"
#include "library_fixture.h"

namespace kalvaro {
namespace {

namespace fs = std::filesystem;
using testing::ModelUsing;
using testing::SessionTest;
using testing::Slurp;
using testing::Spill;
using testing::TreeShape;

// Everything of the library an edit may change, comparable as a whole.
struct LibraryState {
  std::map<std::string, std::string> Files;
  std::vector<std::string> Tree;
  std::vector<std::string> Settings;
  friend bool operator==(const LibraryState&, const LibraryState&) = default;
};

void PrintTo(const LibraryState& state, std::ostream* out) {
  for (const auto& [name, bytes] : state.Files)
    *out << name << " (" << bytes.size() << " bytes) ";
  for (const std::string& line : state.Tree)
    *out << "[" << line << "] ";
  for (const std::string& line : state.Settings)
    *out << line << ",";
}

class LibraryEdits : public SessionTest {
 public:
  // Gates/and.mod, Gates/or.mod; and.mod uses half.mod; lone.mod nothing reaches. The tree
  // file ends its lines with LF, as no save of the program writes it.
  void OpenLibrary() {
    fs::create_directory(Scratch("in"));
    Spill(Scratch("in") / "new.mod", ModelUsing("new"));
    Spill(Scratch("in") / "and.mod", ModelUsing("and") + "imported");
    ASSERT_TRUE(session.OpenLibrary(
        PutLibrary("gates.mtr", {{"and.mod", ModelUsing("and", {"half"})},
                                 {"or.mod", ModelUsing("or")},
                                 {"half.mod", ModelUsing("half")},
                                 {"lone.mod", ModelUsing("lone")},
                                 {kTreeFileName, "Gates\n\tand.mod\n\tor.mod\n"}})));
    prompts.Clear();
  }

  LibraryState State() const {
    LibraryState state;
    const FileNameIndex listing = session.Folder().List();
    for (const std::string& name : listing.Names())
      state.Files[name] = FolderFile(name);
    state.Tree = TreeShape(session.Tree());
    state.Settings = SettingsLines(session.Settings());
    return state;
  }

  void Import(const std::string& selected, const std::string& parent, const std::string& model,
              const std::vector<Answer>& answers = {}) {
    prompts.Choose(ScratchPath("in"));
    for (Answer answer : answers)
      prompts.AnswerWith(answer);
    ImportDialogLogic dialog(session);
    dialog.Prepare(Entry(selected));
    dialog.ChooseFolder();
    if (dialog.Ok(QString::fromStdString(model)))
      session.ImportEntries(Entry(selected), QString::fromStdString(parent),
                            QString::fromStdString(model));
  }

  void Delete(const std::string& text) {
    prompts.AnswerWith(Answer::Yes);
    session.RemoveEntry(Entry(text));
  }

  void Rename(const std::string& text, const std::string& to) {
    session.Tree().setData(Entry(text), QString::fromStdString(to), Qt::EditRole);
  }

  LibrarySession& Session() { return session; }
  QModelIndex At(const std::string& text) const { return Entry(text); }

  void SheetColor(std::int32_t color) {
    ViewSettings settings = session.Settings();
    settings.SheetColor = color;
    session.EditSettings(settings, "Sheet Color");
  }
};

struct EditRow {
  const char* name;
  std::function<void(LibraryEdits&)> edit;
  std::string text;  // what the undo item names
  bool marksModified;
};

class EachEdit : public LibraryEdits, public ::testing::WithParamInterface<EditRow> {};

TEST_P(EachEdit, IsUndoneAndRedoneByteForByte) {
  const EditRow& row = GetParam();
  OpenLibrary();
  const LibraryState before = State();

  row.edit(*this);
  const LibraryState after = State();
  ASSERT_NE(after, before);
  EXPECT_EQ(session.Modified(), row.marksModified);
  EXPECT_EQ(session.UndoText(), row.text);
  EXPECT_EQ(session.RedoText(), std::nullopt);

  ASSERT_TRUE(session.Undo());
  EXPECT_EQ(State(), before);
  EXPECT_FALSE(session.Modified());
  EXPECT_EQ(session.UndoText(), std::nullopt);
  EXPECT_EQ(session.RedoText(), row.text);

  ASSERT_TRUE(session.Redo());
  EXPECT_EQ(State(), after);
  EXPECT_EQ(session.Modified(), row.marksModified);
  EXPECT_FALSE(session.Redo());
  EXPECT_TRUE(prompts.AllAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(
    Library, EachEdit,
    ::testing::Values(
        EditRow{"ImportNewFile", [](LibraryEdits& t) { t.Import("Gates", "Gates", "new.mod"); },
                "Import new.mod", true},
        EditRow{"ImportOverwriting",
                [](LibraryEdits& t) { t.Import("Gates", "Gates", "and.mod", {Answer::Yes}); },
                "Import and.mod", true},
        EditRow{"ImportGroup", [](LibraryEdits& t) { t.Import("", "Extra", ""); }, "Import Extra",
                true},
        EditRow{"DeleteModelEntry", [](LibraryEdits& t) { t.Delete("and.mod"); }, "Delete and.mod",
                true},
        EditRow{"DeleteGroupWithSubtree", [](LibraryEdits& t) { t.Delete("Gates"); },
                "Delete Gates", true},
        EditRow{"RenameGroup", [](LibraryEdits& t) { t.Rename("Gates", "Logic"); }, "Rename Gates",
                true},
        EditRow{"MoveByDrop",
                [](LibraryEdits& t) {
                  t.Session().DropEntry(t.At("or.mod"), DropTarget::BelowLast, {});
                },
                "Move or.mod", false},
        EditRow{"Refresh", [](LibraryEdits& t) { t.Session().Refresh(); }, "Refresh", false},
        EditRow{"SettingsChange", [](LibraryEdits& t) { t.SheetColor(123); }, "Sheet Color", true}),
    [](const ::testing::TestParamInfo<EditRow>& info) { return std::string(info.param.name); });

TEST_F(LibraryEdits, MixedEditsUndoneToTheSavedStateClearTheFlag) {
  OpenLibrary();
  const LibraryState opened = State();
  Import("Gates", "Gates", "new.mod");
  Delete("or.mod");
  session.DropEntry(Entry("new.mod"), DropTarget::BelowLast, {});
  Rename("Gates", "Logic");
  SheetColor(42);
  ASSERT_TRUE(session.Modified());

  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(session.Undo());
    EXPECT_TRUE(session.Modified()) << "after undo " << i + 1;
  }
  ASSERT_TRUE(session.Undo());
  EXPECT_FALSE(session.Modified());
  EXPECT_EQ(State(), opened);
  EXPECT_EQ(observer.events.back(), "saved");
}

// The flag is clear exactly at the state the last save wrote, from either side.
TEST_F(LibraryEdits, FlagFollowsTheLastSave) {
  OpenLibrary();
  SheetColor(1);
  SheetColor(2);
  ASSERT_EQ(session.Save(), SaveOutcome::Saved);
  // The save's Refresh removed the files nothing reaches; it is an edit of its own.
  EXPECT_EQ(session.UndoText(), "Refresh");
  EXPECT_FALSE(session.Modified());
  SheetColor(3);
  EXPECT_TRUE(session.Modified());
  session.Undo();
  EXPECT_FALSE(session.Modified());
  session.Undo();  // the save's Refresh: it does not count as a change
  EXPECT_FALSE(session.Modified());
  EXPECT_TRUE(session.Folder().HasFile("lone.mod"));
  session.Undo();
  EXPECT_TRUE(session.Modified());
  session.Redo();
  session.Redo();
  EXPECT_FALSE(session.Modified());
  // A new edit after undos drops the ones that could be redone.
  SheetColor(4);
  EXPECT_EQ(session.RedoText(), std::nullopt);
  EXPECT_TRUE(session.Modified());
}

TEST_F(LibraryEdits, UndoOfRefreshBringsBackTheFilesItRemoved) {
  OpenLibrary();
  const std::string andBytes = FolderFile("and.mod");
  const std::string halfBytes = FolderFile("half.mod");
  Delete("and.mod");
  session.Refresh();
  ASSERT_FALSE(session.Folder().HasFile("and.mod"));
  ASSERT_FALSE(session.Folder().HasFile("half.mod"));

  ASSERT_TRUE(session.Undo());
  EXPECT_EQ(FolderFile("and.mod"), andBytes);
  EXPECT_EQ(FolderFile("half.mod"), halfBytes);
  ASSERT_TRUE(session.Undo());
  EXPECT_TRUE(Entry("and.mod").isValid());
  EXPECT_TRUE(ModelTree::IsModelEntry(Entry("and.mod")));
}

// The kept files lie in a private folder of their own, made fresh and owner-only, which
// Open, New and Close empty and remove.
TEST_F(LibraryEdits, KeptFilesLiveInAPrivateFolderUntilTheLibraryCloses) {
  OpenLibrary();
  EXPECT_TRUE(session.Kept().Path().empty());
  session.Refresh();
  const fs::path kept = session.Kept().Path();
  ASSERT_FALSE(kept.empty());
  EXPECT_NE(kept, session.Folder().Path());
  EXPECT_EQ(fs::status(kept).permissions() & (fs::perms::group_all | fs::perms::others_all),
            fs::perms::none);

  session.New();
  EXPECT_FALSE(fs::exists(kept));
  EXPECT_EQ(session.UndoText(), std::nullopt);
  session.Refresh();
  const fs::path again = session.Kept().Path();
  session.Close();
  EXPECT_FALSE(fs::exists(again));
}

TEST_F(LibraryEdits, OpenAndNewForgetTheEdits) {
  OpenLibrary();
  Delete("or.mod");
  ASSERT_TRUE(session.OpenLibrary(ScratchPath("gates.mtr")));
  EXPECT_EQ(session.UndoText(), std::nullopt);
  EXPECT_FALSE(session.Modified());

  Delete("or.mod");
  session.New();
  EXPECT_EQ(session.UndoText(), std::nullopt);
  // New leaves the flag as it was, and no undo can clear it now.
  EXPECT_TRUE(session.Modified());
  EXPECT_FALSE(session.Undo());
}

// Commands that changed nothing leave nothing to undo.
TEST_F(LibraryEdits, NothingChangedRecordsNothing) {
  OpenLibrary();
  prompts.AnswerWith(Answer::No);
  session.RemoveEntry(Entry("and.mod"));
  session.DropEntry(Entry("Gates"), DropTarget::OnEntry, Entry("and.mod"));
  Rename("Gates", "Gates");
  EXPECT_EQ(session.UndoText(), std::nullopt);
  session.Refresh();
  session.Refresh();  // nothing is left to remove
  session.Undo();
  EXPECT_EQ(session.UndoText(), std::nullopt);
}

}  // namespace
}  // namespace kalvaro
