/*
 * Drives a real tree view over a small two-level model to check pointer hit testing, in-place
 * editing and selection. The fixture fills the model, attaches the view, opens every group and
 * shows the window, so each test starts from laid-out rows. Tests look entries up by text and pass
 * the resulting indexes to the view.
 */
#include "viewer/panels/model_tree_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <string>
#include <vector>

#include "library/model_tree.h"
#include "support/row_names.h"

namespace kalvaro::testing {
namespace {

// Group "G" holding model "a.mod" and group "H" holding "b.mod"; then model "c.mod".
class TreeViewTest : public ::testing::Test {
 protected:
  TreeViewTest() {
    tree.Replace({{0, "G"}, {1, "a.mod"}, {1, "H"}, {2, "b.mod"}, {0, "c.mod"}});
    tree.IconPass([](const std::string& text) { return text.ends_with(".mod"); });
    view.setModel(&tree);
    view.resize(300, 300);
    // H is nested in G, and visualRect gives an empty rectangle for an entry under a closed group.
    view.expandAll();
    view.show();
    QApplication::processEvents();
  }

  QModelIndex Entry(const char* text) const { return tree.FindText(QString::fromLatin1(text)); }

  // Declared before the view, so it is destroyed after it and the view never outlives its model.
  ModelTree tree;
  ModelTreeView view;
};

TEST_F(TreeViewTest, HitTestTellsTheFourDropPlaces) {
  const QModelIndex h = Entry("H");
  const QRect item = view.visualRect(h);
  const int y = item.center().y();
  struct Place {
    const char* name;
    QPoint pos;
    DropTarget drop;
    QModelIndex entry;
  };
  // Offsets run left from H's text: with an indentation of 20, 10 pixels left hits H's own button
  // and 24 left lands in the column before it.
  const std::vector<Place> places = {
      {"on the text", QPoint(item.left() + 20, y), DropTarget::OnEntry, h},
      {"right of the text", QPoint(item.left() + 200, y), DropTarget::Elsewhere, h},
      {"on the expand button", QPoint(item.left() - view.indentation() / 2, y),
       DropTarget::Elsewhere, h},
      {"on the indentation", QPoint(item.left() - view.indentation() - 4, y),
       DropTarget::Indentation, h},
      {"below the last entry", QPoint(10, view.viewport()->height() - 5), DropTarget::BelowLast,
       QModelIndex()},
      {"outside the tree", QPoint(-5, y), DropTarget::Elsewhere, QModelIndex()},
  };
  for (const Place& place : places) {
    // Fresh for each place, so an index from the previous round cannot pass for this one's result.
    QModelIndex entry;
    EXPECT_EQ(view.HitTest(place.pos, &entry), place.drop) << place.name;
    EXPECT_EQ(entry, place.entry) << place.name;
  }
}

TEST_F(TreeViewTest, OnlyGroupEntriesOpenAnEditor) {
  // The model entry goes first: an editor left open on the group would break the null check.
  view.Select(Entry("a.mod"));
  view.edit(Entry("a.mod"));
  EXPECT_EQ(view.findChild<QLineEdit*>(), nullptr);
  view.Select(Entry("G"));
  view.edit(Entry("G"));
  EXPECT_NE(view.findChild<QLineEdit*>(), nullptr);
}

TEST_F(TreeViewTest, SelectOpensTheAncestorsOfACollapsedEntry) {
  view.collapseAll();
  view.Select(Entry("b.mod"));
  EXPECT_EQ(view.Selected(), Entry("b.mod"));
  EXPECT_TRUE(view.isExpanded(Entry("G")));
  EXPECT_TRUE(view.isExpanded(Entry("H")));
  view.Select(QModelIndex());
  EXPECT_FALSE(view.Selected().isValid());
}

}  // namespace
}  // namespace kalvaro::testing
