/*
 * Checks, one table row per case, that Windows-1252 bytes decode to the expected UTF-8 bytes.
 */
#include "model/codepage.h"

#include <gtest/gtest.h>

#include "support/row_names.h"

#include <ostream>
#include <string>

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

struct CodepageRow {
  const char* name;
  std::string bytes;
  std::string utf8;
};

class Cp1252ToUtf8Test : public ::testing::TestWithParam<CodepageRow> {};

TEST_P(Cp1252ToUtf8Test, Decodes) {
  EXPECT_EQ(Cp1252ToUtf8(GetParam().bytes), GetParam().utf8);
}

// Byte E9 is U+00E9 and becomes C3 A9, but 80 is the euro sign U+20AC and needs three bytes. 81
// has no character in the code page and passes as the control U+0081, C2 81. NulKept gives its
// length, since a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Rows, Cp1252ToUtf8Test,
    ::testing::Values(
        CodepageRow{"Empty", "", ""}, CodepageRow{"Ascii", "AND 12;x,y\t~", "AND 12;x,y\t~"},
        CodepageRow{"NulKept", std::string("a\0b", 3), std::string("a\0b", 3)},
        CodepageRow{"Euro", "\x80", "\xE2\x82\xAC"}, CodepageRow{"Degree", "\xB0", "\xC2\xB0"},
        CodepageRow{"EAcute", "\xE9", "\xC3\xA9"}, CodepageRow{"NoBreakSpace", "\xA0", "\xC2\xA0"},
        CodepageRow{"YDiaeresis", "\xFF", "\xC3\xBF"},
        CodepageRow{"CapitalYDiaeresisFrom9F", "\x9F", "\xC5\xB8"},
        CodepageRow{"UndefinedByteKeptAsControl", "\x81", "\xC2\x81"},
        CodepageRow{"Mixed", "caf\xE9 10\xB0 \x80", "caf\xC3\xA9 10\xC2\xB0 \xE2\x82\xAC"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
