/*
 * Checks the name given for a numeric part kind. One parameterized test runs over two tables:
 * codes that have a name of their own, and codes that fall back to \"special Part\".
 */
#include "model/formats/part_kinds.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kalvaro {
namespace {

struct KindRow {
  int code;
  std::string name;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KindRow;
// failure messages then show the code instead of raw bytes.
void PrintTo(const KindRow& row, std::ostream* os) {
  *os << "code " << row.code;
}

class PartKindNameTest : public testing::TestWithParam<KindRow> {};

TEST_P(PartKindNameTest, NamesCode) {
  EXPECT_EQ(PartKindName(GetParam().code), GetParam().name);
}

// Names keep their trailing blanks, and 107 and 136 differ in letter case.
INSTANTIATE_TEST_SUITE_P(
    Named, PartKindNameTest,
    testing::Values(KindRow{101, "conveyer"}, KindRow{102, "AND "}, KindRow{131, "AND "},
                    KindRow{103, "OR "}, KindRow{132, "OR "}, KindRow{104, "XOR "},
                    KindRow{133, "XOR "}, KindRow{105, "NAND "}, KindRow{134, "NAND "},
                    KindRow{106, "NOR "}, KindRow{135, "NOR "}, KindRow{107, "NXOR "},
                    KindRow{108, "NOT "}, KindRow{136, "NXor "}, KindRow{155, "Retard "},
                    KindRow{156, "Retard "}, KindRow{187, "Buffer"}, KindRow{188, "Buffer"},
                    KindRow{189, "Buffer"}, KindRow{190, "Buffer"}),
    [](const auto& info) { return "Code" + std::to_string(info.param.code); });

// Most rows sit just outside a run of named codes: 100 and 109 around 101 to 108, 130 and 137
// around 131 to 136, 154 and 157 around 155 and 156, 186 and 191 around 187 to 190. A code may
// appear once per table, as it forms the test name.
INSTANTIATE_TEST_SUITE_P(Special, PartKindNameTest,
                         testing::Values(KindRow{0, "special Part"}, KindRow{100, "special Part"},
                                         KindRow{109, "special Part"}, KindRow{130, "special Part"},
                                         KindRow{137, "special Part"}, KindRow{154, "special Part"},
                                         KindRow{157, "special Part"}, KindRow{186, "special Part"},
                                         KindRow{191, "special Part"},
                                         KindRow{255, "special Part"}),
                         [](const auto& info) { return "Code" + std::to_string(info.param.code); });

}  // namespace
}  // namespace kalvaro
