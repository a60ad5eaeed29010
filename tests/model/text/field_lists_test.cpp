/*
 * Checks the splitters that cut text into preset slots, and the helpers that separate digits and
 * inversion marks from names. Both splitters overwrite slots from the front, leave the rest as
 * they were and return how many they wrote. They differ at the end of the text: a last field needs
 * no comma after it, but a record without its semicolon is dropped.
 */
#include "model/text/field_lists.h"

#include <gtest/gtest.h>

#include "support/row_names.h"

#include <ostream>
#include <string>
#include <vector>

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

// One splitter call: the slots as they were, the text, the slots afterwards.
struct SplitRow {
  // before fixes the number of slots, since a splitter fills them but does not add or remove any.
  // Its placeholder values show in after which slots were left alone.
  const char* name;
  std::string text;
  std::vector<std::string> before;
  std::vector<std::string> after;
  std::size_t written;
};

// A template, because the suites use different row types. Its bare name cannot be passed as the
// name function, so each suite wraps it in a lambda.
std::string RowName(const auto& info) {
  return info.param.name;
}

class SplitFieldsTest : public ::testing::TestWithParam<SplitRow> {};

TEST_P(SplitFieldsTest, FillsSlots) {
  const SplitRow& row = GetParam();
  std::vector<std::string> slots = row.before;
  EXPECT_EQ(SplitFields(row.text, slots), row.written);
  EXPECT_EQ(slots, row.after);
}

// An empty field reads as "0" only if a comma ends it. "3,5," therefore leaves "" in the third
// slot, while "1,2,," puts "0" there. An empty text still counts as one empty field and writes one
// slot.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitFieldsTest,
    ::testing::Values(
        SplitRow{
            "EmptyMiddleFieldReadsAsZero", "3,,5", {"x", "x", "x", "x"}, {"3", "0", "5", "x"}, 3},
        SplitRow{"TrailingCommaLeavesEmptyLastField",
                 "3,5,",
                 {"x", "x", "x", "x"},
                 {"3", "5", "", "x"},
                 3},
        SplitRow{"SingleComma", ",", {"x", "x", "x"}, {"0", "", "x"}, 2},
        SplitRow{"EmptyTextEmptiesFirstSlotOnly", "", {"x", "y"}, {"", "y"}, 1},
        SplitRow{"ShortTextKeepsOldSlots", "a,b", {"x", "y", "z"}, {"a", "b", "z"}, 2},
        SplitRow{"BlanksAreKept", " a , b", {"x", "x"}, {" a ", " b"}, 2},
        SplitRow{"ExtraFieldsIgnored", "1,2,3,4", {"x", "x", "x"}, {"1", "2", "3"}, 3},
        SplitRow{"ExactFit", "1,2,3", {"x", "x", "x"}, {"1", "2", "3"}, 3},
        SplitRow{"EmptyFieldAtCapacityReadsAsZero", "1,2,,", {"x", "x", "x"}, {"1", "2", "0"}, 3},
        SplitRow{"NoSlots", "1,2", {}, {}, 0}),
    [](const auto& info) { return RowName(info); });

class SplitRecordsTest : public ::testing::TestWithParam<SplitRow> {};

TEST_P(SplitRecordsTest, FillsSlots) {
  const SplitRow& row = GetParam();
  std::vector<std::string> slots = row.before;
  EXPECT_EQ(SplitRecords(row.text, slots), row.written);
  EXPECT_EQ(slots, row.after);
}

// In "4;;x" the empty second record becomes "0", and x is lost because no semicolon follows, so
// the third slot keeps "c". For the same reason an empty text holds no record and writes nothing,
// whereas SplitFields would clear the first slot.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitRecordsTest,
    ::testing::Values(
        SplitRow{"EmptyRecordReadsAsZeroTailDropped", "4;;x", {"a", "b", "c"}, {"4", "0", "c"}, 2},
        SplitRow{"UnendedRecordDropped", "1;2", {"a", "b"}, {"1", "b"}, 1},
        SplitRow{"EmptyTextTouchesNothing", "", {"a", "b"}, {"a", "b"}, 0},
        SplitRow{"SemicolonOnly", ";", {"a", "b"}, {"0", "b"}, 1},
        SplitRow{"CommasStayInsideRecord", "1,2;,;", {"a", "b"}, {"1,2", ","}, 2},
        SplitRow{"ExtraRecordsIgnored", "a;b;c;d;", {"x", "x", "x"}, {"a", "b", "c"}, 3},
        SplitRow{"NoSlots", "a;", {}, {}, 0}),
    [](const auto& info) { return RowName(info); });

struct DigitsRow {
  const char* name;
  std::string text;
  std::string stripped;
  std::string kept;
};

class DigitsTest : public ::testing::TestWithParam<DigitsRow> {};

// KeepDigits puts a "0" in front of the digits it finds, so "A12B" gives "012" and a text without
// digits still gives the number "0". StripDigits returns the other characters in their order.
TEST_P(DigitsTest, StripAndKeep) {
  const DigitsRow& row = GetParam();
  EXPECT_EQ(StripDigits(row.text), row.stripped);
  EXPECT_EQ(KeepDigits(row.text), row.kept);
}

INSTANTIATE_TEST_SUITE_P(Rows, DigitsTest,
                         ::testing::Values(DigitsRow{"Mixed", "A12B", "AB", "012"},
                                           DigitsRow{"NoDigits", "CLK", "CLK", "0"},
                                           DigitsRow{"Empty", "", "", "0"},
                                           DigitsRow{"OnlyDigits", "007", "", "0007"},
                                           DigitsRow{"SignsAreNotDigits", "-3+4", "-+", "034"},
                                           // Superscript two in Windows-1252 is no digit.
                                           DigitsRow{"HighByte", "Q\xB2", "Q\xB2", "0"}),
                         [](const auto& info) { return RowName(info); });

struct PortLabelRow {
  const char* name;
  std::string label;
  std::string clean;
  std::string inversion;
};

class SplitPortLabelTest : public ::testing::TestWithParam<PortLabelRow> {};

// Slashes, backslashes and carets are removed wherever they stand. Only the first two set
// Inversion to "1"; a caret disappears without a trace, so "A^B" gives "AB" and "0".
TEST_P(SplitPortLabelTest, SeparatesMarks) {
  const PortLabelRow& row = GetParam();
  PortLabel result = SplitPortLabel(row.label);
  EXPECT_EQ(result.Label, row.clean);
  EXPECT_EQ(result.Inversion, row.inversion);
}

INSTANTIATE_TEST_SUITE_P(Rows, SplitPortLabelTest,
                         ::testing::Values(PortLabelRow{"SlashAndCaret", "/RST^", "RST", "1"},
                                           PortLabelRow{"Plain", "EN", "EN", "0"},
                                           PortLabelRow{"Backslash", "CL\\K", "CLK", "1"},
                                           PortLabelRow{"CaretAlone", "A^B", "AB", "0"},
                                           PortLabelRow{"MarksOnly", "//\\", "", "1"},
                                           PortLabelRow{"Empty", "", "", "0"}),
                         [](const auto& info) { return RowName(info); });

}  // namespace
}  // namespace kalvaro
