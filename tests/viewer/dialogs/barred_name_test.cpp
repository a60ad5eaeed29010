/*
 * Checks that BarredName puts the combining overline U+0305 after each character of a name, so
 * that "CLR" becomes six code units.
 */
#include "viewer/dialogs/barred_name.h"

#include <gtest/gtest.h>

#include <QString>

namespace kalvaro {
namespace {

struct BarredRow {
  const char* name;
  QString plain;
  QString barred;
};

class BarredNameTest : public ::testing::TestWithParam<BarredRow> {};

TEST_P(BarredNameTest, EveryCharacterCarriesTheOverline) {
  // QString compares code unit by code unit without normalizing, so a mark in the wrong place
  // fails even if it would look alike on screen.
  EXPECT_EQ(BarredName(GetParam().plain), GetParam().barred);
}

// The pair shows the rule in numbers: two code units go in and three come out, not four.
INSTANTIATE_TEST_SUITE_P(Rows, BarredNameTest,
                         ::testing::Values(BarredRow{"one_letter", "Q", QStringLiteral("Q\u0305")},
                                           BarredRow{"word", "CLR",
                                                     QStringLiteral("C\u0305L\u0305R\u0305")},
                                           BarredRow{"empty_stays_empty", "", ""},
                                           // A character beyond the first plane is two code units:
                                           // the mark follows the pair, not its first half.
                                           BarredRow{"surrogate_pair", QStringLiteral("\U0001D400"),
                                                     QStringLiteral("\U0001D400\u0305")}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
