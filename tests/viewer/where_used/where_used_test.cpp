// The "Where Used" dock: which models use the one asked about, and showing a user from it.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "model/formats/tree_file.h"
#include "model/formats/where_used.h"
#include "viewer/where_used/where_used_panel.h"
#include "viewer/window/main_window_fixture.h"

namespace kalvaro::testing {
namespace {

using Texts = std::vector<std::string>;

// The chains as one line per node, "  " per level.
void Draw(const QTreeWidgetItem& parent, const std::string& indent, Texts& lines) {
  for (int i = 0; i < parent.childCount(); ++i) {
    lines.push_back(indent + parent.child(i)->text(0).toStdString());
    Draw(*parent.child(i), indent + "  ", lines);
  }
}

class WhereUsedTest : public MainWindowTest {
 protected:
  WhereUsedPanel& Dock() const { return *window->WhereUsed().Dock(); }

  std::string Label(const char* name) const {
    return Dock().findChild<QLabel*>(QLatin1String(name))->text().toStdString();
  }
  std::string DockCaption() const { return Label("WhereUsedCaption"); }
  Texts DirectUsers() const {
    Texts users;
    for (int i = 0; i < Dock().DirectUsers()->count(); ++i)
      users.push_back(Dock().DirectUsers()->item(i)->text().toStdString());
    return users;
  }
  Texts Chains() const {
    Texts lines;
    Draw(*Dock().Chains()->invisibleRootItem(), "", lines);
    return lines;
  }

  void SelectEntry(const char* text) { window->TreeView()->Select(Entry(text)); }

  // Every component mark the window asked for.
  std::vector<std::vector<int>> marks;
  void RecordMarks() {
    QObject::connect(&window->WhereUsed(), &WhereUsedFeature::MarkRequested,
                     [this](const std::vector<int>& indexes) { marks.push_back(indexes); });
  }

  // As a real double-click arrives: the view takes the second press as a double-click only
  // on the item the first one pressed.
  void DoubleClick(QAbstractItemView& view, const QModelIndex& item) {
    const QPoint at = view.visualRect(item).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
  }
};

TEST_F(WhereUsedTest, TheDockWaitsHiddenOnTheRight) {
  QDockWidget* dock = Find<QDockWidget>("WhereUsedDock");
  ASSERT_NE(dock, nullptr);
  EXPECT_FALSE(dock->isVisible());
  EXPECT_EQ(window->dockWidgetArea(dock), Qt::RightDockWidgetArea);
  EXPECT_EQ(dock->windowTitle(), QStringLiteral("Where Used"));
}

// The demo board uses the counter, which uses the flip-flop.
TEST_F(WhereUsedTest, ListsTheFlipFlopsUserAndItsChainInTheDemoLibrary) {
  window->OpenAtStart({KALVARO_DEMO_LIBRARY});
  SelectEntry("DFF.mod");
  Trigger("WhereUsed");
  EXPECT_TRUE(Dock().isVisible());
  EXPECT_EQ(DockCaption(), "DFF is used by 1 model:");
  EXPECT_EQ(DirectUsers(), Texts{"Counter4"});
  EXPECT_EQ(Chains(), (Texts{"Counter4", "  Top"}));
}

TEST_F(WhereUsedTest, WithoutAModelEntrySelectedAsksAboutTheModelOnShow) {
  window->OpenAtStart({KALVARO_DEMO_LIBRARY});
  SelectEntry("Counter4.mod");
  window->Navigator().ShowSelectedModel();
  SelectEntry("Counters");  // a group entry
  Trigger("WhereUsed");
  EXPECT_EQ(DockCaption(), "Counter4 is used by 1 model:");
  EXPECT_EQ(DirectUsers(), Texts{"Top"});
}

TEST_F(WhereUsedTest, NamesTheModelFilesItCouldNotRead) {
  window->OpenAtStart({PutLibrary("damaged.mtr", {{"good.mod", ModelFile("good", {"part"})},
                                                  {"bad.mod", "too short for a model"},
                                                  {"part.mod", ModelFile("part")},
                                                  {kTreeFileName, "part.mod\r\n"}})});
  Trigger("WhereUsed");
  EXPECT_EQ(DirectUsers(), Texts{"good"});
  EXPECT_EQ(Label("WhereUsedUnreadable"), "Not read: bad.mod");
}

TEST_F(WhereUsedTest, WithNothingOnShowTheDockSaysSo) {
  Trigger("WhereUsed");
  EXPECT_TRUE(Dock().isVisible());
  EXPECT_EQ(DockCaption(), "No model chosen");
  EXPECT_TRUE(DirectUsers().empty());
}

// Each model of a long line uses the next: the tree goes as deep as the budget and says
// that it stops there.
TEST(WhereUsedPanelChains, ShowALongChainUpToTheBudget) {
  std::vector<ModelUses> models;
  for (int i = 1; i < 20000; ++i)
    models.push_back({"M" + std::to_string(i), {"M" + std::to_string(i - 1)}});
  WhereUsedPanel panel;
  panel.ShowUsers(QStringLiteral("M0"), WhereUsed(models, {}));
  QTreeWidget& chains = *panel.Chains();
  ASSERT_EQ(chains.topLevelItemCount(), 2);
  EXPECT_EQ(chains.topLevelItem(1)->text(0), QStringLiteral("(more chains not shown)"));
  std::size_t depth = 1;
  const QTreeWidgetItem* item = chains.topLevelItem(0);
  for (; item->childCount() > 0; ++depth)
    item = item->child(0);
  EXPECT_EQ(depth, WhereUsed::kChainNodeBudget);
  EXPECT_EQ(item->text(0), QStringLiteral("M%1").arg(WhereUsed::kChainNodeBudget));
  EXPECT_EQ(item->data(0, WhereUsedPanel::kUsedRole).toString(),
            QStringLiteral("M%1").arg(WhereUsed::kChainNodeBudget - 1));
}

// "board" places "cell" at components 1 and 3 (0 is a plain part, 2 another model); "loose"
// places it at 1, and "rack" places "board" at 2; neither is in a tree entry.
class WhereUsedShowsAUser : public WhereUsedTest {
 protected:
  WhereUsedShowsAUser() {
    window->OpenAtStart({PutLibrary(
        "cells.mtr",
        {{"board.mod", ModelFile("board", {"cell", "other"}, {"cell", "other", "cell"})},
         {"cell.mod", ModelFile("cell")},
         {"other.mod", ModelFile("other")},
         {"loose.mod", ModelFile("loose", {"CELL"}, {"CELL"})},
         {"rack.mod", ModelFile("rack", {"other", "board"}, {"other", "board"})},
         {kTreeFileName, "Cells\r\n\tcell.mod\r\n\tboard.mod\r\n"}})});
    RecordMarks();
    SelectEntry("cell.mod");
    window->Navigator().ShowSelectedModel();
    Trigger("WhereUsed");
  }

