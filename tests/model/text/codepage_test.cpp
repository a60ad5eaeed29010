/*
 * Checks the conversion between Windows-1252 bytes and UTF-8 in both directions. Decoding accepts
 * any byte, including those the code page leaves undefined, so that encoding can restore the
 * original string. Encoding can fail, and the three encoding functions are run on the same text to
 * show that they agree on what fits.
 */
#include "model/text/codepage.h"

#include <gtest/gtest.h>

#include "support/row_names.h"

#include <optional>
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

// NulKept gives the length explicitly, because a string built from the bare literal would end at
// the zero byte. Byte 0x81 has no character in the page and becomes the control character U+0081.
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

// Every byte decodes to a character of its own, so every byte string comes back as it was.
TEST(Cp1252RoundTrip, EveryByteComesBack) {
  std::string bytes;
  // The counter is an int because a char type of 8 bits could not reach 256 and the loop would not
  // end.
  for (int b = 0; b < 256; ++b)
    bytes += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(bytes)), bytes);
  std::string inPlace = bytes;
  // The text grows while it is decoded, since bytes from 0x80 up take two or three bytes in UTF-8.
  DecodeCp1252InPlace(inPlace);
  EXPECT_EQ(inPlace, Cp1252ToUtf8(bytes));
}

struct EncodeRow {
  const char* name;
  std::string utf8;
  std::optional<std::string> bytes;  // nothing: the page cannot hold it
  std::string replaced;              // with "?" for what it cannot hold
};

class Utf8ToCp1252Test : public ::testing::TestWithParam<EncodeRow> {};

TEST_P(Utf8ToCp1252Test, EncodesOrRefuses) {
  EXPECT_EQ(Utf8ToCp1252(GetParam().utf8), GetParam().bytes);
  EXPECT_EQ(FitsCp1252(GetParam().utf8), GetParam().bytes.has_value());
  EXPECT_EQ(Utf8ToCp1252Replacing(GetParam().utf8), GetParam().replaced);
}

// Byte 0x80 is the euro sign, so U+0080 has no byte left and is refused, unlike U+0081.
// Replacement writes one "?" for each character, not for each byte: the four bytes of F0 9F 98 80
// give a single one. Some literals are split because a following "e" or "b" would be read as part
// of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Rows, Utf8ToCp1252Test,
    ::testing::Values(EncodeRow{"Ascii", "Counter4.mod", "Counter4.mod", "Counter4.mod"},
                      EncodeRow{"Latin",
                                "Caf\xC3\xA9 Gr\xC3\xB6\xC3\x9F"
                                "e",
                                "Caf\xE9 Gr\xF6\xDF"
                                "e",
                                "Caf\xE9 Gr\xF6\xDF"
                                "e"},
                      EncodeRow{"EuroFrom80", "\xE2\x82\xAC", "\x80", "\x80"},
                      EncodeRow{"UndefinedByteAsControl", "\xC2\x81", "\x81", "\x81"},
                      EncodeRow{"ControlWithoutAByte", "\xC2\x80", std::nullopt, "?"},
                      EncodeRow{"Cjk", "\xE6\x97\xA5\xE6\x9C\xAC.mod", std::nullopt, "??.mod"},
                      EncodeRow{"OutsideTheFirstPlaneIsOneCharacter",
                                "a\xF0\x9F\x98\x80"
                                "b",
                                std::nullopt, "a?b"},
                      EncodeRow{"NotUtf8", "Caf\xE9", std::nullopt, "Caf?"},
                      EncodeRow{"CutSequence", "ab\xC3", std::nullopt, "ab?"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
