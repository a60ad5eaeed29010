// Copying models out of one session and pasting them into another: the used models come
// along, files the target holds the same are left alone, conflicts are replaced or kept as
// asked, and the paste is one edit that undo takes back whole.
#include "library/library_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library_fixture.h"

namespace kalvaro {
namespace {

using testing::ModelUsing;
using testing::SessionTest;
using testing::TreeShape;

class PasteModels : public SessionTest {
 protected:
  // The gates library's "and.mod" (with "half.mod", which it uses) as a clipboard carries it.
  LibraryImage CopiedAnd() {
    ScriptedUserPrompts otherPrompts;
    LibrarySession other(otherPrompts);
    EXPECT_TRUE(other.OpenLibrary(PutGatesLibrary("from.mtr")));
    return ReadLibraryBytes(other.CopiedModels({other.Tree().FindText(QStringLiteral("and.mod"))}),
                            "clipboard");
  }

  void OpenTarget(const std::string& halfBytes) {
    ASSERT_TRUE(
        session.OpenLibrary(PutLibrary("to.mtr", {{"or.mod", ModelUsing("or")},
                                                  {"half.mod", halfBytes},
                                                  {kTreeFileName, "Parts\r\n\tor.mod\r\n"}})));
  }
};

TEST_F(PasteModels, TheClipboardCarriesTheModelWhatItUsesAndATreeOfTheModel) {
  const LibraryImage clip = CopiedAnd();
  std::vector<std::string> names;
  for (const LibraryChunk& chunk : clip.Files)
    names.push_back(chunk.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"and.mod", "half.mod", kTreeFileName}));
  EXPECT_EQ(clip.Content(*clip.FindFile(kTreeFileName)), "and.mod\r\n");
}

struct PasteCase {
  const char* name;
  bool otherHalf;  // the target's half.mod has other bytes
  bool replace;    // the conflict is replaced
  std::vector<std::string> conflicts;
  bool halfFromClip;  // the target's half.mod afterwards
};

class PasteCases : public PasteModels, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteCases, AddsWhatIsMissingSettlesConflictsAndUndoesWhole) {
  const PasteCase& c = GetParam();
  const LibraryImage clip = CopiedAnd();
  const std::string ownHalf = c.otherHalf ? ModelUsing("half-other") : ModelUsing("half");
  OpenTarget(ownHalf);
  EXPECT_EQ(session.PasteConflicts(clip), c.conflicts);
  const std::vector<std::string> treeBefore = TreeShape(session.Tree());
  session.PasteModels(Entry("Parts"), clip, c.replace ? c.conflicts : std::vector<std::string>{});
  EXPECT_EQ(FolderFile("and.mod"), ModelUsing("and", {"half"}));
  EXPECT_EQ(FolderFile("half.mod"), c.halfFromClip ? ModelUsing("half") : ownHalf);
  EXPECT_EQ(TreeShape(session.Tree()),
            (std::vector<std::string>{"0:Parts", "1:or.mod", "1:and.mod"}));
  EXPECT_TRUE(session.Modified());
  EXPECT_EQ(session.UndoText(), "Paste and.mod");

  ASSERT_TRUE(session.Undo());
  EXPECT_FALSE(session.Folder().HasFile("and.mod"));
  EXPECT_EQ(FolderFile("half.mod"), ownHalf);
  EXPECT_EQ(TreeShape(session.Tree()), treeBefore);
  ASSERT_TRUE(session.Redo());
  EXPECT_EQ(FolderFile("half.mod"), c.halfFromClip ? ModelUsing("half") : ownHalf);
  EXPECT_TRUE(session.Folder().HasFile("and.mod"));
}

INSTANTIATE_TEST_SUITE_P(
    Conflicts, PasteCases,
    ::testing::Values(PasteCase{"SameUsedModel", false, false, {}, true},
                      PasteCase{"ConflictKept", true, false, {"half.mod"}, false},
                      PasteCase{"ConflictReplaced", true, true, {"half.mod"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PasteModels, AModelPastedTwiceGetsOneEntry) {
  const LibraryImage clip = CopiedAnd();
  OpenTarget(ModelUsing("half"));
  session.PasteModels(Entry("Parts"), clip, {});
  session.PasteModels(Entry("Parts"), clip, {});
  EXPECT_EQ(TreeShape(session.Tree()),
            (std::vector<std::string>{"0:Parts", "1:or.mod", "1:and.mod"}));
}

}  // namespace
}  // namespace kalvaro
