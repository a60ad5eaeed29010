/*
 * Checks the tree of library entries, first as a bare ModelTree and then inside a session. Each
 * test fills the tree through Replace with lines of depth and text, acts on it, and reads the
 * result back as lines, as file bytes or as "depth:text" strings. Icons are set by a separate pass
 * over a filled tree, and they decide which entries count as models and which as groups. The drop
 * tests go through the session, which also reports to an observer.
 */
#include "library/model_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library_fixture.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;
using testing::TreeShape;

// The number is the depth, so A holds A1 and A2, A1 holds A11, and B and C have no children. The
// drop rows rely on exactly this shape.
std::vector<TreeLine> SampleLines() {
  return {{0, "A"}, {1, "A1"}, {2, "A11"}, {1, "A2"}, {0, "B"}, {0, "C"}};
}

// The tree file is Windows-1252, the five bytes the page leaves undefined included.
TEST(ModelTreeLines, TreeGivesBackTheTreeFileItWasMadeOfByteForByte) {
  const std::string file =
      "Z\xE4hler\r\n\t\x80uro.mod\r\n\todd \x81\x8D\x8F\x90\x9D byte\r\n\t\ttrailing  \r\n\r\n";
  const TreeReadResult read = ReadTreeText(file, "ListModel.tre");
  ModelTree tree;
  tree.Replace(read.Lines);
  EXPECT_EQ(tree.Lines(), read.Lines);
  EXPECT_EQ(WriteTreeText(tree.Lines()), file);
  // The entry holds decoded text: byte E4 in the file is compared here as the UTF-8 pair C3 A4,
  // and byte 80 below as the three bytes of the euro sign.
  EXPECT_EQ(ModelTree::Text(tree.index(0, 0)), QString::fromUtf8("Z\xC3\xA4hler"));
  EXPECT_EQ(ModelTree::Text(tree.index(0, 0, tree.index(0, 0))),
            QString::fromUtf8("\xE2\x82\xACuro.mod"));
}

TEST(ModelTreeLines, ReplaceDropsTheOldTree) {
  ModelTree tree;
  tree.Replace(SampleLines());
  tree.Replace({{0, "only"}});
  EXPECT_EQ(TreeShape(tree), std::vector<std::string>{"0:only"});
  tree.Replace({});
  EXPECT_TRUE(tree.IsEmpty());
}

// The predicate decides, not the ending: "gone.mod" is refused, so it keeps icon 0 and is listed
// among the groups. Tree order goes down before it goes on, which puts the nested "deep.mod" ahead
// of the top-level "top.mod".
TEST(ModelTreeIcons, IconPassMarksEntriesNamingFilesAndFindsTheFirstInTreeOrder) {
  ModelTree tree;
  tree.Replace({{0, "Gates"}, {1, "Inner"}, {2, "deep.mod"}, {0, "top.mod"}, {0, "gone.mod"}});
  tree.IconPass([](const std::string& text) { return text == "deep.mod" || text == "top.mod"; });

  std::vector<int> icons;
  for (const QModelIndex& entry : tree.TreeOrder())
    icons.push_back(ModelTree::Icon(entry));
  EXPECT_EQ(icons, (std::vector<int>{0, 0, 1, 1, 0}));
  EXPECT_EQ(ModelTree::Text(tree.FirstModelEntry()), "deep.mod");
  EXPECT_EQ(tree.GroupEntryTexts(), (QStringList{"Gates", "Inner", "gone.mod"}));
}

TEST(ModelTreeIcons, NoModelEntryMeansNoFirstEntry) {
  ModelTree tree;
  tree.Replace({{0, "Gates"}});
  tree.IconPass([](const std::string&) { return false; });
  EXPECT_FALSE(tree.FirstModelEntry().isValid());
}

// The first argument is the entry's own icon and the second whether it is open. Only the pair 0
// and open changes the icon.
TEST(ModelTreeIcons, OpenGroupsDrawIconThreeAndModelEntriesKeepTheirs) {
  EXPECT_EQ(ModelTree::DrawnIcon(0, true), 3);
  EXPECT_EQ(ModelTree::DrawnIcon(0, false), 0);
  EXPECT_EQ(ModelTree::DrawnIcon(1, true), 1);
  EXPECT_EQ(ModelTree::DrawnIcon(1, false), 1);
}

class ModelTreeEditing : public ::testing::Test {
 protected:
  ModelTreeEditing() {
    // Replace comes first because the icon pass marks the entries that are there. The handler is
    // set last, so that `edited` holds only what a test itself causes.
    tree.Replace({{0, "Gates"}, {1, "and.mod"}});
    tree.IconPass([](const std::string& text) { return text == "and.mod"; });
    tree.SetEditedHandler([this](const QModelIndex& entry) { edited.push_back(entry); });
  }
  QModelIndex Group() const { return tree.index(0, 0); }
  QModelIndex Model() const { return tree.index(0, 0, Group()); }

  ModelTree tree;
  std::vector<QModelIndex> edited;
};

TEST_F(ModelTreeEditing, OnlyGroupEntriesAreEditable) {
  EXPECT_TRUE(tree.flags(Group()) & Qt::ItemIsEditable);
  EXPECT_FALSE(tree.flags(Model()) & Qt::ItemIsEditable);
  EXPECT_FALSE(tree.setData(Model(), "renamed.mod", Qt::EditRole));
  EXPECT_EQ(ModelTree::Text(Model()), "and.mod");
  EXPECT_TRUE(edited.empty());
}

