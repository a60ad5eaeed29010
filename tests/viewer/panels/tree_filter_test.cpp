// The filter box above the tree: which entries it leaves in sight, and that narrowing the
// view never changes the library.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <string>
#include <vector>

#include "support/row_names.h"
#include "viewer/panels/tree_filter_edit.h"
#include "viewer/window/main_window_fixture.h"

namespace kalvaro::testing {
namespace {

// Groups three deep, model entries at each depth; "and.mod" and "Top.mod" hold no "u".
constexpr const char* kTree =
    "Counters\r\n\tCounter4.mod\r\n"
    "Gates\r\n\tand.mod\r\n\tCombinational\r\n\t\tMux2.mod\r\n\tTiming\r\n\t\tPulseGen.mod\r\n"
    "Top.mod\r\n";

class TreeFilterTest : public MainWindowTest {
 protected:
  void SetUp() override {
    path = PutLibrary("circuits.mtr", {{"Counter4.mod", ModelFile("Counter4")},
                                       {"and.mod", ModelFile("and")},
                                       {"Mux2.mod", ModelFile("Mux2")},
                                       {"PulseGen.mod", ModelFile("PulseGen")},
                                       {"Top.mod", ModelFile("Top")},
                                       {"ListModel.tre", kTree}});
    window->OpenAtStart({path});
  }

  void Type(const char* text) { window->TreeFilterBox()->setText(QString::fromLatin1(text)); }

  // The texts of the entries in sight, in tree order.
  std::vector<std::string> Visible() const {
    std::vector<std::string> texts;
    for (const QModelIndex& entry : window->Doc().Session().Tree().TreeOrder())
      if (!window->TreeView()->IsFilteredOut(entry)) texts.push_back(ModelTree::TextUtf8(entry));
    return texts;
  }

  // The groups in sight that hold an entry in sight and are closed.
  std::vector<std::string> ClosedGroupsWithVisibleEntries() const {
    std::vector<std::string> closed;
    ModelTreeView* tree = window->TreeView();
    for (const QModelIndex& entry : window->Doc().Session().Tree().TreeOrder()) {
      const QModelIndex group = entry.parent();
      if (!group.isValid() || tree->IsFilteredOut(entry) || tree->isExpanded(group)) continue;
      closed.push_back(ModelTree::TextUtf8(group));
    }
    return closed;
  }

