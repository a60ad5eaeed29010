/*
 * Checks how UTF-8 is decoded one character at a time, and how text with invalid bytes is made fit
 * to show, either whole or quoted and shortened for a message.
 */
#include "model/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "model/text/errors.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

struct CharRow {
  const char* name;
  std::string text;
  // Rows written as {} expect the defaults of Utf8Char for Valid and Size.
  Utf8Char expected;
};

class ReadUtf8CharTest : public ::testing::TestWithParam<CharRow> {};

TEST_P(ReadUtf8CharTest, ReadsOneCharacterOrOneInvalidByte) {
  const Utf8Char read = ReadUtf8Char(GetParam().text, 0);
  EXPECT_EQ(read.Valid, GetParam().expected.Valid);
  EXPECT_EQ(read.Size, GetParam().expected.Size);
  // The code point is compared only for a valid read, so the rows leave it open for invalid bytes.
  if (read.Valid) {
    EXPECT_EQ(read.CodePoint, GetParam().expected.CodePoint);
  }
}

// The last rows look well formed but name no allowed character: C0 AF spells 2F in two bytes where
// one is enough, ED A0 80 is the surrogate D800, and F4 90 80 80 would be 110000, one past 10FFFF.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReadUtf8CharTest,
    ::testing::Values(CharRow{"Ascii", "a", {U'a', 1, true}},
                      CharRow{"TwoBytes", "\xC3\xA9", {0xE9, 2, true}},
                      CharRow{"ThreeBytes", "\xE2\x82\xAC", {0x20AC, 3, true}},
                      CharRow{"FourBytes", "\xF0\x9F\x98\x80", {0x1F600, 4, true}},
                      CharRow{"StrayContinuation", "\x80", {}},
                      CharRow{"Windows1252Byte", "\xE9t", {}}, CharRow{"Cut", "\xE2\x82", {}},
                      CharRow{"Overlong", "\xC0\xAF", {}}, CharRow{"Surrogate", "\xED\xA0\x80", {}},
                      CharRow{"PastTheLastCodePoint", "\xF4\x90\x80\x80", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Text, ShowableUtf8ReplacesOnlyInvalidBytes) {
  EXPECT_EQ(ShowableUtf8("Caf\xC3\xA9"), "Caf\xC3\xA9");
  // Only E9 turns into the replacement character EF BF BD; the dot after it is kept.
  EXPECT_EQ(ShowableUtf8("Caf\xE9.mod"), "Caf\xEF\xBF\xBD.mod");
}

struct QuoteRow {
  const char* name;
  std::string text;
  std::string quoted;
};

class QuoteForMessageTest : public ::testing::TestWithParam<QuoteRow> {};

TEST_P(QuoteForMessageTest, QuotesAndCutsByCharacters) {
  EXPECT_EQ(QuoteForMessage(GetParam().text), GetParam().quoted);
}

// With one two-byte letter added this makes 40 characters but 41 bytes, so a limit counted in
// bytes would show up. A second such letter is the 41st character and brings the cut.
const std::string k39 = std::string(39, 'a');

INSTANTIATE_TEST_SUITE_P(
    Rows, QuoteForMessageTest,
    ::testing::Values(QuoteRow{"Plain", "Caf\xC3\xA9.mod", "\"Caf\xC3\xA9.mod\""},
                      QuoteRow{"ControlsShowAsQuestionMarks", "a\tb\x7F", "\"a?b?\""},
                      QuoteRow{"FortyCharactersAreShownWhole", k39 + "\xC3\xA9",
                               "\"" + k39 + "\xC3\xA9\""},
                      QuoteRow{"ACutNeverSplitsACharacter", k39 + "\xC3\xA9\xC3\xA9",
                               "\"" + k39 + "\xC3\xA9...\""},
                      QuoteRow{"InvalidBytesShowAsQuestionMarks", "Caf\xE9", "\"Caf?\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
