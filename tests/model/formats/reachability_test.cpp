/*
 * Exercises ReachableFiles against a folder held in memory. FakeFolder supplies the two callbacks
 * of a ReachabilitySource, one turning a name into its stored spelling and one giving the used
 * models of a stored file, and both log each call. The tests therefore check the order of the walk
 * and what was asked, as well as the result.
 */
#include "model/formats/reachability.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/files/file_names.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

using Names = std::vector<std::string>;

// A working folder in memory: stored file names with the used models list of each, and a log
// of what Refresh asked.
class FakeFolder {
 public:
  FakeFolder(std::map<std::string, Names> files) : files_(std::move(files)) {}

  // Both callbacks capture this, so the folder must outlive the source and stay in place while it
  // is used.
  ReachabilitySource Source() {
    return {[this](const std::string& name) -> std::optional<std::string> {
              looked_up.push_back(name);
              // The map's own lookup is case-sensitive, hence the scan.
              for (const auto& [stored, used] : files_)
                if (SameFileName(stored, name)) return stored;
              return std::nullopt;
            },
            [this](const std::string& fileName) {
              loaded.push_back(fileName);
              if (fileName == "broken.mod") throw FormatError(fileName, "section 4", "damaged");
              // at() throws for a name not stored exactly so, which holds the walk to the spelling
              // the lookup gave.
              return files_.at(fileName);
            }};
  }

  Names looked_up;
  Names loaded;

 private:
  std::map<std::string, Names> files_;
};

TEST(Reachability, TreeEntriesFirstThenUsedModelsBreadthFirst) {
  FakeFolder folder({{"top.mod", {"top", "half", "xor"}},
                     {"half.mod", {"half", "xor", "and"}},
                     {"xor.mod", {"xor"}},
                     {"and.mod", {"and"}},
                     {"other.mod", {"other"}},
                     {"unused.mod", {"unused"}},
                     {"ListModel.tre", {}}});
  // "Digital" matches no stored file and drops out. The two entries come first, then half.mod and
  // xor.mod from top's list, then and.mod from half's.
  const Names reached = ReachableFiles({"Digital", "top.mod", "other.mod"}, folder.Source());
  EXPECT_EQ(reached, (Names{"top.mod", "other.mod", "half.mod", "xor.mod", "and.mod"}));
  EXPECT_EQ(folder.loaded, reached);  // each file's used models asked for once
}

TEST(Reachability, NamesMatchWithoutLetterCaseAndGiveTheStoredName) {
  FakeFolder folder({{"Top.mod", {"TOP", "Xor"}}, {"xor.MOD", {"XOR"}}});
  EXPECT_EQ(ReachableFiles({"top.mod", "TOP.MOD", "XOR.mod"}, folder.Source()),
            (Names{"Top.mod", "xor.MOD"}));
}

TEST(Reachability, LettersAboveAsciiCompareExactly) {
  FakeFolder folder({{"\xC3\x84.mod", {}}, {"\xC3\xA4.mod", {}}});
  EXPECT_EQ(ReachableFiles({"\xC3\x84.mod", "\xC3\xA4.mod"}, folder.Source()),
            (Names{"\xC3\x84.mod", "\xC3\xA4.mod"}));
}

TEST(Reachability, CyclesEndAndMissingModelsAreLeftOut) {
  FakeFolder folder({{"a.mod", {"a", "b", "missing"}}, {"b.mod", {"b", "a"}}});
  EXPECT_EQ(ReachableFiles({"a.mod"}, folder.Source()), (Names{"a.mod", "b.mod"}));
}

TEST(Reachability, NamesThatAreNotPlainNeverNameAFile) {
  // x.mod is stored so that cutting "sub/x" down to "x" would show up as an extra result.
  FakeFolder folder({{"top.mod", {"top", "../top", "sub/x", ""}}, {"x.mod", {}}});
  EXPECT_EQ(ReachableFiles({"../top.mod", "c:top.mod", "top.mod", ".", ""}, folder.Source()),
            Names{"top.mod"});
  // ".mod" (an empty used model name) is a plain name that is simply not there.
  EXPECT_EQ(folder.looked_up, (Names{"top.mod", "top.mod", ".mod"}));
}

TEST(Reachability, LoadErrorsPropagate) {
  // broken.mod must be stored, or the lookup would drop it before the load that throws.
  FakeFolder folder({{"top.mod", {"top", "broken"}}, {"broken.mod", {}}});
  EXPECT_THROW(ReachableFiles({"top.mod"}, folder.Source()), FormatError);
}

}  // namespace
}  // namespace kalvaro
