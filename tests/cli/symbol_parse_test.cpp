#include <gtest/gtest.h>

#include <sstream>

#include "cli/run_cli.h"
#include "cli_runner.h"

namespace kalvaro::cli {
namespace {

using testing::CliResult;
using testing::RunWithInput;

// A rectangle at zoom 7 and one pin: enough to show scaling, flags and the bounds.
constexpr char kDescription[] =
    "BOX,2,40,30;601,1;0,0;1,255,0,1,0,0;2,3,10,10,0;7,A,0,1,1,1,0,1,0,0,0;0,10,5,10,0;";

TEST(SymbolParse, PrintsTheParsedElementsAsJson) {
  CliResult result = RunWithInput({"symbol", "parse", "--zoom", "7"}, kDescription);
  ASSERT_EQ(result.Code, 0) << result.Err;
  EXPECT_NE(result.Out.find("\"SymbolName\": \"BOX\""), std::string::npos) << result.Out;
  EXPECT_NE(result.Out.find("\"PartCount\": 2"), std::string::npos);
  EXPECT_NE(result.Out.find("\"Corner1\": [3, 5]"), std::string::npos);
  EXPECT_NE(result.Out.find("\"Corner2\": [14, 14]"), std::string::npos);
  // The pin's outer end (0, 14) widens the rectangle's bounds to the left edge.
  EXPECT_NE(result.Out.find("\"Bounds\": [0, 5, 14, 14]"), std::string::npos) << result.Out;
}

TEST(SymbolParse, OrientMirrorsBeforeMeasuring) {
  CliResult result = RunWithInput({"symbol", "parse", "--orient", "1,0,0"}, kDescription);
  ASSERT_EQ(result.Code, 0) << result.Err;
  // Mirror X at zoom 5 folds x about 40: the rectangle's corners become 38 and 30.
  EXPECT_NE(result.Out.find("\"Corner1\": [38, 3]"), std::string::npos) << result.Out;
  EXPECT_NE(result.Out.find("\"Corner2\": [30, 10]"), std::string::npos) << result.Out;
}

// LastPoint counts the points each kind holds; a rectangle prints its spare second point at
// the origin, and its first point folds with the rest of it.
TEST(SymbolParse, PrintsThePointsAndLastPointOfEachKind) {
  CliResult result =
      RunWithInput({"symbol", "parse", "--orient", "1,0,0"},
                   "BOX,3,40,30;601,1;0,0;1,255,0,1,0,0;2,3,10,10,0;6,0,0,0,0,-1;0,0;"
                   "6,0,0,0,0,0;5,6;");
  ASSERT_EQ(result.Code, 0) << result.Err;
  for (const char* expected : {
           "\"Points\": [[40, 0], [0, 0]],\n      \"LastPoint\": 0,",
           "\"Points\": [],\n      \"LastPoint\": -1,",
           "\"Points\": [[35, 6]],\n      \"LastPoint\": 0,",
           "\"PartCount\": 3",
       })
    EXPECT_NE(result.Out.find(expected), std::string::npos) << expected << "\n" << result.Out;
}

TEST(SymbolParse, BadNumberNamesTheInputRecordAndField) {
  CliResult result = RunWithInput({"symbol", "parse"}, "BOX,1,40,30;x;y;1,red,0,1,0,0;2,3,10,10;");
  EXPECT_EQ(result.Code, 1);
  EXPECT_NE(result.Err.find("<stdin>"), std::string::npos) << result.Err;
  EXPECT_NE(result.Err.find("record 3"), std::string::npos) << result.Err;
  EXPECT_NE(result.Err.find("\"red\""), std::string::npos) << result.Err;
  EXPECT_TRUE(result.Out.empty());
}

struct UsageCase {
  const char* Name;
  std::vector<std::string> Arguments;
  int Code;
  const char* Expected;  // part of stderr, or of stdout for help
};

// Rows print as their names in test listings.
void PrintTo(const UsageCase& row, std::ostream* out) {
  *out << row.Name;
}

class CliUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CliUsage, ExitCodeAndMessage) {
  const UsageCase& row = GetParam();
  CliResult result = RunWithInput(row.Arguments, "");
  EXPECT_EQ(result.Code, row.Code) << result.Err;
  EXPECT_NE((result.Out + result.Err).find(row.Expected), std::string::npos)
      << result.Out << result.Err;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CliUsage,
    ::testing::Values(
        UsageCase{"no_command", {}, 2, "Usage: kalvaro-cli COMMAND"},
        UsageCase{"overview_help", {"--help"}, 0, "symbol parse"},
        UsageCase{"version", {"--version"}, 0, "kalvaro-cli 1.0\n"},
        UsageCase{"command_help", {"model", "info", "--help"}, 0, "--json"},
        UsageCase{"unknown_command", {"model", "draw"}, 2, "unknown command"},
        UsageCase{"unknown_option", {"model", "uses", "a.mod", "--fast"}, 2, "--fast"},
        UsageCase{"missing_file", {"model", "uses"}, 2, "missing argument"},
        UsageCase{"extra_argument", {"model", "uses", "a.mod", "b.mod"}, 2, "b.mod"},
        UsageCase{"zoom_not_number", {"symbol", "parse", "--zoom", "big"}, 2, "--zoom"},
        UsageCase{"zoom_zero", {"symbol", "parse", "--zoom=0"}, 2, "--zoom"},
        UsageCase{"orient_malformed", {"symbol", "parse", "--orient", "1,1"}, 2, "--orient"},
        UsageCase{"zoom_without_value", {"symbol", "parse", "--zoom"}, 2, "needs a value"},
        UsageCase{
            "unreadable_file", {"model", "info", "/nonexistent/x.mod"}, 1, "/nonexistent/x.mod"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kalvaro::cli
