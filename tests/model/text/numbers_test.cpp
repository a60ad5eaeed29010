/*
 * Checks the conversion of text to 32-bit integers and to booleans. The Try functions return an
 * empty optional for text they cannot read, while StrToInt and StrToBool throw a FormatError that
 * names the place. The place is passed as a callable, so that building its text costs nothing when
 * the conversion succeeds.
 */
#include "model/text/numbers.h"

#include <gtest/gtest.h>

#include "support/row_names.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

// The largest and smallest values that must still convert; the rows one step beyond them must
// fail.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct IntRow {
  const char* name;
  std::string text;
  std::optional<std::int32_t> value;
};

class TryStrToIntTest : public ::testing::TestWithParam<IntRow> {};

// Comparing optionals keeps a refused text apart from one that converts to 0.
TEST_P(TryStrToIntTest, Converts) {
  EXPECT_EQ(TryStrToInt(GetParam().text), GetParam().value);
}

// Blanks may lead but not trail, and a single sign comes before the hex prefix, so "-$1F" is -31
// but "$-1" fails. kMin needs care, because its magnitude 2147483648 does not fit 32 bits before
// the sign is applied. "$80000000" is refused too and does not wrap to a negative number, just as
// 4294967296 does not wrap to 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, TryStrToIntTest,
    ::testing::Values(
        IntRow{"Plain", "42", 42}, IntRow{"LeadingZeros", "007", 7}, IntRow{"Zero", "-0", 0},
        IntRow{"Minus", "-42", -42}, IntRow{"Plus", "+7", 7}, IntRow{"LeadingBlanks", "  12", 12},
        IntRow{"BlankAfterSign", "- 5", std::nullopt}, IntRow{"TrailingBlank", "12 ", std::nullopt},
        IntRow{"TrailingJunk", "12a", std::nullopt}, IntRow{"Real", "1.5", std::nullopt},
        IntRow{"Empty", "", std::nullopt}, IntRow{"OnlyBlanks", "   ", std::nullopt},
        IntRow{"OnlySign", "-", std::nullopt}, IntRow{"TwoSigns", "+-5", std::nullopt},
        IntRow{"HexDollar", "$1F", 31}, IntRow{"HexZeroX", "0x1F", 31},
        IntRow{"HexUpperZeroX", "0X1f", 31}, IntRow{"HexNegative", "-$1F", -31},
        IntRow{"HexPrefixOnly", "$", std::nullopt}, IntRow{"ZeroXOnly", "0x", std::nullopt},
        IntRow{"HexSignAfterPrefix", "$-1", std::nullopt}, IntRow{"HexJunk", "$1G", std::nullopt},
        IntRow{"Max", "2147483647", kMax}, IntRow{"AboveMax", "2147483648", std::nullopt},
        IntRow{"Min", "-2147483648", kMin}, IntRow{"BelowMin", "-2147483649", std::nullopt},
        IntRow{"TwoToThe32", "4294967296", std::nullopt},
        IntRow{"Huge", "99999999999999999999999", std::nullopt},
        IntRow{"HexMax", "$7FFFFFFF", kMax}, IntRow{"HexAboveMax", "$80000000", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoolRow {
  const char* name;
  std::string text;
  std::optional<bool> value;
};

class TryStrToBoolTest : public ::testing::TestWithParam<BoolRow> {};

TEST_P(TryStrToBoolTest, Converts) {
  EXPECT_EQ(TryStrToBool(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TryStrToBoolTest,
    ::testing::Values(BoolRow{"TrueWord", "True", true}, BoolRow{"TrueUpper", "TRUE", true},
                      BoolRow{"TrueMixed", "tRuE", true}, BoolRow{"FalseWord", "False", false},
                      BoolRow{"FalseLower", "false", false}, BoolRow{"One", "1", true},
                      BoolRow{"Zero", "0", false}, BoolRow{"MinusOne", "-1", true},
                      BoolRow{"Two", "2", true}, BoolRow{"HexZero", "$0", false},
                      BoolRow{"RealZero", "0.0", false}, BoolRow{"RealHalf", "0.5", true},
                      BoolRow{"Exponent", "1e3", true},
                      // A real takes a sign and leading blanks as an integer does.
                      BoolRow{"PlusReal", "+0.5", true}, BoolRow{"BlankBeforeReal", " 0.5", true},
                      BoolRow{"Empty", "", std::nullopt}, BoolRow{"Yes", "yes", std::nullopt},
                      BoolRow{"Letter", "T", std::nullopt},
                      BoolRow{"WordWithBlank", "True ", std::nullopt},
                      BoolRow{"NumberWithJunk", "1x", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The place is built only on failure, and the message quotes the text.
TEST(StrToIntTest, BuildsPlaceOnlyOnFailure) {
  // Counts how often the place is asked for: not at all for "12" and exactly once for "1z".
  int calls = 0;
  auto place = [&] {
    ++calls;
    return std::string("field 3");
  };
  EXPECT_EQ(StrToInt("12", place), 12);
  EXPECT_EQ(calls, 0);
  try {
    StrToInt("1z", place);
    // Reached only if StrToInt returns. An exception of another type is not caught here and fails
    // the test as well.
    FAIL() << "no FormatError";
  } catch (const FormatError& error) {
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(error.Place(), "field 3");
    // Looks only for the quoted text, so the rest of the message can change without breaking the
    // test.
    EXPECT_NE(std::string(error.what()).find("\"1z\""), std::string::npos) << error.what();
  }
}

TEST(StrToBoolTest, ThrowsWithPlace) {
  EXPECT_TRUE(StrToBool("true", [] { return std::string("pin 1"); }));
  EXPECT_THROW(StrToBool("maybe", [] { return std::string("pin 1"); }), FormatError);
}

}  // namespace
}  // namespace kalvaro
