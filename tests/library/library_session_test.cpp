/*
 * Drives LibrarySession through opening, asking about changes, saving and closing, with real files
 * and scripted prompts. Opening unpacks a library into the working folder and loads its settings
 * and tree; saving refreshes that folder and gathers it back into one library file. The success
 * tests compare bytes, names and events at both ends of that path. The failure tests first take a
 * picture of the session, then check that the refused command left the old library, its path and
 * the modified flag alone. Tables of rows cover the damaged libraries, the answers to the
 * questions and the saves that fail.
 */
#include "library/library_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "library_fixture.h"
#include "support/faulty_file_system.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

namespace fs = std::filesystem;
using kalvaro::testing::PrintTo;
using testing::LibraryOf;
using testing::ModelUsing;
using testing::SessionTest;
using testing::Slurp;
using testing::Spill;
using testing::TreeShape;
using Kind = PromptRecord::PromptKind;

// The tree of PutGatesLibrary in the form TreeShape gives; half.mod is absent because no entry
// names it.
const std::vector<std::string> kGatesShape = {"0:Gates", "1:and.mod", "1:or.mod"};

using LibraryOpen = SessionTest;

TEST_F(LibraryOpen, UnpacksAppliesSettingsLoadsTheTreeAndShowsTheFirstModel) {
  ViewSettings settings;
  settings.Zoom = 12;
  settings.ShowGridLines = true;  // both grid switches may be on in a library
  settings.Method = BlockSymbolMethod::Data;
  // In the tree missing.mod stands before b.mod but has no file, so the first model to show is
  // b.mod. The empty.mod file checks that content of zero length is unpacked as a file too.
  const std::string path =
      PutLibrary("lib.mtr",
                 {{"b.mod", ModelUsing("b")},
                  {"empty.mod", ""},
                  {"a.mod", ModelUsing("a")},
                  {kTreeFileName, "Group\r\n\tmissing.mod\r\n\tb.mod\r\na.mod\r\n"}},
                 settings);

  ASSERT_TRUE(session.OpenLibrary(path));

  EXPECT_EQ(session.LibraryPath(), path);
  EXPECT_EQ(session.Settings(), settings);
  EXPECT_FALSE(session.Modified());
  EXPECT_EQ(FolderFile("b.mod"), ModelUsing("b"));
  EXPECT_EQ(FolderFile("empty.mod"), "");
  EXPECT_EQ(FolderFile("a.mod"), ModelUsing("a"));
  // The icon tells whether a file stands behind the entry: 0 for missing.mod, 1 for b.mod.
  EXPECT_EQ(ModelTree::Icon(Entry("missing.mod")), 0);
  EXPECT_EQ(ModelTree::Icon(Entry("b.mod")), 1);
  // The path is announced before the settings, and the tree before the entry to show in it. No
  // "saved" is heard, as the flag was clear before the open and stays so.
  EXPECT_EQ(observer.events,
            (std::vector<std::string>{"path " + path, "settings", "tree", "show b.mod"}));
  EXPECT_TRUE(prompts.Records().empty());
}

TEST_F(LibraryOpen, FilesOfAnEarlierLibraryStayAndACaseVariantIsReplaced) {
  session.OpenLibrary(PutGatesLibrary());
  const std::string second =
      PutLibrary("second.mtr", {{"AND.MOD", ModelUsing("AND")}, {kTreeFileName, "AND.MOD\r\n"}});
  ASSERT_TRUE(session.OpenLibrary(second));
  // The names and.mod and AND.MOD count as one file, so the folder holds four names and not five.
  // The files half.mod and or.mod come from the first library, while the tree is that of the
  // second alone.
  EXPECT_EQ(session.Folder().List().Names(),
            (std::vector<std::string>{"AND.MOD", "half.mod", kTreeFileName, "or.mod"}));
  EXPECT_EQ(TreeShape(session.Tree()), std::vector<std::string>{"0:AND.MOD"});
}

TEST_F(LibraryOpen, TreeLevelErrorKeepsTheEntriesBeforeItAndSaysWhere) {
  // The line "deep" has three tabs after a line with one, a jump of two levels. Reading stops
  // there, so H is dropped as well, although its own depth would be valid.
  const std::string path = PutLibrary(
      "jump.mtr",
      {{"a.mod", ModelUsing("a")}, {kTreeFileName, "G\r\n\ta.mod\r\n\t\t\tdeep\r\nH\r\n"}});
  // The open still counts as done: the error is shown, but the path and the entries read so far
  // are taken over.
  EXPECT_TRUE(session.OpenLibrary(path));
  EXPECT_EQ(TreeShape(session.Tree()), (std::vector<std::string>{"0:G", "1:a.mod"}));
  ASSERT_EQ(prompts.Records().size(), 1u);
  EXPECT_EQ(prompts.Records()[0].Kind, Kind::Error);
  EXPECT_NE(prompts.Records()[0].Text.find("depth 3"), std::string::npos);
  EXPECT_NE(prompts.Records()[0].Text.find("deep"), std::string::npos);
  EXPECT_EQ(session.LibraryPath(), path);
}

