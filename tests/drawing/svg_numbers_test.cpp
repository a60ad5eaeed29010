#include "drawing/svg_numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

namespace kalvaro {
namespace {

double Exact(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Short decimals are read without the general conversion: they must come out the same.
TEST(SvgNumbers, ReadAsTheGeneralConversionReadsThem) {
  for (const std::string text :
       {"0", "10", "-3", "2760", "0.5", "-0.5", "8.53125", ".25", "123456789.123456", "0.1", "0.7",
        "1e+06", "-2.5e-3", "12345678901234567890", "3.14159265358979323846"}) {
    ASSERT_TRUE(SvgNumber(text).has_value()) << text;
    EXPECT_EQ(*SvgNumber(text), Exact(text)) << text;
  }
}

TEST(SvgNumbers, NotNumbers) {
  for (const std::string text : {"", "-", "none", "1,2", "5px", "1.2.3"})
    EXPECT_FALSE(SvgNumber(text).has_value()) << text;
}

// Halves are written by hand, everything else as the shortest form that reads back.
TEST(SvgNumbers, WrittenShortAndReadBack) {
  const std::vector<std::pair<double, std::string>> rows = {
      {10.5, "10.5"}, {-0.5, "-0.5"},   {3, "3"},        {-0.0, "0"},
      {0.1, "0.1"},   {-2.25, "-2.25"}, {1e20, "1e+20"}, {8.53125, "8.53125"}};
  for (const auto& [value, text] : rows) {
    std::string out;
    AppendSvgNumber(out, value);
    EXPECT_EQ(out, text);
    EXPECT_EQ(Exact(out), value) << out;
  }
}

TEST(SvgNumbers, PointListsKeepTheirSeparators) {
  std::vector<NumberSpan> numbers;
  ASSERT_TRUE(ReadPointList("M1,2 L3.5,-4 C5,6 7,8 9,10 Z", true, numbers));
  ASSERT_EQ(numbers.size(), 10u);
  EXPECT_EQ(numbers[3].Value, -4);
  for (NumberSpan& number : numbers)
    number.Value += 1;
  std::string out;
  AppendPointList(out, "M1,2 L3.5,-4 C5,6 7,8 9,10 Z", numbers);
  EXPECT_EQ(out, "M2,3 L4.5,-3 C6,7 8,9 10,11 Z");
  EXPECT_FALSE(ReadPointList("M1,2 H5", true, numbers));     // a command of one coordinate
  EXPECT_FALSE(ReadPointList("1,2 3", false, numbers));      // a lone x
  EXPECT_FALSE(ReadPointList("M1,2 L3,4", false, numbers));  // commands in a points list
}

}  // namespace
}  // namespace kalvaro
