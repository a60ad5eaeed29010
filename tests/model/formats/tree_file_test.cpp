/*
 * Checks reading and writing a tree kept as text, in which leading tabs give the depth of an entry
 * and each entry has its own line. ReadTreeText reports trouble in its result instead of throwing,
 * next to the lines it had read by then, so the tests can look at both. WriteTreeText is checked
 * against fixed text and by sending its output back through the reader.
 */
#include "model/formats/tree_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

using Lines = std::vector<TreeLine>;

// Given to the reader as the source, and expected back unchanged from the error.
constexpr const char* kSource = "demo.mtr: ListModel.tre";

Lines Read(const std::string& text) {
  TreeReadResult result = ReadTreeText(text, kSource);
  // The message is built just when the check fails, so Error is not dereferenced while it is
  // empty.
  EXPECT_FALSE(result.Error) << result.Error->what();
  return result.Lines;
}

// A, A/B, A/B/C, D.
const Lines kNested = {{0, "A"}, {1, "B"}, {2, "C"}, {0, "D"}};

TEST(TreeFile, WritesDepthTabsTextAndCrLf) {
  EXPECT_EQ(WriteTreeText(kNested), "A\r\n\tB\r\n\t\tC\r\nD\r\n");
  EXPECT_EQ(WriteTreeText({}), "");
}

TEST(TreeFile, ReadsWhatItWrites) {
  const std::string text = WriteTreeText(kNested);
  EXPECT_EQ(Read(text), kNested);
  EXPECT_EQ(WriteTreeText(Read(text)), text);
}

struct ReadRow {
  const char* name;
  std::string text;
  Lines expected;
};

class TreeFileRead : public ::testing::TestWithParam<ReadRow> {};

TEST_P(TreeFileRead, GivesTheTree) {
  EXPECT_EQ(Read(GetParam().text), GetParam().expected);
}

// Each leading tab or space is one level, in any mixture; later ones belong to the text. A first
// line has depth 0 however far it is indented, and an empty line is an entry at the depth of its
// indent.
INSTANTIATE_TEST_SUITE_P(
    Rows, TreeFileRead,
    ::testing::Values(
        ReadRow{"Empty", "", {}}, ReadRow{"SpacesAsLevels", "A\r\n B\r\n  C\r\nD\r\n", kNested},
        ReadRow{"TabsAndSpacesMixed", "A\r\n\tB\r\n \tC\r\nD\r\n", kNested},
        ReadRow{"LoneLf", "A\n\tB\n\t\tC\nD\n", kNested},
        ReadRow{"LoneCr", "A\r\tB\r\t\tC\rD\r", kNested},
        ReadRow{"NoFinalLineEnd", "A\r\n\tB\r\n\t\tC\r\nD", kNested},
        ReadRow{"FirstLineDeepIsTopLevel", "\t\t\tA\r\n\tB\r\n", {{0, "A"}, {1, "B"}}},
        ReadRow{"ShallowerGoesUpToItsDepth",
                "A\r\n\tB\r\n\t\tC\r\n\tD\r\nE\r\n",
                {{0, "A"}, {1, "B"}, {2, "C"}, {1, "D"}, {0, "E"}}},
        ReadRow{"TrailingSpacesAndInnerTabsKept", "A  \r\n\tB\tC \r\n", {{0, "A  "}, {1, "B\tC "}}},
        ReadRow{"EmptyLinesAreEntries", "A\r\n\r\n\t\r\n", {{0, "A"}, {0, ""}, {1, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TreeFile, LevelJumpStopsNamingLineDepthAndTextAndKeepsWhatWasRead) {
  // Depth 3 below depth 1 skips a level. Reading stops there, so C is absent although its own line
  // is sound.
  const TreeReadResult result = ReadTreeText("A\r\n\tB\r\n\t\t\tdeep.mod\r\nC\r\n", kSource);
  EXPECT_EQ(result.Lines, (Lines{{0, "A"}, {1, "B"}}));
  ASSERT_TRUE(result.Error);
  EXPECT_EQ(result.Error->Source(), kSource);
  EXPECT_EQ(result.Error->Place(), "line 3");
  for (const char* part : {"depth 3", "(depth 1)", "\"deep.mod\""})
    EXPECT_NE(result.Error->Problem().find(part), std::string::npos) << result.Error->what();
}

TEST(TreeFile, JumpIsMeasuredFromTheTreeDepthNotTheIndent) {
  // The first line sits at depth 0 whatever its indent, so a second line as indented as the
  // first is three levels below it.
  const TreeReadResult result = ReadTreeText("\t\t\tA\r\n\t\t\tB\r\n", kSource);
  EXPECT_EQ(result.Lines, (Lines{{0, "A"}}));
  ASSERT_TRUE(result.Error);
  EXPECT_EQ(result.Error->Place(), "line 2");
}

// Any cut of a tree file reads without a fault, and what it reads is a consistent tree that
// survives writing and reading again.
TEST(TreeFile, EveryCutReadsAConsistentTree) {
  const std::string text =
      "Digital\r\n\tGates\r\n\t\tand2.mod\r\n\t\txor2.mod\r\n\tadder.mod\r\nOld";
  for (std::size_t size = 0; size <= text.size(); ++size) {
    const TreeReadResult result = ReadTreeText(text.substr(0, size), kSource);
    EXPECT_FALSE(result.Error) << size;
    for (std::size_t i = 0; i < result.Lines.size(); ++i) {
      // The first entry must be at depth 0, and a later one at most one level below the entry
      // before it.
      const int limit = i == 0 ? 0 : result.Lines[i - 1].Depth + 1;
      EXPECT_LE(result.Lines[i].Depth, limit) << size;
    }
    EXPECT_EQ(Read(WriteTreeText(result.Lines)), result.Lines) << size;
  }
}

}  // namespace
}  // namespace kalvaro
