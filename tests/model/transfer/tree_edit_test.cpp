// Joining model trees and finding groups by path, on trees written as indented text.
#include "model/transfer/tree_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvaro {
namespace {

// "A|.a.mod|B" stands for A, then a.mod one level under it, then B: a dot per level.
std::vector<TreeLine> Tree(const std::string& text) {
  std::vector<TreeLine> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t bar = text.find('|', start);
    // The last item has no bar after it, so the end of the text closes it; start then passes the
    // size and the loop ends.
    if (bar == std::string::npos) bar = text.size();
    std::string item = text.substr(start, bar - start);
    int depth = 0;
    // Only leading dots count as levels: ".a.mod" gives depth 1 and keeps the text "a.mod".
    while (!item.empty() && item.front() == '.') {
      item.erase(0, 1);
      ++depth;
    }
    lines.push_back({depth, item});
    start = bar + 1;
  }
  return lines;
}

// The reverse of Tree, so that a whole tree can be compared, and printed on failure, as one
// string.
std::string Text(const std::vector<TreeLine>& lines) {
  std::string text;
  for (const TreeLine& line : lines)
    text += (text.empty() ? "" : "|") + std::string(static_cast<std::size_t>(line.Depth), '.') +
            line.Text;
  return text;
}

struct MergeCase {
  const char* name;
  const char* into;
  const char* more;
  const char* merged;
  // Paths of the entries that were new, a group before what it holds; entries already there are
  // left out.
  std::vector<std::string> added;
};

class MergeTreeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeTreeTest, JoinsGroupsOfOnePathAndKeepsTheOrder) {
  std::vector<TreeLine> into = Tree(GetParam().into);
  // MergeTree changes its first argument in place and returns the added paths, so both are
  // checked.
  const std::vector<std::string> added = MergeTree(into, Tree(GetParam().more));
  EXPECT_EQ(Text(into), GetParam().merged);
  EXPECT_EQ(added, GetParam().added);
}

// In NestedGroupsJoinLevelByLevel, G is found, H and its x.mod go in after G's last child and
// before K, and y.mod, being there already, is not reported.
INSTANTIATE_TEST_SUITE_P(
    Trees, MergeTreeTest,
    ::testing::Values(
        MergeCase{"NewEntriesAfterTheirSiblings",
                  "A|.a.mod|B|.b.mod",
                  "B|.c.mod|C|.d.mod",
                  "A|.a.mod|B|.b.mod|.c.mod|C|.d.mod",
                  {"B/c.mod", "C", "C/d.mod"}},
        MergeCase{"AnEntryAlreadyThereIsNotAddedTwice", "A|.a.mod", "A|.a.mod", "A|.a.mod", {}},
        MergeCase{"NestedGroupsJoinLevelByLevel",
                  "G|.y.mod|K",
                  "G|.H|..x.mod|.y.mod",
                  "G|.y.mod|.H|..x.mod|K",
                  {"G/H", "G/H/x.mod"}},
        MergeCase{"IntoAnEmptyTree", "", "A|.a.mod", "A|.a.mod", {"A", "A/a.mod"}},
        MergeCase{"SameTextAtAnotherLevelIsAnotherEntry",
                  "a.mod|G",
                  "G|.a.mod",
                  "a.mod|G|.a.mod",
                  {"G/a.mod"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TreePaths, FindAndMakeGroupsByPath) {
  std::vector<TreeLine> tree = Tree("Gates|.Small|..and.mod|Top");
  bool found = false;
  EXPECT_EQ(FindPath(tree, {"Gates", "Small"}, found), 1u);
  EXPECT_TRUE(found);
  FindPath(tree, {"Gates", "Large"}, found);
  EXPECT_FALSE(found);
  // The new group goes behind all that Gates holds: Gates is 0, Small 1, and.mod 2, so Large gets
  // index 3 and Top moves to 4.
  EXPECT_EQ(EnsurePath(tree, {"Gates", "Large"}), 3u);
  EXPECT_EQ(Text(tree), "Gates|.Small|..and.mod|.Large|Top");
  EXPECT_EQ(Text(Subtree(tree, 0)), "Gates|.Small|..and.mod|.Large");
  // Depths are counted anew from the chosen line, so Small moves from level 1 to 0 and and.mod
  // from 2 to 1.
  EXPECT_EQ(Text(Subtree(tree, 1)), "Small|.and.mod");
  // Empty parts, from a doubled or a trailing slash, are dropped.
  EXPECT_EQ(SplitGroupPath("A/B//C/"), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(SplitGroupPath("").empty());
  EXPECT_EQ(JoinGroupPath({"A", "B"}), "A/B");
}

}  // namespace
}  // namespace kalvaro
