/*
 * Checks how view settings turn into nine lines of text and back. SettingsLines writes the lines,
 * and ApplySettingsLines lays them over settings passed in, which matters where a line may leave
 * the current value alone. Most tests start from the nine start lines and change one through With,
 * so an unexpected result points to that line. The tables cover the three ways of treating a bad
 * value: switches turn off, an unknown method number keeps the current method, and text that is no
 * integer throws.
 */
#include "model/formats/view_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/text/errors.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

using Lines = std::vector<std::string>;

// In order: SheetColor, WireColor, Zoom, AloneColor, ShowGrid, ShowGridLines, AloneMode,
// ShowBlockSymbol and the method. The position alone tells what a line means.
const Lines kStartLines = {"15793151", "16711680", "5", "0", "1", "0", "0", "1", "3"};

// Counts lines from 1, as the error places do; line must be 1 to 9, since the index is not
// checked.
Lines With(std::size_t line, std::string text) {
  Lines lines = kStartLines;
  lines[line - 1] = std::move(text);
  return lines;
}

TEST(ViewSettings, StartValuesAreWrittenAsTheNineLines) {
  EXPECT_EQ(SettingsLines(ViewSettings{}), kStartLines);
}

TEST(ViewSettings, WrittenLinesReadBackToTheSameSettings) {
  // Each member gets a value other than its start value, so a line that is skipped on reading back
  // can't go unnoticed.
  ViewSettings settings;
  settings.SheetColor = -1;
  settings.WireColor = 0x00123456;
  // The smallest 32-bit integer, written as a difference because 2147483648 itself does not fit an
  // int.
  settings.Zoom = -2147483647 - 1;
  settings.AloneColor = 255;
  settings.ShowGrid = false;
  settings.ShowGridLines = true;
  settings.AloneMode = true;
  settings.ShowBlockSymbol = false;
  settings.Method = BlockSymbolMethod::Sample;
  const Lines lines = SettingsLines(settings);
  EXPECT_EQ(lines, (Lines{"-1", "1193046", "-2147483648", "255", "0", "1", "1", "0", "2"}));
  EXPECT_EQ(ApplySettingsLines(lines, ViewSettings{}), settings);
}

TEST(ViewSettings, BothGridSwitchesMayBeOn) {
  const ViewSettings settings = ApplySettingsLines(With(6, "1"), ViewSettings{});
  EXPECT_TRUE(settings.ShowGrid);
  EXPECT_TRUE(settings.ShowGridLines);
}

struct SwitchRow {
  const char* name;
  std::string text;
  bool on;
};

class ViewSettingsSwitch : public ::testing::TestWithParam<SwitchRow> {};

// Lines 5 to 8 are never an error: anything but exactly "1" is off.
TEST_P(ViewSettingsSwitch, IsOnOnlyForExactlyOne) {
  for (std::size_t line = 5; line <= 8; ++line) {
    const ViewSettings settings = ApplySettingsLines(With(line, GetParam().text), {});
    const bool switches[] = {settings.ShowGrid, settings.ShowGridLines, settings.AloneMode,
                             settings.ShowBlockSymbol};
    EXPECT_EQ(switches[line - 5], GetParam().on) << "line " << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ViewSettingsSwitch,
    ::testing::Values(SwitchRow{"One", "1", true}, SwitchRow{"Zero", "0", false},
                      SwitchRow{"LeadingZero", "01", false}, SwitchRow{"LeadingBlank", " 1", false},
                      SwitchRow{"TrailingBlank", "1 ", false}, SwitchRow{"True", "True", false},
                      SwitchRow{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct MethodRow {
  const char* name;
  std::string text;
  BlockSymbolMethod expected;  // the current method is Sample
};

class ViewSettingsMethod : public ::testing::TestWithParam<MethodRow> {};

TEST_P(ViewSettingsMethod, ChecksOneOfThreeOrKeepsTheCurrent) {
  ViewSettings current;
  // Sample differs from the start method, Save, so keeping the current method can be told from
  // falling back to the start value.
  current.Method = BlockSymbolMethod::Sample;
  EXPECT_EQ(ApplySettingsLines(With(9, GetParam().text), current).Method, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, ViewSettingsMethod,
                         ::testing::Values(MethodRow{"Data", "1", BlockSymbolMethod::Data},
                                           MethodRow{"Sample", "2", BlockSymbolMethod::Sample},
                                           MethodRow{"Save", "3", BlockSymbolMethod::Save},
                                           MethodRow{"Four", "4", BlockSymbolMethod::Sample},
                                           MethodRow{"Zero", "0", BlockSymbolMethod::Sample},
                                           MethodRow{"Negative", "-1", BlockSymbolMethod::Sample}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadRow {
  const char* name;
  Lines lines;
  std::string place;
  // Just a part of the message, unlike place, which must match in full.
  std::string problem;
};

class ViewSettingsBad : public ::testing::TestWithParam<BadRow> {};

TEST_P(ViewSettingsBad, NamesTheLine) {
  try {
    ApplySettingsLines(GetParam().lines, ViewSettings{});
    FAIL() << "applied bad settings";
  } catch (const FormatError& error) {
    EXPECT_EQ(error.Place(), GetParam().place);
    EXPECT_NE(error.Problem().find(GetParam().problem), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ViewSettingsBad,
    ::testing::Values(
        BadRow{"NoLines", {}, "line 1 (SheetColor)", "0 lines, not nine"},
        BadRow{"EightLines", Lines(kStartLines.begin(), kStartLines.end() - 1),
               "line 9 (sub-block method)", "8 lines"},
        BadRow{"SheetColorText", With(1, "cream"), "line 1 (SheetColor)", "not an integer"},
        BadRow{"WireColorEmpty", With(2, ""), "line 2 (WireColor)", "not an integer"},
        BadRow{"ZoomTooLarge", With(3, "2147483648"), "line 3 (Zoom)", "not an integer"},
        BadRow{"AloneColorFraction", With(4, "1.5"), "line 4 (AloneColor)", "not an integer"},
        BadRow{"MethodText", With(9, "Save"), "line 9 (sub-block method)", "not an integer"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