TEST_F(LibraryOpen, LibraryWithoutTreeFileUsesTheOneInTheWorkingFolder) {
  session.OpenLibrary(PutGatesLibrary());
  // This library has no tree file, so the one unpacked by the first open is still in the working
  // folder and gives the tree. In a fresh session the same library is refused, as
  // LibraryWithoutAnyTreeFileIsRefused shows.
  const std::string bare = PutLibrary("bare.mtr", {{"x.mod", ModelUsing("x")}});
  EXPECT_TRUE(session.OpenLibrary(bare));
  EXPECT_EQ(TreeShape(session.Tree()), kGatesShape);
}

TEST_F(LibraryOpen, StartOpensOnlyAnExistingFirstArgument) {
  const std::string path = PutGatesLibrary();
  // The second argument exists but is not tried in place of the first, so nothing is opened.
  session.OpenAtStart({ScratchPath("missing.mtr"), path});
  EXPECT_TRUE(session.Tree().IsEmpty());
  EXPECT_EQ(session.LibraryPath(), "");
  session.OpenAtStart({path, ScratchPath("missing.mtr")});
  EXPECT_EQ(session.LibraryPath(), path);
}

// A damaged library is read and checked whole before anything changes.
struct DamageRow {
  const char* name;
  std::string bytes;  // the damaged library; empty: no file at all
  // Matched as a part of the message, next to the path of the damaged library, so the rest of the
  // wording may change.
  std::string fault;  // a part of the message
};

std::string GoodBytes() {
  return LibraryOf({{"x.mod", ModelUsing("x")}, {kTreeFileName, "x.mod\r\n"}});
}

// The lines go in as given, without SettingsLines, so a row can pass too few of them or a word
// where a number belongs.
std::string WithSettings(std::vector<std::string> lines) {
  return WriteLibraryBytes(lines, {{"x.mod", ModelUsing("x")}, {kTreeFileName, "x.mod\r\n"}});
}

// Two names, one file chunk: the second file is cut off.
std::string WithoutLastChunk() {
  const std::string bytes = LibraryOf({{"x.mod", "x"}, {"y.mod", "y"}});
  // The last chunk is 9 bytes: a length of 8 bytes and the single byte "y". Cutting just that
  // leaves the two names and the chunk of x.mod whole.
  return bytes.substr(0, bytes.size() - 9);
}

std::string Length(std::int64_t value) {
  std::string bytes;
  // The lowest byte comes first. The value -1 gives eight bytes of FF; 1 << 60 gives seven zero
  // bytes and then 10 hex, as 60 is 7 * 8 + 4. The shift works on the unsigned value, so the sign
  // bit needs no special case.
  for (int i = 0; i < 8; ++i)
    bytes += static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
  return bytes;
}

class LibraryDamage : public SessionTest, public ::testing::WithParamInterface<DamageRow> {};

TEST_P(LibraryDamage, IsRefusedWithNothingChanged) {
  const std::string good = PutGatesLibrary();
  ASSERT_TRUE(session.OpenLibrary(good));
  // Unsaved changes are made on purpose: a refused open that had reloaded the tree or reset the
  // settings would lose the new name or the zoom.
  session.Tree().setData(Entry("Gates"), "Renamed", Qt::EditRole);
  ViewSettings settings = session.Settings();
  settings.Zoom = 40;
  session.SetSettings(settings);
  const auto filesBefore = session.Folder().List().Names();
  const std::string andBefore = FolderFile("and.mod");
  const std::string path = ScratchPath("damaged.mtr");
  if (!GetParam().bytes.empty()) Spill(path, GetParam().bytes);
  // Drops the events of the setup, so that the check at the end sees those of the refused open
  // alone.
  observer.events.clear();

  EXPECT_FALSE(session.OpenLibrary(path));

  // One prompt and no question: OpenLibrary does not ask about the unsaved changes itself. Open
  // does that.
  ASSERT_EQ(prompts.Records().size(), 1u);
  const std::string& message = prompts.Records()[0].Text;
  EXPECT_EQ(prompts.Records()[0].Kind, Kind::Error);
  EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_NE(message.find(GetParam().fault), std::string::npos) << message;
  EXPECT_EQ(session.LibraryPath(), good);
  EXPECT_EQ(session.Settings(), settings);
  EXPECT_EQ(TreeShape(session.Tree()),
            (std::vector<std::string>{"0:Renamed", "1:and.mod", "1:or.mod"}));
  EXPECT_TRUE(session.Modified());
  EXPECT_EQ(session.Folder().List().Names(), filesBefore);
  EXPECT_EQ(FolderFile("and.mod"), andBefore);
  EXPECT_TRUE(observer.events.empty());
}