  QModelIndex ListItem(int row) const { return Dock().DirectUsers()->model()->index(row, 0); }
};

TEST_F(WhereUsedShowsAUser, ThatATreeEntryNamesAsAClickOnTheEntryDoes) {
  ASSERT_EQ(DirectUsers(), (Texts{"board", "loose"}));
  DoubleClick(*Dock().DirectUsers(), ListItem(0));
  EXPECT_EQ(SelectedText(), QStringLiteral("board.mod"));
  EXPECT_EQ(window->Doc().ShownModelFileName(), "board.mod");
  EXPECT_EQ(TabTexts(), (std::vector<QString>{"board", "cell", "other"}));
  EXPECT_EQ(marks, (std::vector<std::vector<int>>{{1, 3}}));
}

TEST_F(WhereUsedShowsAUser, ThatNoEntryNamesAsASubModelTabDoes) {
  DoubleClick(*Dock().DirectUsers(), ListItem(1));
  EXPECT_EQ(SelectedText(), QStringLiteral("cell.mod"));
  EXPECT_EQ(window->Doc().ShownModelFileName(), "loose.mod");
  EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(":Sub Model [ loose ]")));
  EXPECT_EQ(marks, (std::vector<std::vector<int>>{{1}}));
}

// A node of the chains marks the model of the node it stands under.
TEST_F(WhereUsedShowsAUser, FromTheChainsMarksTheModelItUsesThere) {
  ASSERT_EQ(Chains(), (Texts{"board", "  rack", "loose"}));
  QTreeWidget& chains = *Dock().Chains();
  DoubleClick(chains, chains.model()->index(0, 0, chains.model()->index(0, 0)));
  EXPECT_EQ(window->Doc().ShownModelFileName(), "rack.mod");
  EXPECT_EQ(marks, (std::vector<std::vector<int>>{{2}}));
}

TEST_F(WhereUsedShowsAUser, AnotherLibraryEmptiesTheDock) {
  window->OpenAtStart({KALVARO_DEMO_LIBRARY});
  EXPECT_EQ(DockCaption(), "No model chosen");
  EXPECT_TRUE(DirectUsers().empty());
  EXPECT_TRUE(Chains().empty());
}

}  // namespace
}  // namespace kalvaro::testing
