/*
 * Runs SplitTextLines over texts that mix CR LF, lone CR and lone LF, and compares the lines it
 * returns, including where a NUL stops the text and where bytes above 7F must pass unchanged.
 */
#include "model/text/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvaro {
namespace {

struct SplitCase {
  const char* Name;
  // Rows with a NUL use the s suffix, which keeps the full length; a plain literal would end at
  // the NUL before the splitter saw it.
  std::string Text;
  std::vector<std::string> Lines;
};

class SplitTextLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextLinesTest, SplitsAtEveryKindOfLineEnd) {
  EXPECT_EQ(SplitTextLines(GetParam().Text), GetParam().Lines);
}

using namespace std::string_literals;

// In CrBeforeCrLf the first CR ends "a" and the CR LF after it is a single end, which leaves one
// empty line before "b".
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitTextLinesTest,
    ::testing::Values(SplitCase{"EmptyTextHasNoLines", "", {}},
                      SplitCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
                      SplitCase{"EndedLastLineAddsNoEmptyLine", "a\r\nb\r\n", {"a", "b"}},
                      SplitCase{"OnlyCrLfIsOneEmptyLine", "\r\n", {""}},
                      SplitCase{"LoneCr", "a\rb\r", {"a", "b"}},
                      SplitCase{"LoneLf", "a\nb\n", {"a", "b"}},
                      // LF then CR are two line ends, not one.
                      SplitCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
                      SplitCase{"CrBeforeCrLf", "a\r\r\nb", {"a", "", "b"}},
                      SplitCase{"EmptyLinesKept", "\r\n\r\nx", {"", "", "x"}},
                      SplitCase{"NulEndsText", "a\r\nb\0c\r\nd"s, {"a", "b"}},
                      SplitCase{"LeadingNulMeansNoLines", "\0abc"s, {}},
                      SplitCase{"NulRightAfterLineEnd", "a\r\n\0b"s, {"a"}},
                      SplitCase{"HighBytesKept", "\xE9t\xE9\nx", {"\xE9t\xE9", "x"}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kalvaro