// In Truncated the last 5 bytes of the x.mod content are cut off, so its chunk promises more than
// is there. Settings lines are counted from 1 in the messages: with eight given, the ninth is the
// one named, and the word "cream" is in the first.
INSTANTIATE_TEST_SUITE_P(
    Rows, LibraryDamage,
    ::testing::Values(
        DamageRow{"Missing", "", "damaged.mtr"},
        DamageRow{"Truncated", GoodBytes().substr(0, GoodBytes().size() - 5), "chunk"},
        DamageRow{"NegativeLength", Length(-1), "file-name chunk"},
        DamageRow{"HugeLength", Length(INT64_C(1) << 60), "file-name chunk"},
        DamageRow{"MoreNamesThanChunks", WithoutLastChunk(), "chunk"},
        DamageRow{"EightSettingsLines", WithSettings({"1", "2", "5", "0", "1", "0", "0", "1"}),
                  "line 9"},
        DamageRow{"WordForAColour", WithSettings({"cream", "2", "5", "0", "1", "0", "0", "1", "3"}),
                  "line 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LibraryOpen, LibraryWithoutAnyTreeFileIsRefused) {
  // The session is fresh, so no earlier library has left a tree file to fall back on. That x.mod
  // is not in the folder afterwards shows that the refusal comes before the unpacking.
  const std::string bare = PutLibrary("bare.mtr", {{"x.mod", ModelUsing("x")}});
  EXPECT_FALSE(session.OpenLibrary(bare));
  EXPECT_FALSE(session.Folder().HasFile("x.mod"));
  EXPECT_EQ(session.LibraryPath(), "");
  ASSERT_EQ(prompts.Records().size(), 1u);
  EXPECT_NE(prompts.Records()[0].Text.find(kTreeFileName), std::string::npos);
}

// Open and close ask "Save changes to %s?" first while the library has changes.
struct AskRow {
  const char* name;
  bool neverSaved;  // the changes are an import into a library that has no file yet
  // Given to the Ask prompts in turn, the overwrite question included; the file dialogs take none.
  std::vector<Answer> answers;
  bool chooseExisting;      // the save dialog names an existing file (else: cancelled)
  std::vector<Kind> asked;  // every prompt, in order
  bool goesOn;              // the command that asked went on
  bool savedFirst;          // the old library holds the change afterwards
};

class AskToSave : public SessionTest, public ::testing::WithParamInterface<AskRow> {
 protected:
  // Returns the library the changes belong to ("" when never saved).
  std::string MakeChanges() {
    if (GetParam().neverSaved) {
      // The import adds an entry for a file that is already in the working folder, so the file is
      // written first.
      session.Folder().WriteFile("x.mod", ModelUsing("x"));
      session.ImportEntries({}, "Group", "x.mod");
      return "";
    }
    const std::string path = PutGatesLibrary();
    session.OpenLibrary(path);
    // The rename sets the modified flag and changes the tree file a save would write, so a saved
    // library differs from the old one.
    session.Tree().setData(Entry("Gates"), "Logic", Qt::EditRole);
    return path;
  }

  // Queues the answers for the prompts the row expects, in order.
  void Script(const std::vector<Kind>& asked, const std::string& other) {
    const AskRow& row = GetParam();
    // Counts the answers apart from the prompts, as file dialogs use none. In
    // YesThenOverwriteRefused the first Ask gets Yes, the save dialog gets taken.mtr and the
    // second Ask gets No. A row with too few answers makes at() throw instead of reading past the
    // end.
    std::size_t answer = 0;
    for (Kind kind : asked) {
      if (kind == Kind::Ask) prompts.AnswerWith(row.answers.at(answer++));
      if (kind == Kind::SaveFile && row.chooseExisting) prompts.Choose(ScratchPath("taken.mtr"));
      if (kind == Kind::SaveFile && !row.chooseExisting) prompts.CancelChooser();
      if (kind == Kind::OpenFile) prompts.Choose(other);
    }
  }

  std::vector<Kind> Asked() const {
    std::vector<Kind> kinds;
    for (const PromptRecord& record : prompts.Records())
      kinds.push_back(record.Kind);
    return kinds;
  }
};

TEST_P(AskToSave, OpenGoesOnOrStopsByTheAnswers) {
  const AskRow& row = GetParam();
  const std::string changed = MakeChanges();
  // Has to exist before the save dialog names it, or the overwrite question would not come up.
  Spill(Scratch("taken.mtr"), "taken");
  const std::string other =
      PutLibrary("other.mtr", {{"o.mod", ModelUsing("o")}, {kTreeFileName, "o.mod\r\n"}});
  // Read after the change but before the command, so a difference later on can come from the save
  // alone.
  const std::string before = changed.empty() ? "" : Slurp(changed);
  Script(row.asked, other);

  session.Open();

  EXPECT_EQ(Asked(), row.asked);
  // For a library never saved the path is empty, and the question reads "Save changes to ?".
  EXPECT_EQ(prompts.Records().front().Text, "Save changes to " + changed + "?");
  EXPECT_TRUE(prompts.AllAnswersUsed());
  EXPECT_EQ(session.LibraryPath(), row.goesOn ? other : changed);
  // Going on loads the other library with a clear flag, even after No; a stop leaves the changes
  // pending.
  EXPECT_EQ(session.Modified(), !row.goesOn);
  // Without a path there is no old file to compare.
  if (!changed.empty()) {
    EXPECT_EQ(Slurp(changed) != before, row.savedFirst);
  }
  // Holds in each row: where the dialog names this file, the overwrite is refused.
  EXPECT_EQ(Slurp(Scratch("taken.mtr")), "taken");
}

TEST_P(AskToSave, CloseGoesOnOrStopsByTheAnswers) {
  const AskRow& row = GetParam();
  const std::string changed = MakeChanges();
  Spill(Scratch("taken.mtr"), "taken");
  std::vector<Kind> asked = row.asked;
  // Must come before Script, or an open path would stay queued for a dialog that is not shown.
  std::erase(asked, Kind::OpenFile);  // the close has no open dialog
  prompts.Clear();
  Script(asked, "");

  EXPECT_EQ(session.ConfirmClose(), row.goesOn);

  EXPECT_EQ(Asked(), asked);
  // ConfirmClose merely answers whether closing may go on; the folder is removed by Close, so it
  // is still there even when the answer is yes.
  EXPECT_TRUE(fs::exists(session.Folder().Path()));
  EXPECT_EQ(Slurp(Scratch("taken.mtr")), "taken");
}

// The library of the first three rows has a path, so Yes saves to it without a save dialog. The
// last two have none, and giving up in the save dialog or at the overwrite question stops the
// command as Cancel does. Where no save dialog is expected, chooseExisting has no effect.
INSTANTIATE_TEST_SUITE_P(
    Rows, AskToSave,
    ::testing::Values(
        AskRow{"Cancel", false, {Answer::Cancel}, false, {Kind::Ask}, false, false},
        AskRow{"No", false, {Answer::No}, false, {Kind::Ask, Kind::OpenFile}, true, false},
        AskRow{
            "YesSavesFirst", false, {Answer::Yes}, false, {Kind::Ask, Kind::OpenFile}, true, true},
        AskRow{"YesThenSaveDialogCancelled",
               true,
               {Answer::Yes},
               false,
               {Kind::Ask, Kind::SaveFile},
               false,
               false},
        AskRow{"YesThenOverwriteRefused",
               true,
               {Answer::Yes, Answer::No},
               true,
               {Kind::Ask, Kind::SaveFile, Kind::Ask},
               false,
               false}),
    [](const auto& info) { return std::string(info.param.name); });

using LibraryClose = SessionTest;

TEST_F(LibraryClose, WithoutChangesAsksNothingAndRemovesTheWorkingFolder) {
  session.OpenLibrary(PutGatesLibrary());
  EXPECT_TRUE(session.ConfirmClose());
  session.Close();
  EXPECT_TRUE(prompts.Records().empty());
  EXPECT_FALSE(fs::exists(session.Folder().Path()));
}

TEST_F(LibraryClose, YesWithAnEmptyTreeSaysSoAndTheCloseGoesOn) {
  session.OpenLibrary(PutGatesLibrary());
  // New keeps the modified flag, so setting it first gives an empty tree that still asks about
  // changes.
  session.SetModified(true);
  session.New();
  prompts.AnswerWith(Answer::Yes);
  // Nothing can be saved from an empty tree, yet this does not hold up the close, unlike a
  // cancelled save dialog.
  EXPECT_TRUE(session.ConfirmClose());
  EXPECT_EQ(prompts.Texts(),
            (std::vector<std::string>{"Save changes to ?", "you must imported models to Save"}));
}

using LibrarySave = SessionTest;

TEST_F(LibrarySave, SaveAsOfAnOpenedLibraryIsByteIdentical) {
  ViewSettings settings;
  settings.SheetColor = -1;
  settings.ShowGridLines = true;
  settings.AloneMode = true;
  settings.Method = BlockSymbolMethod::Sample;
  // The content picks cases a save could lose: half.mod, which Adder.mod alone uses, a file
  // without content, the group G without entries, and a group name with the byte 80 hex, which is
  // not ASCII and has to survive the way through the tree and back.
  const std::string path = PutLibrary(
      "lib.mtr",
      {{"Adder.mod", ModelUsing("Adder", {"half"})},
       {"half.mod", ModelUsing("half")},
       {"b_c.mod", ModelUsing("b_c")},
       {"empty.mod", ""},
       {kTreeFileName, "Arith \x80\r\n\tAdder.mod\r\n\tb_c.mod\r\n\tempty.mod\r\nG\r\n"}},
      settings);
  ASSERT_TRUE(session.OpenLibrary(path));
  prompts.Choose(ScratchPath("copy.mtr"));

  EXPECT_EQ(session.SaveAs(), SaveOutcome::Saved);

  // Comparing whole files covers the order of the names, the settings lines and the tree text at
  // once.
  EXPECT_EQ(Slurp(Scratch("copy.mtr")), Slurp(path));
  EXPECT_EQ(session.LibraryPath(), ScratchPath("copy.mtr"));
}

TEST_F(LibrarySave, SaveWithoutPathAsksForOneAndAddsTheExtension) {
  session.Folder().WriteFile("x.mod", ModelUsing("x"));
  session.ImportEntries({}, "Group", "x.mod");
  ASSERT_TRUE(session.Modified());
  // The name has no extension; the session adds .mtr, and the checks below look for fresh.mtr.
  prompts.Choose(ScratchPath("fresh"));

  EXPECT_EQ(session.Save(), SaveOutcome::Saved);

  EXPECT_EQ(session.LibraryPath(), ScratchPath("fresh.mtr"));
  EXPECT_FALSE(session.Modified());
  const LibraryImage image = ReadLibraryFile(ScratchPath("fresh.mtr"));
  // The tree file is written by the save itself and sorts before x.mod, which fixes the two
  // indexes used below.
  ASSERT_EQ(image.Files.size(), 2u);
  EXPECT_EQ(image.Files[0].Name, kTreeFileName);
  EXPECT_EQ(image.Content(image.Files[0]), "Group\r\n\tx.mod\r\n");
  EXPECT_EQ(image.Content(image.Files[1]), ModelUsing("x"));
  EXPECT_EQ(image.SettingsLines, SettingsLines(ViewSettings{}));
  // The save dialog is the sole prompt: fresh.mtr did not exist, so there is no overwrite
  // question.
  EXPECT_EQ(prompts.Records(),
            (std::vector<PromptRecord>{{Kind::SaveFile, "Models (*.mtr)|*.mtr", ""}}));
}

struct OverwriteRow {
  const char* name;
  Answer answer;
  SaveOutcome outcome;
};

class LibraryOverwrite : public SessionTest, public ::testing::WithParamInterface<OverwriteRow> {};

TEST_P(LibraryOverwrite, ExistingTargetIsReplacedOnlyAfterYes) {
  session.Folder().WriteFile("x.mod", ModelUsing("x"));
  session.ImportEntries({}, "Group", "x.mod");
  // The file holds no library at all; its mere existence brings up the question.
  Spill(Scratch("taken.mtr"), "taken");
  prompts.Choose(ScratchPath("taken.mtr")).AnswerWith(GetParam().answer);

  EXPECT_EQ(session.Save(), GetParam().outcome);

  // The question is the last prompt, after the save dialog that chose the file.
  EXPECT_EQ(prompts.Texts().back(), "OK to overwrite " + ScratchPath("taken.mtr"));
  // A refusal, by No or by Cancel, leaves three things as they were: the file, the modified flag
  // and the empty library path. After Yes all three change together.
  const bool saved = GetParam().outcome == SaveOutcome::Saved;
  EXPECT_EQ(Slurp(Scratch("taken.mtr")) != "taken", saved);
  EXPECT_EQ(session.Modified(), !saved);
  EXPECT_EQ(session.LibraryPath(), saved ? ScratchPath("taken.mtr") : "");
}

INSTANTIATE_TEST_SUITE_P(Rows, LibraryOverwrite,
                         ::testing::Values(OverwriteRow{"Yes", Answer::Yes, SaveOutcome::Saved},
                                           OverwriteRow{"No", Answer::No, SaveOutcome::Abandoned},
                                           OverwriteRow{"Cancel", Answer::Cancel,
                                                        SaveOutcome::Abandoned}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LibrarySave, SaveOfAnOpenedLibraryRefreshesAndWritesInPlace) {
  const std::string path = PutLibrary("lib.mtr", {{"and.mod", ModelUsing("and", {"half"})},
                                                  {"half.mod", ModelUsing("half")},
                                                  {"stray.mod", ModelUsing("stray")},
                                                  {"notes.txt", "kept"},
                                                  {kTreeFileName, "and.mod\r\n"}});
  session.OpenLibrary(path);
  session.SetModified(true);

  EXPECT_EQ(session.Save(), SaveOutcome::Saved);

  EXPECT_TRUE(prompts.Records().empty());
  EXPECT_FALSE(session.Modified());
  const LibraryImage image = ReadLibraryFile(path);
  std::vector<std::string> names;
  for (const LibraryChunk& chunk : image.Files)
    names.push_back(chunk.Name);
  // No entry or used models list reaches stray.mod, so the Refresh in the save drops it. The file
  // half.mod stays because and.mod uses it, and notes.txt because it is not a model file.
  EXPECT_EQ(names, (std::vector<std::string>{"and.mod", "half.mod", kTreeFileName, "notes.txt"}));
}

// Names beyond ASCII: Windows-1252 in the library, UTF-8 in the working folder and the tree,
// and a save that refreshes (the model reached through a used models list) gives back the
// same bytes.
TEST_F(LibrarySave, NamesBeyondAsciiAreUtf8InTheWorkingFolderAndWrittenBackAsTheyWere) {
  // Names of files are given in UTF-8, while the used models lists and the tree text are in
  // Windows-1252. The literals are split after \xDC and \xDF because a hex escape takes in the hex
  // digits that follow, and "b" and "e" are such digits.
  const std::string path = PutLibrary("lib.mtr", {{"top.mod", ModelUsing("top", {"\xDC"
                                                                                 "ber"})},
                                                  {"\xC3\x9C"
                                                   "ber.mod",
                                                   ModelUsing("\xDC"
                                                              "ber")},
                                                  {"Caf\xC3\xA9.mod", ModelUsing("Caf\xE9")},
                                                  {kTreeFileName,
                                                   "Gr\xF6\xDF"
                                                   "e\r\n\tCaf\xE9.mod\r\ntop.mod\r\n"}});
  const std::string before = Slurp(path);
  // Makes sure the library really holds the names in Windows-1252, with the U umlaut sorted last.
  // Otherwise the comparison at the end would prove little about the conversion.
  ASSERT_NE(before.find("Caf\xE9.mod\r\nListModel.tre\r\ntop.mod\r\n\xDC"
                        "ber.mod\r\n"),
            std::string::npos);
  ASSERT_TRUE(session.OpenLibrary(path));

  // The one byte E9 of the library has become the two bytes C3 A9 in the working folder.
  EXPECT_TRUE(fs::is_regular_file(session.Folder().Path() / "Caf\xC3\xA9.mod"));
  EXPECT_EQ(TreeShape(session.Tree()),
            (std::vector<std::string>{"0:Gr\xC3\xB6\xC3\x9F"
                                      "e",
                                      "1:Caf\xC3\xA9.mod", "0:top.mod"}));
  EXPECT_TRUE(ModelTree::IsModelEntry(Entry("Caf\xC3\xA9.mod")));
  session.SetModified(true);

  EXPECT_EQ(session.Save(), SaveOutcome::Saved);
  EXPECT_TRUE(prompts.Records().empty());
  // The model beginning with the U umlaut is reached through the list of top.mod alone. If the
  // save's Refresh did not match that Windows-1252 name with the UTF-8 file name, the file would
  // be dropped and the bytes would differ.
  EXPECT_EQ(Slurp(path), before);
}

TEST_F(LibrarySave, AWorkingFileWindows1252CannotNameFailsTheSaveNamingIt) {
  const std::string path = PutGatesLibrary();
  const std::string before = Slurp(path);
  session.OpenLibrary(path);
  // The three bytes are one Japanese character in UTF-8, for which Windows-1252 has no code. A
  // model file that nothing reaches would be removed before the names are converted, hence the
  // .txt.
  session.Folder().WriteFile("\xE6\x97\xA5.txt", "kept by Refresh: not a model file");
  session.SetModified(true);

  EXPECT_EQ(session.Save(), SaveOutcome::Failed);

  ASSERT_EQ(prompts.Records().size(), 1u);
  EXPECT_EQ(prompts.Records()[0].Kind, Kind::Error);
  // The message gives the library first and then the offending name, still in UTF-8.
  EXPECT_NE(prompts.Records()[0].Text.find(path + ": file name: \"\xE6\x97\xA5.txt\" holds"),
            std::string::npos)
      << prompts.Records()[0].Text;
  EXPECT_TRUE(session.Modified());
  EXPECT_EQ(Slurp(path), before);
}

TEST_F(LibrarySave, NewThenSaveDeletesTheModelFilesAndSaysTheTreeIsEmpty) {
  session.OpenLibrary(PutGatesLibrary());
  observer.events.clear();

  session.New();
  EXPECT_TRUE(session.Tree().IsEmpty());
  EXPECT_EQ(session.LibraryPath(), "");
  // New empties the tree and the path and clears the page, but sends no "settings".
  EXPECT_EQ(observer.events, (std::vector<std::string>{"tree", "path ", "cleared"}));

  EXPECT_EQ(session.Save(), SaveOutcome::NothingToSave);
  EXPECT_EQ(prompts.Records(),
            (std::vector<PromptRecord>{{Kind::Notify, "you must imported models to Save", ""}}));
  // The Refresh runs although nothing is saved: and.mod, or.mod and half.mod are gone now that no
  // entry reaches them.
  EXPECT_EQ(session.Folder().List().Names(), std::vector<std::string>{kTreeFileName});
  // No path has been queued for a save dialog; the empty tree ends the command by itself.
  EXPECT_EQ(session.SaveAs(), SaveOutcome::NothingToSave);
}

struct FailedSaveRow {
  const char* name;
  std::string target;  // under the scratch folder
  bool refused;        // the system refuses the first write there, as a read-only folder does
};

class LibraryFailedSave : public SessionTest,
                          public ::testing::WithParamInterface<FailedSaveRow> {};

TEST_P(LibraryFailedSave, KeepsTheOldFileAndTheModifiedFlag) {
  // The setup serves all three rows: "locked" holds the open library and is the target folder of
  // one row, and "file" is a plain file used as a folder by another.
  fs::create_directory(Scratch("locked"));
  Spill(Scratch("file"), "a file, not a folder");
  const std::string old = PutGatesLibrary("locked/gates.mtr");
  const std::string oldBytes = Slurp(old);
  session.OpenLibrary(old);
  session.Tree().setData(Entry("Gates"), "Logic", Qt::EditRole);
  prompts.Choose(ScratchPath(GetParam().target));
  // Through the file-system seam, so that it fails for root too.
  kalvaro::testing::FaultyFileSystem disk;
  // The fault is armed after the setup has written its files, so the first write it counts belongs
  // to the save. The other two rows fail on the real file system.
  if (GetParam().refused) disk.FailAt(1, std::errc::permission_denied);

  EXPECT_EQ(session.SaveAs(), SaveOutcome::Failed);

  // The first record is the save dialog, the second the error.
  ASSERT_EQ(prompts.Records().size(), 2u);
  EXPECT_EQ(prompts.Records()[1].Kind, Kind::Error);
  EXPECT_TRUE(session.Modified());
  // The new path is not taken over by a save that failed, so a later Save still goes to the old
  // library.
  EXPECT_EQ(session.LibraryPath(), old);
  EXPECT_EQ(Slurp(old), oldBytes);
}

INSTANTIATE_TEST_SUITE_P(Rows, LibraryFailedSave,
                         ::testing::Values(FailedSaveRow{"MissingFolder", "missing/lib.mtr", false},
                                           FailedSaveRow{"FolderIsAFile", "file/lib.mtr", false},
                                           FailedSaveRow{"ReadOnlyFolder", "locked/new.mtr", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The system refuses the save's first write (a read-only folder), through the file-system
// seam so that it fails for root too: the library on disk and the modified flag stay.
TEST_F(LibrarySave, FailedSaveInPlaceKeepsTheOldLibrary) {
  fs::create_directory(Scratch("locked"));
  const std::string old = PutGatesLibrary("locked/gates.mtr");
  const std::string oldBytes = Slurp(old);
  session.OpenLibrary(old);
  session.Tree().setData(Entry("Gates"), "Logic", Qt::EditRole);
  // Created after the library was put down and opened, so those writes are not the ones refused.
  kalvaro::testing::FaultyFileSystem disk;
  disk.FailAt(1, std::errc::permission_denied);

  EXPECT_EQ(session.Save(), SaveOutcome::Failed);

  // Confirms that the planned fault was met; a save that failed for another reason would pass the
  // other checks.
  EXPECT_TRUE(disk.Failed());
  EXPECT_TRUE(session.Modified());
  EXPECT_EQ(Slurp(old), oldBytes);
}

// A library whose second file the system cannot write (its name is longer than any file
// name may be): the open stops, and the library open before it is saved as it was.
TEST_F(LibraryOpen, AFailedUnpackLeavesTheOpenLibraryWhole) {
  const std::string first =
      PutLibrary("first.mtr", {{"DFF.mod", ModelUsing("DFF")}, {kTreeFileName, "DFF.mod\r\n"}});
  const std::string firstBytes = Slurp(first);
  ASSERT_TRUE(session.OpenLibrary(first));
  session.SetModified(true);
  const std::string folderPath = PathToUtf8(session.Folder().Path());
  // DFF.mod sorts before the long name, so its new content can be written before the open fails.
  // The long name has 296 + 4 = 300 characters, above the usual limit of 255. Sharing the name
  // DFF.mod with the first library shows up a half-done unpack.
  const std::string second = PutLibrary("second.mtr", {{"DFF.mod", ModelUsing("other")},
                                                       {std::string(296, 'n') + ".mod", "long"},
                                                       {kTreeFileName, "DFF.mod\r\n"}});
  observer.events.clear();

  EXPECT_FALSE(session.OpenLibrary(second));

  ASSERT_EQ(prompts.Records().size(), 1u);
  EXPECT_NE(prompts.Records()[0].Text.find(second + ": nnn"), std::string::npos)
      << prompts.Records()[0].Text;
  // The system's own reason is part of the message, next to the library and the file.
  EXPECT_NE(prompts.Records()[0].Text.find("File name too long"), std::string::npos);
  EXPECT_EQ(session.LibraryPath(), first);
  EXPECT_TRUE(session.Modified());
  // The session goes on in the same working folder, with the old content of DFF.mod in it.
  EXPECT_EQ(PathToUtf8(session.Folder().Path()), folderPath);
  EXPECT_EQ(FolderFile("DFF.mod"), ModelUsing("DFF"));
  EXPECT_EQ(observer.events, std::vector<std::string>{});
  EXPECT_EQ(session.Save(), SaveOutcome::Saved);
  // Equal bytes show that nothing of the second library got into the folder that the save gathers.
  EXPECT_EQ(Slurp(first), firstBytes);
}

TEST_F(LibrarySave, ALinkInTheWorkingFolderIsReplacedNotWrittenThrough) {
  const std::string path = PutGatesLibrary();
  ASSERT_TRUE(session.OpenLibrary(path));
  Spill(Scratch("outside.tre"), "outside stays");
  // The tree file gives way to a link that leads out of the working folder. The tree in memory is
  // untouched, so the save has its text to write.
  fs::remove(session.Folder().FilePath(kTreeFileName));
  fs::create_symlink(Scratch("outside.tre"), session.Folder().FilePath(kTreeFileName));

  EXPECT_EQ(session.Save(), SaveOutcome::Saved);

  // Writing through the link would have put the tree text into this file.
  EXPECT_EQ(Slurp(Scratch("outside.tre")), "outside stays");
  EXPECT_FALSE(fs::is_symlink(session.Folder().FilePath(kTreeFileName)));
  const LibraryImage saved = ReadLibraryFile(path);
  // Asserted, not expected: the next line dereferences the pointer.
  ASSERT_NE(saved.FindFile(kTreeFileName), nullptr);
  EXPECT_EQ(saved.Content(*saved.FindFile(kTreeFileName)), "Gates\r\n\tand.mod\r\n\tor.mod\r\n");
}

// A file the tree reaches that the library could not hold: the save names it and writes
// nothing.
struct UnsavableRow {
  const char* name;
  // Takes the scratch folder as well, so that a row can move a file out of the working folder.
  std::function<void(const fs::path& folder, const fs::path& scratch)> damage;
  std::string fault;  // what the message says, after "gates.mtr: "
};

class LibraryUnsavable : public SessionTest, public ::testing::WithParamInterface<UnsavableRow> {};

TEST_P(LibraryUnsavable, SaveRefusesNamingTheFile) {
  const std::string path = PutGatesLibrary();
  const std::string bytes = Slurp(path);
  ASSERT_TRUE(session.OpenLibrary(path));
  session.SetModified(true);
  // Runs after the open, so the tree and the used models lists still reach the damaged file.
  GetParam().damage(session.Folder().Path(), Scratch());

  EXPECT_EQ(session.Save(), SaveOutcome::Failed);

  ASSERT_EQ(prompts.Records().size(), 1u);
  // Compared as a whole, so the message has to name the right file and give the right reason.
  EXPECT_EQ(prompts.Records()[0].Text, path + ": " + GetParam().fault);
  EXPECT_EQ(Slurp(path), bytes);
  EXPECT_TRUE(session.Modified());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LibraryUnsavable,
    ::testing::Values(
        UnsavableRow{"ModelEntryMissing",
                     [](const fs::path& folder, const fs::path&) { fs::remove(folder / "or.mod"); },
                     "or.mod: is missing from the working folder and cannot be saved"},
        UnsavableRow{"ModelEntryIsALink",
                     [](const fs::path& folder, const fs::path& scratch) {
                       // The content stays readable through the link, so the refusal rests on the
                       // kind of file and not on a failed read.
                       fs::rename(folder / "or.mod", scratch / "or.mod");
                       fs::create_symlink(scratch / "or.mod", folder / "or.mod");
                     },
                     std::string("or.mod: ") + LibrarySession::kNotRegular},
        UnsavableRow{"UsedModelIsAFolder",
                     [](const fs::path& folder, const fs::path&) {
                       // No entry names half.mod; it is reached through the list of and.mod. This
                       // row shows that the check covers used models as well as entries.
                       fs::remove(folder / "half.mod");
                       fs::create_directory(folder / "half.mod");
                     },
                     std::string("half.mod: ") + LibrarySession::kNotRegular}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
