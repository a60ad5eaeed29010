#include <gtest/gtest.h>

#include <string>

#include "cli_runner.h"

namespace kalvaro::cli {
namespace {

using testing::CliResult;
using testing::RunWithInput;

struct NetsRow {
  const char* model;
  const char* line;  // one net as a reader of the drawing names it
};

void PrintTo(const NetsRow& row, std::ostream* out) {
  *out << row.model;
}

class DemoNets : public ::testing::TestWithParam<NetsRow> {};

// The wire from U2's output meets CNT1's clock through the two CLKG labels; U1's output on
// Counter4 reaches FF0's clock alone; FullAdder's inputs fan out to both half adders.
TEST_P(DemoNets, ListsTheNetAReaderOfTheDrawingSees) {
  const NetsRow& row = GetParam();
  const CliResult result =
      RunWithInput({"model", "nets", KALVARO_DEMO_LIBRARY, "--model", row.model}, "");
  ASSERT_EQ(result.Code, 0) << result.Err;
  EXPECT_NE(result.Out.find(std::string(row.line) + "\n"), std::string::npos) << result.Out;
}

INSTANTIATE_TEST_SUITE_P(
    Demo, DemoNets,
    ::testing::Values(NetsRow{"Top", "CLKG: U2.Y, CNT1.CLK; 2 wires"},
                      NetsRow{"Top",
                              "CNT=[0..3] (bus): CNT1.Q=[0..3], DISP1.D, CNT=[0..3].P; 2 wires"},
                      NetsRow{"Counter4", "N1: U1.Y, FF0.CLK; 1 wire"},
                      NetsRow{"FullAdder", "A: U1.A, U4.A, A.P; 2 wires"}));

TEST(ModelNets, JsonNamesEveryNetWithItsPinsAndWires) {
  const CliResult result =
      RunWithInput({"model", "nets", KALVARO_DEMO_LIBRARY, "--model", "Counter4", "--json"}, "");
  ASSERT_EQ(result.Code, 0) << result.Err;
  for (const char* expected :
       {"\"Zoom\": 5", "\"Name\": \"N1\"", "\"Reference\": \"FF0\"", "\"Name\": \"CLK\"",
        "\"UnconnectedPins\": []", "\"DanglingEnds\": []"})
    EXPECT_NE(result.Out.find(expected), std::string::npos) << expected << "\n" << result.Out;
}

TEST(ModelNets, ALibraryNeedsTheModelsName) {
  const CliResult result = RunWithInput({"model", "nets", KALVARO_DEMO_LIBRARY}, "");
  EXPECT_NE(result.Code, 0);
  EXPECT_FALSE(result.Err.empty());
}

}  // namespace
}  // namespace kalvaro::cli