TEST_F(ModelTreeEditing, EditingAGroupTakesTheTextAndTellsOnlyWhenItChanged) {
  // Setting the text it already has still returns true, but the handler stays silent; the one call
  // counted below comes from "Logic".
  EXPECT_TRUE(tree.setData(Group(), "Gates", Qt::EditRole));
  EXPECT_TRUE(edited.empty());
  EXPECT_TRUE(tree.setData(Group(), "Logic", Qt::EditRole));
  EXPECT_EQ(ModelTree::Text(Group()), "Logic");
  EXPECT_EQ(edited.size(), 1u);
}

// The tree file would read leading TABs or spaces back as depth and line ends as new
// entries; a character outside Windows-1252 cannot be written at all.
TEST_F(ModelTreeEditing, EditedTextIsKeptToWhatTheTreeFileCanCarry) {
  // The leading TAB and both spaces go, the line feed becomes a space, the euro sign stays, and
  // the last character turns into a question mark.
  tree.setData(Group(), QString::fromUtf8("\t  Gates\nnew \xE2\x82\xAC \xE4\xB8\xAD"),
               Qt::EditRole);
  EXPECT_EQ(tree.Lines().front().Text, "Gates new \xE2\x82\xAC ?");
  // Thirteen bytes cover the whole first line without its line end: ten for "Gates new ", one for
  // the euro sign as 80, then a space and the question mark.
  EXPECT_EQ(WriteTreeText(tree.Lines()).substr(0, 13), "Gates new \x80 ?");
}

struct DropRow {
  // Becomes part of the test's name, so it must be unique among the rows and hold only characters
  // that GoogleTest accepts in names.
  const char* name;
  std::string selected;  // empty: nothing selected
  DropTarget drop;
  // Empty means no target entry; the drop then gets an invalid index.
  std::string target;
  std::vector<std::string> shape;  // the tree after the drop
};

// The sample tree as TreeShape prints it. It also marks the rows in which the drop must be
// refused.
const std::vector<std::string> kUnchanged = {"0:A", "1:A1", "2:A11", "1:A2", "0:B", "0:C"};

class ModelTreeDrop : public testing::SessionTest, public ::testing::WithParamInterface<DropRow> {};

TEST_P(ModelTreeDrop, MovesBySelectedDropAndTarget) {
  const DropRow& row = GetParam();
  // The tree has to be filled before the lookups, which find entries of this tree by their text.
  session.Tree().Replace(SampleLines());
  const QModelIndex selected = row.selected.empty() ? QModelIndex() : Entry(row.selected);
  const QModelIndex target = row.target.empty() ? QModelIndex() : Entry(row.target);

  const QModelIndex moved = session.DropEntry(selected, row.drop, target);

  EXPECT_EQ(TreeShape(session.Tree()), row.shape);
  // A refused drop returns an invalid index. The expectation is derived from the shape, so a row
  // whose drop succeeds must list a shape that differs from kUnchanged.
  EXPECT_EQ(moved.isValid(), row.shape != kUnchanged);
  if (moved.isValid()) {
    EXPECT_EQ(ModelTree::Text(moved).toStdString(), row.selected);
  }
  // Moving is not a change of the library, and reaches the tree file only at the next write.
  EXPECT_FALSE(session.Modified());
  EXPECT_FALSE(session.Folder().HasFile(kTreeFileName));
}

// A moved entry takes its children along and their depths shift with it: A1 dropped below the last
// entry goes from 1 to 0, and A11 from 2 to 1. An indentation drop takes the target's depth and
// the place just before it. When A moves before C, taking A out shifts C from row 2 to row 1, so A
// must land in row 1, between B and C. An entry cannot go into itself or its own subtree, as the
// branch would lose its link to the root.
INSTANTIATE_TEST_SUITE_P(
    Rows, ModelTreeDrop,
    ::testing::Values(DropRow{"OnEntryBecomesLastChild",
                              "C",
                              DropTarget::OnEntry,
                              "A1",
                              {"0:A", "1:A1", "2:A11", "2:C", "1:A2", "0:B"}},
                      DropRow{"BelowLastBecomesLastTopLevel",
                              "A1",
                              DropTarget::BelowLast,
                              "",
                              {"0:A", "1:A2", "0:B", "0:C", "0:A1", "1:A11"}},
                      DropRow{"IndentationGoesBeforeAsSibling",
                              "C",
                              DropTarget::Indentation,
                              "A2",
                              {"0:A", "1:A1", "2:A11", "1:C", "1:A2", "0:B"}},
                      DropRow{"IndentationOfALaterSibling",
                              "A",
                              DropTarget::Indentation,
                              "C",
                              {"0:B", "0:A", "1:A1", "2:A11", "1:A2", "0:C"}},
                      DropRow{"ElsewhereDoesNothing", "C", DropTarget::Elsewhere, "A", kUnchanged},
                      DropRow{"OntoItsOwnChild", "A", DropTarget::OnEntry, "A11", kUnchanged},
                      DropRow{"OntoItself", "A", DropTarget::OnEntry, "A", kUnchanged},
                      DropRow{"IndentationInsideItsSubtree", "A", DropTarget::Indentation, "A2",
                              kUnchanged},
                      DropRow{"NothingSelected", "", DropTarget::BelowLast, "", kUnchanged}),
    [](const auto& info) { return std::string(info.param.name); });

using ModelTreeMove = testing::SessionTest;

// The events are compared in order: B is expanded before C, now its child, is selected.
TEST_F(ModelTreeMove, MoveOpensTheNewParentAndSelectsTheEntry) {
  session.Tree().Replace(SampleLines());
  session.DropEntry(Entry("C"), DropTarget::OnEntry, Entry("B"));
  EXPECT_EQ(observer.events, (std::vector<std::string>{"expand B", "select C"}));
}

}  // namespace
}  // namespace kalvaro
