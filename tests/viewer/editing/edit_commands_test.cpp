// The "&Edit" menu in the window: undo and redo name the edit, follow the library's edits,
// and take the window's tree, menus and caption with them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <string>
#include <vector>

#include "model/formats/tree_file.h"
#include "viewer/where_used/where_used_panel.h"
#include "viewer/window/main_window_fixture.h"

namespace kalvaro::testing {
namespace {

// Flattens the tree to one "depth:text" string per line, so a single comparison covers order,
// nesting and names. An and.mod inside the top-level group Gates becomes "1:and.mod".
std::vector<std::string> Shape(const ModelTree& tree) {
  std::vector<std::string> shape;
  for (const TreeLine& line : tree.Lines())
    shape.push_back(std::to_string(line.Depth) + ":" + line.Text);
  return shape;
}

class EditCommands : public MainWindowTest {
 protected:
  QAction* Undo() const { return Find<QAction>("EditUndo"); }
  QAction* Redo() const { return Find<QAction>("EditRedo"); }
};

TEST_F(EditCommands, EditMenuStartsWithUndoAndRedoWithTheirKeys) {
  const QMenu* edit = nullptr;
  // The menu is recognised by its text, mnemonic sign included. If none matches, edit stays null
  // and the assertion below stops the test before the pointer is used.
  for (QAction* action : window->menuBar()->actions())
    if (action->menu() != nullptr && action->text() == QStringLiteral("&Edit"))
      edit = action->menu();
  ASSERT_NE(edit, nullptr);
  const QList<QAction*> items = edit->actions();
  ASSERT_GE(items.size(), 2);
  EXPECT_EQ(items.mid(0, 2), (QList<QAction*>{Undo(), Redo()})) << "undo and redo come first";
  EXPECT_EQ(Undo()->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
  // The order matters: Qt takes the first key sequence of the list as the primary shortcut, which
  // is the one a menu shows.
  EXPECT_EQ(Redo()->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                      QKeySequence(QStringLiteral("Ctrl+Y"))}));
  EXPECT_FALSE(Undo()->isEnabled());
  EXPECT_FALSE(Redo()->isEnabled());
  EXPECT_EQ(Undo()->text(), "&Undo");
}

TEST_F(EditCommands, DeleteIsUndoneAndRedoneWithTheCaptionAndTheMenuTexts) {
  OpenGatesLibrary();
  // Caption and tree shape are recorded before the delete, as the state that undo has to restore
  // exactly.
  const QString savedCaption = Caption();
  const std::vector<std::string> opened = Shape(window->Doc().Session().Tree());
  window->TreeView()->Select(Entry("and.mod"));
  // Deleting asks for confirmation while the action runs, so the answer has to be queued before
  // the trigger.
  prompts.AnswerWith(Answer::Yes);
  Trigger("Removed1");
  ASSERT_FALSE(Entry("and.mod").isValid());
  EXPECT_NE(Caption(), savedCaption);
  EXPECT_EQ(Undo()->text(), "&Undo Delete and.mod");
  EXPECT_TRUE(Undo()->isEnabled());

  Trigger("EditUndo");
  EXPECT_EQ(Shape(window->Doc().Session().Tree()), opened);
  EXPECT_EQ(SelectedText(), "and.mod");
  // An equal caption also means that the mark for unsaved changes is gone, since a modified
  // library is shown with a leading "* ".
  EXPECT_EQ(Caption(), savedCaption);
  EXPECT_FALSE(Undo()->isEnabled());
  EXPECT_EQ(Redo()->text(), "&Redo Delete and.mod");

  Trigger("EditRedo");
  EXPECT_FALSE(Entry("and.mod").isValid());
  EXPECT_NE(Caption(), savedCaption);
  EXPECT_FALSE(Redo()->isEnabled());
}

TEST_F(EditCommands, SettingsEditIsUndoneWithItsCheckMark) {
  OpenGatesLibrary();
  QAction* gridLines = Find<QAction>("ShowGrideLine");
  ASSERT_FALSE(gridLines->isChecked());
  gridLines->trigger();
  ASSERT_TRUE(window->Doc().Settings().ShowGridLines);
  // The text is compared letter by letter, "Gride" included, although the setting itself is called
  // ShowGridLines.
  EXPECT_EQ(Undo()->text(), "&Undo Show Gride Line");

  Trigger("EditUndo");
  EXPECT_FALSE(window->Doc().Settings().ShowGridLines);
  // ShowGrid was not part of the edit, so undo must leave both the setting and its check mark on.
  EXPECT_TRUE(window->Doc().Settings().ShowGrid);
  EXPECT_FALSE(gridLines->isChecked());
  EXPECT_TRUE(Find<QAction>("ShowGride")->isChecked());
  // Undoing the only edit since the open brings the library back to its unmodified state.
  EXPECT_FALSE(window->Doc().Session().Modified());
}

TEST_F(EditCommands, MoveByDropIsUndone) {
  OpenGatesLibrary();
  ModelTreeView* tree = window->TreeView();
  tree->Select(Entry("and.mod"));
  // The data stays empty, so the entry to move has to be the one selected above. The events keep
  // only a pointer to it, so it must outlive both of them.
  QMimeData data;
  // Three pixels above the bottom edge of the viewport, meant to lie under the last of the three
  // rows. A drop there hits no entry, so and.mod moves out of Gates to the top level, after it.
  const QPoint below(10, tree->viewport()->height() - 3);
  QDragEnterEvent enter(below, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree->viewport(), &enter);
  QDropEvent drop(QPointF(below), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree->viewport(), &drop);
  ASSERT_EQ(Shape(window->Doc().Session().Tree()),
            (std::vector<std::string>{"0:Gates", "1:or.mod", "0:and.mod"}));
  EXPECT_EQ(Undo()->text(), "&Undo Move and.mod");

  Trigger("EditUndo");
  // Undo restores the position as well: and.mod returns ahead of or.mod, not to the end of the
  // group.
  EXPECT_EQ(Shape(window->Doc().Session().Tree()),
            (std::vector<std::string>{"0:Gates", "1:and.mod", "1:or.mod"}));
  EXPECT_EQ(SelectedText(), "and.mod");
}

// An entry's "&" stays a character of the menu text, not a mnemonic.
TEST_F(EditCommands, AmpersandsInTextsAreShownAsTheyAre) {
  OpenGatesLibrary();
  window->Doc().Session().Tree().setData(Entry("Gates"), QStringLiteral("A&B"), Qt::EditRole);
  // The second rename is the one under test, since the edit is named after the text it replaced.
  // Qt reads a single "&" in a menu text as a mnemonic and "&&" as a plain character, hence
  // "A&&B".
  window->Doc().Session().Tree().setData(Entry("A&B"), QStringLiteral("C"), Qt::EditRole);
  EXPECT_EQ(Undo()->text(), "&Undo Rename A&&B");
}

// Open and New leave nothing to undo.
TEST_F(EditCommands, NewForgetsTheEdits) {
  OpenGatesLibrary();
  window->Doc().Session().Tree().setData(Entry("Gates"), QStringLiteral("Logic"), Qt::EditRole);
  // Makes sure there is an edit to forget; without it the checks after New would pass for nothing.
  ASSERT_TRUE(Undo()->isEnabled());
  Trigger("New1");
  EXPECT_FALSE(Undo()->isEnabled());
  EXPECT_EQ(Undo()->text(), "&Undo");
}

// Undo of an import that overwrote the model on show shows the model's old page at once.
TEST_F(EditCommands, UndoOfAnOverwritingImportShowsThePageBefore) {
  OpenGatesLibrary();
  ASSERT_EQ(window->Doc().CurrentModelName(), "and.mod");
  const std::size_t before = window->Doc().CurrentPage().Data.Components.size();
  // Replaces the stored bytes of and.mod under the same name; the entry import after it then names
  // that file under Gates.
  window->Doc().Session().ImportFile("and.mod", ModelFile("and"));  // one part, no sub-models
  window->Doc().Session().ImportEntries(Entry("Gates"), QStringLiteral("Gates"),
                                        QStringLiteral("and.mod"));
  window->TreeView()->Select(Entry("and.mod"));
  window->Navigator().ShowSelectedModel();
  // The part counts must differ, or the comparisons after undo and redo could not tell the two
  // pages apart.
  ASSERT_NE(window->Doc().CurrentPage().Data.Components.size(), before);

  Trigger("EditUndo");
  // The name is the same before and after the import, so only the part count below shows that the
  // page was really loaded again.
  EXPECT_EQ(window->Doc().CurrentModelName(), "and.mod");
  EXPECT_EQ(window->Doc().CurrentPage().Data.Components.size(), before);
  Trigger("EditRedo");
  EXPECT_NE(window->Doc().CurrentPage().Data.Components.size(), before);
}

// Undo and redo of a tree edit keep the groups that were open and the where-used dock filled.
TEST_F(EditCommands, UndoOfATreeEditKeepsOpenGroupsAndTheDocks) {
  // a.mod uses b.mod, which gives b.mod exactly one direct user. c.mod is unrelated to both, so
  // deleting it leaves that relation alone, and each model has a group of its own.
  window->OpenAtStart({PutLibrary("groups.mtr", {{"a.mod", ModelFile("a", {"b"})},
                                                 {"b.mod", ModelFile("b")},
                                                 {"c.mod", ModelFile("c")},
                                                 {"ListModel.tre",
                                                  "A\r\n\ta.mod\r\nB\r\n\tb.mod\r\n"
                                                  "C\r\n\tc.mod\r\n"}})});
  window->TreeView()->expandAll();
  window->TreeView()->Select(Entry("b.mod"));
  window->WhereUsed().ShowUsersOfSelection();
  ASSERT_EQ(window->WhereUsed().Dock()->DirectUsers()->count(), 1);
  window->TreeView()->Select(Entry("c.mod"));
  prompts.AnswerWith(Answer::Yes);
  Trigger("Removed1");

  // Each step rebuilds on the one before: undo brings c.mod back, then redo removes it again. The
  // trace names the step in a failure message.
  for (const char* step : {"EditUndo", "EditRedo"}) {
    SCOPED_TRACE(step);
    Trigger(step);
    // Only A and B are checked, because c.mod was the sole child of C and the redo leaves that
    // group empty.
    EXPECT_TRUE(window->TreeView()->isExpanded(Entry("A")));
    EXPECT_TRUE(window->TreeView()->isExpanded(Entry("B")));
    EXPECT_TRUE(window->WhereUsed().Dock()->isVisible());
    EXPECT_GT(window->WhereUsed().Dock()->DirectUsers()->count(), 0);
  }
}

}  // namespace
}  // namespace kalvaro::testing
