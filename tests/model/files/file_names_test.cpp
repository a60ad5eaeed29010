#include "model/files/file_names.h"

#include <gtest/gtest.h>

#include <string>

#include "model/files/file_name_index.h"

namespace kalvaro {
namespace {

TEST(FileNames, PlainNamesAndTheirOrder) {
  for (const char* plain : {"a.mod", "ListModel.tre", "...", ".hidden", "a b", "\xC3\xA9.mod"})
    EXPECT_TRUE(IsPlainFileName(plain)) << plain;
  EXPECT_TRUE(SameFileName("ListModel.TRE", "listmodel.tre"));
  EXPECT_FALSE(SameFileName("\xC3\x84", "\xC3\xA4"));  // only ASCII letters fold
  EXPECT_TRUE(FileNameLess("adder.mod", "B.mod"));     // letter case aside
  EXPECT_TRUE(FileNameLess("A.mod", "a.mod"));         // ties in byte order
  EXPECT_FALSE(FileNameLess("a.mod", "A.mod"));
  EXPECT_TRUE(FileNameLess("ab", "abc"));
  // Windows-1252 order, as libraries were always written: the euro sign is byte 0x80, below
  // e acute (0xE9), though its UTF-8 bytes are higher; what the page cannot hold comes last.
  EXPECT_TRUE(FileNameLess("\xE2\x82\xAC.mod", "\xC3\xA9.mod"));
  EXPECT_TRUE(FileNameLess("z.mod", "\xC3\xA9.mod"));
  EXPECT_TRUE(FileNameLess("\xC3\xBF.mod", "\xE6\x97\xA5.mod"));
}

TEST(ModelExtension, MatchesTheMaskWithoutRegardToCase) {
  EXPECT_TRUE(HasModelExtension("a.mod"));
  EXPECT_TRUE(HasModelExtension("a.MoD"));
  EXPECT_TRUE(HasModelExtension(".mod"));
  EXPECT_FALSE(HasModelExtension("a.mtr"));
  EXPECT_FALSE(HasModelExtension("amod"));
}

TEST(FileNameIndex, FindsTheStoredNameWhateverTheCaseAndStaysTrueAfterChanges) {
  FileNameIndex index({"b.mod", "Counter.mod", "a.mod"});
  EXPECT_EQ(index.Names(), (std::vector<std::string>{"a.mod", "b.mod", "Counter.mod"}));
  EXPECT_EQ(index.Find("COUNTER.MOD"), "Counter.mod");
  EXPECT_EQ(index.Find("counter"), std::nullopt);
  EXPECT_EQ(index.Find("../a.mod"), std::nullopt);

  index.Added("counter.MOD");  // the same file under a new spelling
  EXPECT_EQ(index.Find("Counter.mod"), "counter.MOD");
  index.Removed("b.mod");
  EXPECT_EQ(index.Find("b.mod"), std::nullopt);
  EXPECT_EQ(index.Names(), (std::vector<std::string>{"a.mod", "counter.MOD"}));
}

}  // namespace
}  // namespace kalvaro
