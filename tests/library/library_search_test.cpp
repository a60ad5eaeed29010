/*
 * Checks the search across the models of an open library: the order and wording of the hits, the
 * report of unreadable models, and the cache of pages. The library has two models in nested
 * groups, one that no entry names and one that is not a model at all. The tests go through Labels,
 * which searches and keeps the hit labels, and then look at what that search left in Unreadable
 * and CachedPages.
 */
#include "library/library_search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "library_fixture.h"

namespace kalvaro::testing {
namespace {

// A model whose page holds one BOX part per reference, each with that reference as its text.
std::string ModelWithParts(const std::string& self, const std::vector<std::string>& references) {
  ModelFileBuilder builder;
  builder.UsedModel(self).Port("A", 11);
  // The header takes the index of the last part, so two references give "5,1". The cast to int
  // keeps an empty list at -1 instead of wrapping around.
  builder.Schematic("5," + std::to_string(static_cast<int>(references.size()) - 1) +
                    ",-1,0,0,0,400,300,0,0,0");
  // The parts stand 40 apart: 20, 60, 100 and so on.
  for (std::size_t i = 0; i < references.size(); ++i)
    builder.Schematic("0;5;" + std::to_string(20 + 40 * i) + ",20,0,0;0,0,0;1,1," + references[i] +
                      ",0,0;");
  // One BOX symbol serves the parts of the page, which is why a search for "box" finds them
  // whatever their reference.
  builder.Schematic("BOX,2,20,10;601,1;0,0;1,0,0,0,0;5,0,20,10;");
  return builder.Bytes();
}

class LibrarySearchTest : public SessionTest {
 protected:
  void SetUp() override {
    // The tree lists or.mod before and.mod, so hits in tree order differ from hits in name order.
    ASSERT_TRUE(session.OpenLibrary(PutLibrary(
        "find.mtr", {{"and.mod", ModelWithParts("and", {"U1", "U2"})},
                     {"or.mod", ModelWithParts("or", {"U3"})},
                     {"half.mod", ModelWithParts("half", {"U4"})},
                     {"broken.mod", "not a model"},
                     {kTreeFileName, "Logic\r\n\tGates\r\n\t\tor.mod\r\n\t\tand.mod\r\n"}})));
  }

  std::vector<std::string> Labels(const std::string& query) {
    std::vector<std::string> labels;
    for (const LibraryHit& hit : search.Find(session, SearchText(query)))
      labels.push_back(hit.Label);
    return labels;
  }

  LibrarySearch search;
};

// Tree entries in tree order first, with their groups; then models no entry names.
TEST_F(LibrarySearchTest, ListsHitsByGroupModelAndComponent) {
  // The lower-case query finds the upper-case references, so case does not count.
  EXPECT_EQ(Labels("u"), (std::vector<std::string>{
                             "Logic \u203A Gates \u203A or \u203A U3",
                             "Logic \u203A Gates \u203A and \u203A U1",
                             "Logic \u203A Gates \u203A and \u203A U2",
                             "half \u203A U4",
                         }));
  const std::vector<LibraryHit> hits = search.Find(session, SearchText("u2"));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].Entry, "and.mod");
  EXPECT_EQ(hits[0].ModelFile, "and.mod");
  // Component counts from 0 within the model, and U2 is the second part of and.mod.
  EXPECT_EQ(hits[0].Component, 1);
  // Two parts in and.mod and one each in or.mod and half.mod make four.
  EXPECT_EQ(Labels("box").size(), 4u) << "the symbol's name matches";
}

// A damaged model is reported, not searched, and does not stop the others.
TEST_F(LibrarySearchTest, NamesTheModelsThatCannotBeRead) {
  EXPECT_EQ(Labels("U1").size(), 1u);
  // Unreadable is filled by the search, so the line above has to run first.
  ASSERT_EQ(search.Unreadable().size(), 1u);
  EXPECT_EQ(search.Unreadable()[0], session.LibraryPath() + ": broken.mod");
}

// Pages are read once; a file that changes is read again.
TEST_F(LibrarySearchTest, KeepsEachPageUntilItsFileChanges) {
  EXPECT_EQ(Labels("U9").size(), 0u);
  // The pages of and, or and half are kept although nothing matched; broken.mod adds none.
  EXPECT_EQ(search.CachedPages(), 3u);
  const std::filesystem::path half = session.Folder().FilePath("half.mod");
  Spill(half, ModelWithParts("half", {"U4", "U9"}));
  // Two writes close together could carry the same file time, so the time is moved on to make the
  // change visible.
  std::filesystem::last_write_time(
      half, std::filesystem::last_write_time(half) + std::chrono::seconds(2));
  EXPECT_EQ(Labels("U9"), std::vector<std::string>{"half \u203A U9"});
  EXPECT_EQ(search.CachedPages(), 3u);
}

}  // namespace
}  // namespace kalvaro::testing
