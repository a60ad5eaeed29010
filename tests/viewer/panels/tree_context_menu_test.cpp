// The tree's own menu: the commands on an entry, for the entry under the pointer.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <string>
#include <vector>

#include "viewer/find/library_find_panel.h"
#include "viewer/panels/tree_context_menu.h"
#include "viewer/window/main_window_fixture.h"

namespace kalvaro::testing {
namespace {

class TreeContextMenuTest : public MainWindowTest {
 protected:
  void SetUp() override {
    OpenGatesLibrary();
    menu = window->findChild<TreeContextMenu*>();
    ASSERT_NE(menu, nullptr);
  }

  // What a right click on the entry does before the menu shows.
  void RightClickOn(const char* entry) {
    ModelTreeView* tree = window->TreeView();
    tree->Select(Entry(entry));
    const QPoint at = tree->visualRect(Entry(entry)).center();
    tree->Select(QModelIndex());
    menu->Prepare(at);
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const QAction* action : menu->Menu().actions())
      lines.push_back(action->isSeparator() ? "-"
                                            : action->objectName().toStdString() +
                                                  (action->isEnabled() ? "" : " disabled"));
    return lines;
  }

  QAction* Item(const char* name) const {
    for (QAction* action : menu->Menu().actions())
      if (action->objectName() == QLatin1String(name)) return action;
    ADD_FAILURE() << "no item " << name;
    return nullptr;
  }

  TreeContextMenu* menu = nullptr;
};

TEST_F(TreeContextMenuTest, AModelEntryOffersItsCommandsAndAFindButNoRename) {
  RightClickOn("or.mod");
  EXPECT_EQ(SelectedText(), "or.mod");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"AddModel1", "Extractmodel1", "Removed1",
                                               "WhereUsed", "-", "TreeRename disabled",
                                               "TreeFindInLibrary", "TreeExportGroup disabled"}));
}

TEST_F(TreeContextMenuTest, AGroupEntryCanBeRenamedButNotFound) {
  RightClickOn("Gates");
  EXPECT_EQ(SelectedText(), "Gates");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"AddModel1", "Extractmodel1", "Removed1",
                                               "WhereUsed", "-", "TreeRename",
                                               "TreeFindInLibrary disabled", "TreeExportGroup"}));
  Item("TreeRename")->trigger();
  // The entry's editor is open in the tree.
  const auto* editor = window->TreeView()->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "Gates");
}

// Find in Library for "and.mod" searches the pages for "and": no page of the library places
// it, and the panel says so.
TEST_F(TreeContextMenuTest, FindInLibraryLooksForTheModelsPlaces) {
  RightClickOn("and.mod");
  Item("TreeFindInLibrary")->trigger();
  EXPECT_TRUE(window->Finder().LibraryDock()->isVisible());
  EXPECT_EQ(window->Finder().LibraryDock()->Field()->text(), "and");
  EXPECT_EQ(window->Finder().LibraryDock()->Note(), "No match");
}

}  // namespace
}  // namespace kalvaro::testing
