/*
 * Runs the component search over small pages built in memory and compares the result, a list of
 * positions in the page. FindComponents takes either a component list, whose entries carry their
 * symbol name, or a PageText, where the name comes from a symbol line.
 */
#include "model/symbols/component_search.h"

#include <gtest/gtest.h>

#include "support/row_names.h"

#include <string>
#include <vector>

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

PlacedComponent Part(const char* symbol, int kind, std::vector<const char*> texts) {
  PlacedComponent c;
  c.Name = symbol;
  c.KindCode = kind;
  for (const char* text : texts)
    c.Vars.push_back({text, true, {}});
  return c;
}

// A page: a NAND "U1", a sub-model "CNT1" of symbol Counter4, a port "Q0", a note.
std::vector<PlacedComponent> Page() {
  // The rows below expect positions in this list, so inserting or reordering a component shifts
  // their hits.
  return {Part("NAND2", 134, {"U1", "74HC00"}), Part("Counter4", 601, {"CNT1"}),
          Part("PORT", -3, {"Q0"}), Part("NOTE", -21, {"Ñandú clock"})};
}

struct FindRow {
  const char* name;
  const char* query;
  std::vector<int> hits;
};

class FindComponentsTest : public ::testing::TestWithParam<FindRow> {};

TEST_P(FindComponentsTest, MatchesNameKindValueOrSymbol) {
  EXPECT_EQ(FindComponents(Page(), SearchText(GetParam().query)), GetParam().hits);
}

// The query "u" finds U1 and Counter4 but not the note, so ú is not taken for u, although ú and Ú
// match each other. An empty query finds nothing rather than the whole page.
INSTANTIATE_TEST_SUITE_P(Rows, FindComponentsTest,
                         ::testing::Values(FindRow{"Reference", "cnt1", {1}},
                                           FindRow{"Value", "74hc", {0}},
                                           FindRow{"Symbol", "counter", {1}},
                                           // Kind names come from the kind code: 134 is a NAND.
                                           FindRow{"Kind", "nand", {0}},
                                           FindRow{"Several", "u", {0, 1}},
                                           FindRow{"Latin1Case", "ÑANDÚ", {3}},
                                           FindRow{"None", "xyz", {}}, FindRow{"Empty", "", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page text not laid out names its symbols by its symbol lines.
TEST(FindComponents, PageTextTakesSymbolNamesFromItsLines) {
  PageText page;
  page.SymbolLines = {"BOX,2,20,10;601,1;", "Counter4,2,20,10;601,1;"};
  page.Components = {Part("", 5, {"B1"}), Part("", 601, {"C1"})};
  // Selects the second symbol line, so a component with an empty Name is still found as Counter4.
  page.Components[1].SymbolIndex = 1;
  EXPECT_EQ(FindComponents(page, SearchText("counter")), std::vector<int>{1});
  EXPECT_EQ(SymbolLineName(page.SymbolLines[0]), "BOX");
  // A component's own text wins over its symbol name, which is the fallback when it has no texts.
  EXPECT_EQ(ComponentLabel(page.Components[1], "Counter4"), "C1");
  EXPECT_EQ(ComponentLabel(Part("", 5, {}), "BOX"), "BOX");
}

}  // namespace
}  // namespace kalvaro
