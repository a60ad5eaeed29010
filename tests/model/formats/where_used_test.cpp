#include "model/formats/where_used.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/formats/library_file.h"
#include "model/formats/where_used_reader.h"
#include "model/text/errors.h"
#include "support/model_file_builder.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::ModelFileBuilder;
using kalvaro::testing::PrintTo;
using Lines = std::vector<std::string>;

// The chains as one line per node in tree order, "  " per level, "*" after a model that
// closes a cycle.
void Draw(const UserChains& chains, std::size_t parent, const std::string& indent, Lines& lines) {
  for (std::size_t i = 0; i < chains.Nodes.size(); ++i) {
    const UserChainNode& node = chains.Nodes[i];
    if (node.Parent != parent) continue;
    lines.push_back(indent + node.Name + (node.Repeated ? "*" : ""));
    Draw(chains, i, indent + "  ", lines);
  }
}

Lines Drawn(const UserChains& chains) {
  Lines lines;
  Draw(chains, UserChainNode::kTop, "", lines);
  if (chains.Cut) lines.push_back("(cut)");
  return lines;
}

// A board and a counter share a flip-flop; the adder uses the flip-flop twice over, once
// in another letter case; ping and pong use each other; loop uses itself.
WhereUsed Fixture() {
  return WhereUsed({{"Board", {"Counter", "Adder"}},
                    {"Counter", {"DFF"}},
                    {"Adder", {"dff", "DFF", "Gate"}},
                    {"Gate", {}},
                    {"Ping", {"Pong"}},
                    {"Pong", {"Ping"}},
                    {"Loop", {"Loop"}}},
                   {});
}

struct UsersRow {
  const char* name;
  std::string model;
  Lines users;
};

class DirectUsers : public ::testing::TestWithParam<UsersRow> {};

TEST_P(DirectUsers, AreTheModelsWhoseListNamesIt) {
  EXPECT_EQ(Fixture().Users(GetParam().model), GetParam().users);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DirectUsers,
    ::testing::Values(UsersRow{"OnceEachAndInNameOrder", "DFF", {"Adder", "Counter"}},
                      UsersRow{"WithoutRegardToCase", "dFf", {"Adder", "Counter"}},
                      UsersRow{"OfAModelNobodyUses", "Board", {}},
                      UsersRow{"OfANameNoModelHas", "Nowhere", {}},
                      UsersRow{"OfAModelThatUsesItself", "Loop", {"Loop"}},
                      UsersRow{"OfAModelInACycle", "Ping", {"Pong"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChainsRow {
  const char* name;
  std::string model;
  Lines drawn;
};

class UserChainsOf : public ::testing::TestWithParam<ChainsRow> {};

TEST_P(UserChainsOf, ReachTheModelsNobodyUses) {
  EXPECT_EQ(Drawn(Fixture().Chains(GetParam().model)), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UserChainsOf,
    ::testing::Values(
        // Both paths up to the board are shown: a shared user appears on each.
        ChainsRow{"OnEveryPath", "dff", {"Adder", "  Board", "Counter", "  Board"}},
        ChainsRow{"OfATopModel", "Board", {}},
        ChainsRow{"StopAtAModelAlreadyOnTheChain", "Ping", {"Pong", "  Ping*"}},
        ChainsRow{"StopAtAModelThatUsesItself", "Loop", {"Loop*"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UserChains, StopAtTheNodeBudgetAndSaySo) {
  EXPECT_EQ(Drawn(Fixture().Chains("DFF", 3)), (Lines{"Adder", "  Board", "Counter", "(cut)"}));
}

// Each model of a long line uses the next: the chain is followed as far as the budget goes,
// each node under the one before.
TEST(UserChains, FollowAChainLongerThanTheBudgetUpToIt) {
  constexpr int kLength = 100000;
  std::vector<ModelUses> models;
  for (int i = 1; i < kLength; ++i)
    models.push_back({"M" + std::to_string(i), {"M" + std::to_string(i - 1)}});
  const UserChains chains = WhereUsed(models, {}).Chains("M0");
  ASSERT_EQ(chains.Nodes.size(), WhereUsed::kChainNodeBudget);
  EXPECT_TRUE(chains.Cut);
  for (std::size_t i = 0; i < chains.Nodes.size(); ++i) {
    ASSERT_EQ(chains.Nodes[i].Name, "M" + std::to_string(i + 1));
    ASSERT_EQ(chains.Nodes[i].Parent, i == 0 ? UserChainNode::kTop : i - 1);
    ASSERT_FALSE(chains.Nodes[i].Repeated);
  }
}

// The reader takes the used models of each model file of a folder listing.
class WhereUsedReading : public ::testing::Test {
 protected:
  // listedOnly: names the listing holds although their files are gone.
  WhereUsed Read(const Lines& listedOnly = {}) const {
    Lines names = listedOnly;
    for (const auto& [name, bytes] : files)
      names.push_back(name);
    return ReadWhereUsed(names, [this](const std::string& name) {
      const auto found = files.find(name);
      if (found == files.end()) throw FileError(name, "cannot be read");
      return found->second;
    });
  }

  static ModelFileBuilder Model(const std::string& self, const Lines& used) {
    ModelFileBuilder builder;
    builder.UsedModel(self);
    for (const std::string& name : used)
      builder.UsedModel(name);
    return builder;
  }

  std::map<std::string, std::string> files;
};

TEST_F(WhereUsedReading, NamesUsersByTheirFilesAndSkipsOtherFiles) {
  files = {{"Adder.MOD", Model("adder", {"Gate"}).Bytes()},
           {"Gate.mod", Model("Gate", {}).Bytes()},
           {"notes.txt", "not a model, never read"},
           {"ListModel.tre", "Adder.MOD\r\n"}};
  const WhereUsed index = Read();
  EXPECT_EQ(index.Users("gate"), Lines{"Adder"});
  EXPECT_TRUE(index.Unreadable().empty());
}

TEST_F(WhereUsedReading, ListsAFileThatCannotBeReadOrDecodedAndGoesOn) {
  files = {{"Board.mod", Model("Board", {"Gate"}).Bytes()},
           {"Short.mod", Model("Short", {"Gate"}).Truncate(30).Bytes()},
           {"Huge.mod", Model("Huge", {"Gate"}).SectionSize(4, 1 << 30).Bytes()},
           {"Gate.mod", Model("Gate", {}).Bytes()}};
  const WhereUsed index = Read({"Gone.mod"});
  EXPECT_EQ(index.Users("Gate"), Lines{"Board"});
  EXPECT_EQ(index.Unreadable(), (Lines{"Gone.mod", "Huge.mod", "Short.mod"}));
}

// The demo board uses the counter and the adder; the counter uses the flip-flop.
TEST(WhereUsedOfTheDemoLibrary, FollowsTheBoardsHierarchy) {
  const LibraryImage image = ReadLibraryFile(KALVARO_DEMO_LIBRARY);
  std::vector<std::string> names;
  for (const LibraryChunk& chunk : image.Files)
    names.push_back(chunk.Name);
  const WhereUsed index = ReadWhereUsed(names, [&image](const std::string& name) {
    return std::string(image.Content(*image.FindFile(name)));
  });
  EXPECT_EQ(index.Users("FullAdder"), Lines{"Top"});
  EXPECT_EQ(index.Users("Counter4"), Lines{"Top"});
  EXPECT_EQ(index.Users("Top"), Lines{});
  EXPECT_EQ(Drawn(index.Chains("DFF")), (Lines{"Counter4", "  Top"}));
  EXPECT_TRUE(index.Unreadable().empty());
}

}  // namespace
}  // namespace kalvaro
