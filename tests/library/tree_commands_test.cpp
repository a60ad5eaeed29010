/*
 * Runs the commands that change a library's tree and working folder: import, delete, extract,
 * refresh, and editing an entry in place. Each test opens a library through the session, queues
 * the answers its prompts will need, runs the command, and then compares the tree, the files, the
 * prompts shown and the modified flag. The queue has to be filled before the command runs, because
 * the command asks while it is running. Importing takes two steps: the dialog logic copies the
 * file into the working folder, and only if it accepts does the session add the entries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/import_dialog_logic.h"
#include "library/library_session.h"
#include "library_fixture.h"
#include "support/model_file_builder.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

namespace fs = std::filesystem;
using kalvaro::testing::ModelFileBuilder;
using kalvaro::testing::PrintTo;
using testing::ModelUsing;
using testing::SessionTest;
using testing::Slurp;
using testing::Spill;
using testing::TreeShape;
using Kind = PromptRecord::PromptKind;

// Each item is the depth in the tree, a colon and the entry's text, in the order the tree shows
// them. This is also the expected shape wherever a command is refused.
const std::vector<std::string> kGatesShape = {"0:Gates", "1:and.mod", "1:or.mod"};

// Shared base of the import, delete, extract and refresh tests; the session, the prompts and the
// observer come from SessionTest.
class TreeCommand : public SessionTest {
 protected:
  void OpenGates() {
    ASSERT_TRUE(session.OpenLibrary(PutGatesLibrary()));
    // Opening raises events of its own, so they are dropped here and a test sees only those of its
    // command.
    observer.events.clear();
  }
  // The tree as it stands in the working folder, to be compared with the tree in memory.
  std::string TreeFile() const { return FolderFile(kTreeFileName); }
};

// Import: the dialog's preparation, folder button and OK, then the entries.
struct ImportRow {
  const char* name;
  std::string selected;  // empty: nothing selected
  // Text of the parent entry to add under; when no entry has exactly this text, a new one is made.
  std::string parent;
  std::string model;  // a file of the import folder, or empty
  // Answers to the overwrite question, queued in order; each must be used up by the end of the
  // test.
  std::vector<Answer> answers;
  std::vector<std::string> shape;
  std::vector<std::string> texts;  // every prompt after the folder chooser
  // Also tells whether the import went through, since a refused one leaves the library unmodified.
  bool modified;
};

class ImportModel : public TreeCommand, public ::testing::WithParamInterface<ImportRow> {};

// Follows one import from the folder button to the tree, for accepted and refused rows alike. What
// must hold after either outcome is checked for every row, and the copied file only where there is
// one.
TEST_P(ImportModel, AddsEntriesByTheParentRules) {
  const ImportRow& row = GetParam();
  OpenGates();
  fs::create_directory(Scratch("in"));
  // Differs from the and.mod already in the library, so the row that overwrites it can prove that
  // the bytes were replaced.
  const std::string newBytes = ModelUsing("fresh") + "tail";
  // Every file a row may name is made for all rows, with the same bytes, so one comparison at the
  // end fits them all.
  for (const char* name : {"new.mod", "and.mod", "Caf\xC3\xA9.mod", "\xE6\x97\xA5.mod"})
    Spill(Scratch("in") / name, newBytes);
  // Taken before the dialog runs, to show that a refused import leaves the tree file byte for byte
  // as it was.
  const std::string treeBefore = TreeFile();
  // An invalid index stands for no selection, in which case a new parent goes to the top level.
  const QModelIndex selected = row.selected.empty() ? QModelIndex() : Entry(row.selected);
  // The chooser's result is queued ahead of the answers because the folder is asked for first.
  prompts.Choose(ScratchPath("in"));
  for (Answer answer : row.answers)
    prompts.AnswerWith(answer);

  ImportDialogLogic dialog(session);
  // Prepare comes before the folder button and OK, the order in which a user meets the dialog.
  dialog.Prepare(selected);
  dialog.ChooseFolder();
  // Entries are added only after Ok has accepted; calling ImportEntries after a refusal would put
  // a name in the tree without its file.
  if (dialog.Ok(QString::fromStdString(row.model))) {
    session.ImportEntries(selected, QString::fromStdString(row.parent),
                          QString::fromStdString(row.model));
  }

  EXPECT_EQ(TreeShape(session.Tree()), row.shape);
  std::vector<std::string> texts = prompts.Texts();
  // The first prompt is the folder chooser, which is the same in all rows and is left out of their
  // texts.
  texts.erase(texts.begin());
  EXPECT_EQ(texts, row.texts);
  EXPECT_EQ(session.Modified(), row.modified);
  const bool accepted = dialog.Result();
  if (accepted) {
    // The tree file in the working folder is rewritten together with the tree, although the
    // library still counts as modified.
    EXPECT_EQ(TreeFile(), WriteTreeText(session.Tree().Lines()));
  } else {
    EXPECT_EQ(TreeFile(), treeBefore);
  }
  if (accepted && !row.model.empty()) {
    EXPECT_EQ(FolderFile(row.model), newBytes);
    // The new entry shows icon 1 because its file is now in the working folder; an entry without a
    // file shows 0.
    EXPECT_EQ(ModelTree::Icon(session.Tree().FindText(QString::fromStdString(row.model))), 1);
  }
  EXPECT_TRUE(prompts.AllAnswersUsed());
}

// The rows follow three rules. A parent found by its exact text takes the model as its last child.
// A parent not found is made beside the selected entry, so with or.mod selected at depth 1, Sub
// lands at depth 1 and new.mod at 2. An empty model name makes a new group even where one of that
// text exists.
INSTANTIATE_TEST_SUITE_P(
    Rows, ImportModel,
    ::testing::Values(ImportRow{"UnderAnExistingParent",
                                "",
                                "Gates",
                                "new.mod",
                                {},
                                {"0:Gates", "1:and.mod", "1:or.mod", "1:new.mod"},
                                {},
                                true},
                      ImportRow{"NewParentAtTopLevel",
                                "",
                                "Adders",
                                "new.mod",
                                {},
                                {"0:Gates", "1:and.mod", "1:or.mod", "0:Adders", "1:new.mod"},
                                {},
                                true},
                      ImportRow{"NewParentBesideTheSelectedEntry",
                                "or.mod",
                                "Sub",
                                "new.mod",
                                {},
                                {"0:Gates", "1:and.mod", "1:or.mod", "1:Sub", "2:new.mod"},
                                {},
                                true},
                      ImportRow{"EmptyModelMakesAGroupEvenWhenOneExists",
                                "",
                                "Gates",
                                "",
                                {},
                                {"0:Gates", "1:and.mod", "1:or.mod", "0:Gates"},
                                {},
                                true},
                      ImportRow{"ParentTextIsCaseSensitive",
                                "",
                                "gates",
                                "new.mod",
                                {},
                                {"0:Gates", "1:and.mod", "1:or.mod", "0:gates", "1:new.mod"},
                                {},
                                true},
                      ImportRow{"NamesBeyondAscii",
                                "",
                                "Gr\xC3\xB6\xC3\x9F"
                                "e",
                                "Caf\xC3\xA9.mod",
                                {},
                                {"0:Gates", "1:and.mod", "1:or.mod",
                                 "0:Gr\xC3\xB6\xC3\x9F"
                                 "e",
                                 "1:Caf\xC3\xA9.mod"},
                                {},
                                true},
                      ImportRow{"NameWindows1252CannotHoldIsRefused",
                                "",
                                "Gates",
                                "\xE6\x97\xA5.mod",
                                {},
                                kGatesShape,
                                {"\xE6\x97\xA5.mod: has a name a library cannot hold (a "
                                 "character outside Windows-1252)"},
                                false},
                      ImportRow{"BothEmpty",
                                "",
                                "",
                                "",
                                {},
                                kGatesShape,
                                {"you mast Add Nom of Parent or Type"},
                                false},
                      ImportRow{"OverwriteYes",
                                "",
                                "Gates",
                                "and.mod",
                                {Answer::Yes},
                                {"0:Gates", "1:and.mod", "1:or.mod", "1:and.mod"},
                                {"OK to overwrite[ and.mod ]in the tree"},
                                true},
                      ImportRow{"OverwriteNo",
                                "",
                                "Gates",
                                "and.mod",
                                {Answer::No},
                                kGatesShape,
                                {"OK to overwrite[ and.mod ]in the tree"},
                                false},
                      ImportRow{"OverwriteCancel",
                                "",
                                "Gates",
                                "and.mod",
                                {Answer::Cancel},
                                kGatesShape,
                                {"OK to overwrite[ and.mod ]in the tree"},
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeCommand, ImportOverwriteRefusedKeepsTheWorkingFile) {
  OpenGates();
  const std::string before = FolderFile("and.mod");
  fs::create_directory(Scratch("in"));
  // Differs from the library's and.mod only in letter case, which still counts as the same file
  // and brings up the overwrite question.
  Spill(Scratch("in") / "AND.MOD", "other");
  prompts.Choose(ScratchPath("in")).AnswerWith(Answer::No);
  ImportDialogLogic dialog(session);
  dialog.Prepare({});
  dialog.ChooseFolder();
  // The answer No makes Ok return false before anything is copied, so ImportEntries would not be
  // called.
  EXPECT_FALSE(dialog.Ok("AND.MOD"));
  EXPECT_EQ(FolderFile("and.mod"), before);
}

TEST_F(TreeCommand, ImportDialogOffersGroupsAndTheFolderModelFiles) {
  OpenGates();
  // Added straight to the tree, so that there are two groups to offer and a group without children
  // to select.
  session.Tree().AddEntry({}, "Second", ModelTree::kGroupIcon);
  fs::create_directory(Scratch("in"));
  for (const char* name : {"b.mod", "A.MOD", "c.txt", "a_b.mod"})
    Spill(Scratch("in") / name, "");
  // A folder whose name ends like a model file must not be offered as one.
  fs::create_directory(Scratch("in") / "folder.mod");
  ImportDialogLogic dialog(session);

  dialog.Prepare(Entry("or.mod"));
  EXPECT_EQ(dialog.Parents(), (QStringList{"Gates", "Second"}));
  // A selected model suggests the group it lies in, while a selected group suggests itself.
  EXPECT_EQ(dialog.ParentText(), "Gates");
  dialog.Prepare(Entry("Second"));
  EXPECT_EQ(dialog.ParentText(), "Second");

  // Two results are queued, one for each press of the folder button below: a folder first, then a
  // cancel.
  prompts.Choose(ScratchPath("in")).CancelChooser();
  dialog.ChooseFolder();
  // The ending counts in either letter case and c.txt drops out; the names are sorted without
  // regard to case.
  EXPECT_EQ(dialog.Models(), (QStringList{"A.MOD", "a_b.mod", "b.mod"}));
  dialog.ChooseFolder();  // cancelled: the folder and its list stay
  EXPECT_EQ(dialog.Models(), (QStringList{"A.MOD", "a_b.mod", "b.mod"}));
  // The second chooser starts in the folder picked by the first, which shows that the dialog
  // remembers it.
  EXPECT_EQ(prompts.Records(),
            (std::vector<PromptRecord>{{Kind::Folder, "Import Model", ""},
                                       {Kind::Folder, "Import Model", ScratchPath("in")}}));
}

TEST_F(TreeCommand, ImportCopyThatFailsLeavesTheTreeAlone) {
  OpenGates();
  // This folder was not created, so there is no ghost.mod in it to copy.
  prompts.Choose(ScratchPath("nowhere"));
  ImportDialogLogic dialog(session);
  dialog.Prepare({});
  dialog.ChooseFolder();
  EXPECT_FALSE(dialog.Ok("ghost.mod"));
  // The failure is told as an error prompt, and Ok returns false instead of letting an exception
  // out.
  EXPECT_EQ(prompts.Records().back().Kind, Kind::Error);
  EXPECT_FALSE(session.Folder().HasFile("ghost.mod"));
}

struct DeleteRow {
  const char* name;
  Answer answer;
  std::vector<std::string> shape;
};

class DeleteEntry : public TreeCommand, public ::testing::WithParamInterface<DeleteRow> {};

// Yes takes Gates with both its children, which leaves an empty shape; No and Cancel both leave
// the tree, its file and the modified flag as they were.
TEST_P(DeleteEntry, RemovesTheSubtreeOnlyAfterYes) {
  OpenGates();
  const std::string treeBefore = TreeFile();
  prompts.AnswerWith(GetParam().answer);

  session.RemoveEntry(Entry("Gates"));

  const bool yes = GetParam().answer == Answer::Yes;
  EXPECT_EQ(prompts.Texts(),
            std::vector<std::string>{"Are you sure you want to delete the Gates from your Tree"});
  EXPECT_EQ(TreeShape(session.Tree()), GetParam().shape);
  EXPECT_EQ(session.Modified(), yes);
  // The tree file is rewritten at once after Yes, without waiting for a Save.
  EXPECT_EQ(TreeFile() != treeBefore, yes);
  EXPECT_TRUE(session.Folder().HasFile("and.mod"));  // files wait for Refresh
}

INSTANTIATE_TEST_SUITE_P(Rows, DeleteEntry,
                         ::testing::Values(DeleteRow{"Yes", Answer::Yes, {}},
                                           DeleteRow{"No", Answer::No, kGatesShape},
                                           DeleteRow{"Cancel", Answer::Cancel, kGatesShape}),
                         [](const auto& info) { return std::string(info.param.name); });

// An invalid index has to be caught before the question is put, since there is no entry to name in
// it.
TEST_F(TreeCommand, DeleteWithNothingSelectedAsksNothing) {
  OpenGates();
  session.RemoveEntry({});
  EXPECT_TRUE(prompts.Records().empty());
}

struct ExtractRow {
  const char* name;
  // Puts an and.mod with other content in the target folder, which is what brings up the overwrite
  // question.
  bool targetExists;
  std::vector<Answer> answers;
  bool copied;
};

class ExtractModel : public TreeCommand, public ::testing::WithParamInterface<ExtractRow> {};

// Extracting writes outside the library only, so the modified flag stays false for every answer.
TEST_P(ExtractModel, CopiesTheModelFileByteForByte) {
  OpenGates();
  fs::create_directory(Scratch("out"));
  if (GetParam().targetExists) Spill(Scratch("out") / "and.mod", "old");
  prompts.Choose(ScratchPath("out"));
  for (Answer answer : GetParam().answers)
    prompts.AnswerWith(answer);

  session.ExtractModel(Entry("and.mod"));

  EXPECT_EQ(prompts.Records().front(), (PromptRecord{Kind::Folder, "Extract Model", ""}));
  if (GetParam().targetExists) {
    // The question ends after the name here, whereas the one of an import goes on with "in the
    // tree".
    EXPECT_EQ(prompts.Texts().back(), "OK to overwrite[ and.mod ]");
  }
  // Both rows that copy nothing have an older file in the target folder, and it must still hold
  // "old".
  const std::string expected = GetParam().copied ? FolderFile("and.mod") : "old";
  EXPECT_EQ(Slurp(Scratch("out") / "and.mod"), expected);
  EXPECT_FALSE(session.Modified());
  EXPECT_TRUE(prompts.AllAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(Rows, ExtractModel,
                         ::testing::Values(ExtractRow{"NewFile", false, {}, true},
                                           ExtractRow{"OverwriteYes", true, {Answer::Yes}, true},
                                           ExtractRow{"OverwriteNo", true, {Answer::No}, false},
                                           ExtractRow{
                                               "OverwriteCancel", true, {Answer::Cancel}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A group has no file to extract, so not even the folder chooser appears. For a model the chooser
// is the one prompt, and cancelling it ends the command.
TEST_F(TreeCommand, ExtractAsksNothingForAGroupEntryAndStopsOnACancelledChooser) {
  OpenGates();
  session.ExtractModel(Entry("Gates"));
  EXPECT_TRUE(prompts.Records().empty());
  prompts.CancelChooser();
  session.ExtractModel(Entry("or.mod"));
  EXPECT_EQ(prompts.Records().size(), 1u);
}

// The tree names top.mod, which uses MID and absent; mid.mod uses leaf, and leaf uses top again,
// where the walk must stop rather than go round. The name absent has no file and is passed over.
// Nothing reaches stray.mod or other.MOD, so both are deleted, and that stray uses leaf does not
// save it. Files that are no models stay.
TEST_F(TreeCommand, RefreshKeepsWhatTheTreeReachesThroughUsedModelsAndDeletesTheRest) {
  session.OpenLibrary(
      PutLibrary("lib.mtr", {{"Top.mod", ModelUsing("Top", {"MID", "absent"})},
                             {"mid.mod", ModelUsing("mid", {"leaf"})},
                             {"leaf.mod", ModelUsing("leaf", {"top"})},  // a cycle back to the top
                             {"stray.mod", ModelUsing("stray", {"leaf"})},
                             {"other.MOD", ModelUsing("other")},
                             {"readme.txt", "kept"},
                             {kTreeFileName, "Group\r\n\ttop.mod\r\n"}}));

  EXPECT_TRUE(session.Refresh());

  EXPECT_EQ(
      session.Folder().List().Names(),
      (std::vector<std::string>{"leaf.mod", kTreeFileName, "mid.mod", "readme.txt", "Top.mod"}));
  // Listed in the order they were reached, each once, and spelled as the files are and not as the
  // tree or the models write them.
  EXPECT_EQ(session.UsedFiles(), (std::vector<std::string>{"Top.mod", "mid.mod", "leaf.mod"}));
  EXPECT_FALSE(session.Modified());
}

// Refresh reads each model only up to its used models list; a model whose tables run far
// past the first read is read again as far as the list.
TEST_F(TreeCommand, RefreshFollowsTheUsedModelsOfAModelWithLargeTables) {
  ModelFileBuilder big;
  big.UsedModel("big").UsedModel("leaf");
  // 400 parts with three pins each make the tables long enough to push the list, which is written
  // after them, beyond 4096 bytes.
  for (int part = 0; part < 400; ++part)
    big.Part("U" + std::to_string(part), 1, {1, 2, 3});
  const std::string bytes = big.Schematic("5,0,0,0,1").Bytes();
  ASSERT_GT(bytes.find("leaf"), 4096u) << "the list lies beyond the first read";
  session.OpenLibrary(PutLibrary("lib.mtr", {{"big.mod", bytes},
                                             {"leaf.mod", ModelUsing("leaf")},
                                             {"stray.mod", ModelUsing("stray")},
                                             {kTreeFileName, "big.mod\r\n"}}));

  EXPECT_TRUE(session.Refresh());
  // The model's list also holds its own name, which must not bring it in a second time.
  EXPECT_EQ(session.UsedFiles(), (std::vector<std::string>{"big.mod", "leaf.mod"}));
  // Shows that the refresh did delete, so leaf.mod was kept because the list was read and not
  // because nothing happened.
  EXPECT_FALSE(session.Folder().HasFile("stray.mod"));
}

// The file bad.mod is cut off after 20 bytes and is reached through a.mod. What it uses cannot be
// known, so a deletion now might take files that are still needed; all reached models are
// therefore read before the first file goes.
TEST_F(TreeCommand, RefreshStopsBeforeDeletingWhenAReachedModelCannotBeLoaded) {
  session.OpenLibrary(
      PutLibrary("lib.mtr", {{"a.mod", ModelUsing("a", {"bad"})},
                             {"bad.mod", ModelFileBuilder().UsedModel("bad").Truncate(20).Bytes()},
                             {"stray.mod", ModelUsing("stray")},
                             {kTreeFileName, "a.mod\r\n"}}));

  EXPECT_FALSE(session.Refresh());
  EXPECT_TRUE(session.Folder().HasFile("stray.mod"));
  ASSERT_EQ(prompts.Records().size(), 1u);
  // The one prompt has to name the file that could not be loaded.
  EXPECT_NE(prompts.Records()[0].Text.find("bad.mod"), std::string::npos);

  // A Save that ran it stops too and writes nothing.
  session.SetModified(true);
  EXPECT_EQ(session.Save(), SaveOutcome::Failed);
  // The flag stays set after the failed Save, so the changes still count as unsaved.
  EXPECT_TRUE(session.Modified());
}

// With no library open the tree reaches nothing, so both model files go, whichever case their
// ending has. They are empty and could not be read as models, but a file nobody reaches need not
// be read.
TEST_F(TreeCommand, RefreshOnAnEmptyTreeDeletesEveryModelFileAndNothingElse) {
  session.Folder().WriteFile("a.mod", "");
  session.Folder().WriteFile("b.MOD", "");
  session.Folder().WriteFile("keep.mtr", "");
  EXPECT_TRUE(session.Refresh());
  EXPECT_EQ(session.Folder().List().Names(), std::vector<std::string>{"keep.mtr"});
}

TEST_F(TreeCommand, EditingAGroupEntryMarksTheLibraryModified) {
  OpenGates();
  // An entry with a model file behind it cannot be renamed in the tree: setData returns false and
  // changes nothing.
  EXPECT_FALSE(session.Tree().setData(Entry("and.mod"), "x.mod", Qt::EditRole));
  EXPECT_FALSE(session.Modified());
  EXPECT_TRUE(session.Tree().setData(Entry("Gates"), "Logic", Qt::EditRole));
  EXPECT_TRUE(session.Modified());
  // Exactly one event for the edit; the refused one before it must not have raised any.
  EXPECT_EQ(observer.events, std::vector<std::string>{"modified"});
  EXPECT_EQ(session.Tree().Lines().front().Text, "Logic");
}

TEST_F(TreeCommand, IconPassFollowsTheWorkingFolder) {
  OpenGates();
  // Removes the file behind the tree's back, so the icon is out of date until RefreshIcons
  // compares the entries with the folder again.
  session.Folder().RemoveFile("or.mod");
  session.RefreshIcons();
  EXPECT_EQ(ModelTree::Icon(Entry("or.mod")), 0);
  // Without its file the entry may be edited as a group entry may, and below it has no file path
  // either.
  EXPECT_TRUE(session.Tree().flags(Entry("or.mod")) & Qt::ItemIsEditable);
  EXPECT_EQ(session.ModelFilePath(Entry("and.mod")), session.Folder().FilePath("and.mod"));
  EXPECT_EQ(session.ModelFilePath(Entry("or.mod")), std::nullopt);
}

}  // namespace
}  // namespace kalvaro