  std::string path;
};

struct FilterRow {
  const char* name;
  const char* text;
  std::vector<std::string> visible;
};

class FilterTexts : public TreeFilterTest, public ::testing::WithParamInterface<FilterRow> {};

// Nothing is selected, so only the filter decides.
TEST_P(FilterTexts, LeaveTheNamedEntriesWithTheirGroupsOpen) {
  window->TreeView()->Select(QModelIndex());
  Type(GetParam().text);
  EXPECT_EQ(Visible(), GetParam().visible);
  EXPECT_EQ(ClosedGroupsWithVisibleEntries(), std::vector<std::string>{});
}

const std::vector<std::string> kAllEntries = {"Counters", "Counter4.mod",  "Gates",
                                              "and.mod",  "Combinational", "Mux2.mod",
                                              "Timing",   "PulseGen.mod",  "Top.mod"};

INSTANTIATE_TEST_SUITE_P(
    Rows, FilterTexts,
    ::testing::Values(
        // A model entry deep down brings every group above it.
        FilterRow{"DeepModel", "mux", {"Gates", "Combinational", "Mux2.mod"}},
        FilterRow{"CaseAside", "MUX2.MOD", {"Gates", "Combinational", "Mux2.mod"}},
        FilterRow{"TopLevelModel", "top", {"Top.mod"}},
        // A group's own text keeps its whole subtree.
        FilterRow{"GroupText",
                  "gates",
                  {"Gates", "and.mod", "Combinational", "Mux2.mod", "Timing", "PulseGen.mod"}},
        FilterRow{"InnerGroupText", "timing", {"Gates", "Timing", "PulseGen.mod"}},
        // Matches in several branches; the entries without a match between them go.
        FilterRow{"SeveralBranches",
                  "u",
                  {"Counters", "Counter4.mod", "Gates", "Combinational", "Mux2.mod", "Timing",
                   "PulseGen.mod"}},
        FilterRow{"MiddleOfAName", "lseG", {"Gates", "Timing", "PulseGen.mod"}},
        FilterRow{"NoMatch", "zzz", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeFilterTest, TheSelectedEntryStaysInSight) {
  window->TreeView()->Select(Entry("and.mod"));
  Type("mux");
  EXPECT_EQ(Visible(), (std::vector<std::string>{"Gates", "and.mod", "Combinational", "Mux2.mod"}));
  EXPECT_EQ(SelectedText(), "and.mod");
}

TEST_F(TreeFilterTest, EmptyingTheBoxShowsEveryEntryAndTheGroupsOpenBefore) {
  ModelTreeView* tree = window->TreeView();
  tree->collapseAll();
  tree->Select(QModelIndex());
  Type("mux");
  Type("");
  EXPECT_EQ(Visible(), kAllEntries);
  EXPECT_FALSE(tree->isExpanded(Entry("Gates")));
  EXPECT_FALSE(tree->isExpanded(Entry("Combinational")));
}

TEST_F(TreeFilterTest, EscEmptiesTheBoxAndGivesTheKeysBackToTheTree) {
  window->activateWindow();
  Trigger("FilterModels");
  TreeFilterEdit* box = window->TreeFilterBox();
  EXPECT_TRUE(box->hasFocus());
  Type("mux");
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(box, &escape);
  EXPECT_EQ(box->text(), "");
  EXPECT_EQ(Visible(), kAllEntries);
  EXPECT_TRUE(window->TreeView()->hasFocus());
}

struct ChooseRow {
  const char* name;
  Qt::Key key;
  const char* text;
  const char* shown;  // the model entry selected and shown; "" when none is left
};

class ChooseFromTheBox : public TreeFilterTest, public ::testing::WithParamInterface<ChooseRow> {};

// Return or Down in the box goes on to the first model entry left in sight: a group is passed
// over, and with nothing left the box keeps the keys.
TEST_P(ChooseFromTheBox, ShowsTheFirstModelEntryLeft) {
  const ChooseRow& row = GetParam();
  window->activateWindow();
  Trigger("FilterModels");
  TreeFilterEdit* box = window->TreeFilterBox();
  Type(row.text);
  QKeyEvent press(QEvent::KeyPress, row.key, Qt::NoModifier);
  QApplication::sendEvent(box, &press);
  if (*row.shown == '\0') {
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(window->Doc().CurrentModelName(), "Counter4.mod") << "the model on show stays";
    return;
  }
  EXPECT_EQ(SelectedText(), row.shown);
  EXPECT_EQ(window->Doc().CurrentModelName(), row.shown);
  EXPECT_TRUE(window->TreeView()->hasFocus());
  EXPECT_EQ(box->text(), row.text) << "the filter stays";
  EXPECT_TRUE(window->TreeView()->IsFilteredOut(Entry("Counter4.mod")))
      << "the entry selected before is no longer kept in sight";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ChooseFromTheBox,
    ::testing::Values(ChooseRow{"ReturnPassesTheGroups", Qt::Key_Return, "mux", "Mux2.mod"},
                      ChooseRow{"DownInAGroupNamed", Qt::Key_Down, "timing", "PulseGen.mod"},
                      ChooseRow{"TopLevelModel", Qt::Key_Return, "top", "Top.mod"},
                      ChooseRow{"NothingLeft", Qt::Key_Return, "zzz", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeFilterTest, CtrlLBringsBackTheHiddenLeftSideAndSelectsTheText) {
  Type("mux");
  Trigger("ToolButton5");  // hides the left side
  window->activateWindow();
  Trigger("FilterModels");
  TreeFilterEdit* box = window->TreeFilterBox();
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(Find<QAction>("ToolButton5")->isChecked());
  EXPECT_TRUE(box->hasFocus());
  EXPECT_EQ(box->selectedText(), "mux");
}

TEST_F(TreeFilterTest, NoDraggingOrEditingWhileFiltered) {
  ModelTreeView* tree = window->TreeView();
  Type("u");
  EXPECT_FALSE(tree->dragEnabled());
  EXPECT_EQ(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
  // An entry dragged in anyway is refused, and the tree stays as it is.
  const std::vector<TreeLine> before = window->Doc().Session().Tree().Lines();
  tree->Select(Entry("Mux2.mod"));
  QMimeData data;
  const QPoint onCounters = tree->visualRect(Entry("Counters")).topLeft() + QPoint(20, 4);
  QDragEnterEvent enter(onCounters, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree->viewport(), &enter);
  EXPECT_FALSE(enter.isAccepted());
  QDropEvent drop(QPointF(onCounters), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree->viewport(), &drop);
  EXPECT_EQ(window->Doc().Session().Tree().Lines(), before);

  Type("");
  EXPECT_TRUE(tree->dragEnabled());
  EXPECT_EQ(tree->editTriggers(),
            QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
}

TEST_F(TreeFilterTest, FilteringLeavesTheTreeFileAndTheModifiedFlag) {
  const std::string treeFile = window->Doc().Session().Folder().ReadFile("ListModel.tre");
  for (const char* text : {"u", "gates", "zzz", ""})
    Type(text);
  EXPECT_EQ(window->Doc().Session().Folder().ReadFile("ListModel.tre"), treeFile);
  EXPECT_FALSE(window->Doc().Session().Modified());
}

TEST_F(TreeFilterTest, NextAndPrevPassOverHiddenEntries) {
  Type("u");  // hides and.mod and Top.mod
  window->TreeView()->Select(Entry("Gates"));
  Trigger("Next1");
  EXPECT_EQ(SelectedText(), "Combinational");
  Trigger("Prev1");
  EXPECT_EQ(SelectedText(), "Gates");
  window->TreeView()->Select(Entry("PulseGen.mod"));
  Trigger("Next1");
  EXPECT_EQ(SelectedText(), "PulseGen.mod");
}

// Remove and Import act on the entries in sight; the filter goes over the tree they changed.
TEST_F(TreeFilterTest, ATreeChangedWhileFilteredIsFilteredAgain) {
  Type("u");
  window->TreeView()->Select(Entry("Mux2.mod"));
  prompts.AnswerWith(Answer::Yes);
  Trigger("Removed1");
  QApplication::processEvents();
  // The selection went up to "Combinational", which no longer holds a match: kept while
  // selected.
  EXPECT_EQ(SelectedText(), "Combinational");
  EXPECT_EQ(Visible(), (std::vector<std::string>{"Counters", "Counter4.mod", "Gates",
                                                 "Combinational", "Timing", "PulseGen.mod"}));

  // The import selects "Timing" and adds under it.
  for (const char* model : {"Pump.mod", "Delay.mod"})
    window->Doc().Session().ImportEntries(Entry("Timing"), QStringLiteral("Timing"),
                                          QString::fromLatin1(model));
  QApplication::processEvents();
  EXPECT_EQ(SelectedText(), "Timing");
  EXPECT_EQ(Visible(), (std::vector<std::string>{"Counters", "Counter4.mod", "Gates", "Timing",
                                                 "PulseGen.mod", "Pump.mod"}));
}

// Opening brings a new tree entry by entry: the filter goes over it once it is all there.
TEST_F(TreeFilterTest, AnotherLibraryOpenedIsFilteredToo) {
  Type("or");
  const std::string gates = OpenGatesLibrary();
  QApplication::processEvents();
  // "and.mod", selected by the open, stays in sight.
  EXPECT_EQ(Visible(), (std::vector<std::string>{"Gates", "and.mod", "or.mod"}));
  window->TreeView()->Select(QModelIndex());
  Type("o");
  Type("or");
  EXPECT_EQ(Visible(), (std::vector<std::string>{"Gates", "or.mod"}));
}

}  // namespace
}  // namespace kalvaro::testing
