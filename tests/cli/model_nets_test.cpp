#include <gtest/gtest.h>

#include <string>

#include "cli/gui_session.h"
#include "cli_runner.h"
#include "drawing/page_reader.h"
#include "drawing/text_measure.h"
#include "model/nets/page_text_nets.h"
#include "support/demo_library.h"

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

void ExpectSameNets(const PageNets& drawn, const PageNets& measureFree) {
  ASSERT_EQ(drawn.Nets.size(), measureFree.Nets.size());
  for (std::size_t n = 0; n < drawn.Nets.size(); ++n) {
    const Net &a = drawn.Nets[n], &b = measureFree.Nets[n];
    SCOPED_TRACE("net " + a.Name);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.NamedByPort, b.NamedByPort);
    EXPECT_EQ(a.NamedByLabel, b.NamedByLabel);
    EXPECT_EQ(a.IsBus, b.IsBus);
    EXPECT_EQ(a.Pins, b.Pins);
    EXPECT_EQ(a.Segments, b.Segments);
  }
  EXPECT_EQ(drawn.UnconnectedPins, measureFree.UnconnectedPins);
  EXPECT_EQ(drawn.DanglingEnds, measureFree.DanglingEnds);
}

class MeasureFreeNets : public ::testing::TestWithParam<std::string> {};

// Diffs find nets on a page text laid out without measuring texts; the sheet's layout
// measures them. Both must join the same pins, or a diff would report what the drawing
// does not show.
TEST_P(MeasureFreeNets, JoinWhatTheDrawingsLayoutJoins) {
  const ModelRecord model = kalvaro::testing::DemoModel(GetParam());
  GuiSession gui;
  const Page page = ReadModelPage(model, kNetZoom, MakeTextMeasure(gui.LogicalDpiY()));
  const PageTextNets measureFree = FindPageTextNets(ReadPageText(model.SchematicLines));
  ASSERT_EQ(page.Data.Components.size(), measureFree.Page.Components.size());
  for (std::size_t c = 0; c < page.Data.Components.size(); ++c) {
    const PlacedComponent &a = page.Data.Components[c], &b = measureFree.Page.Components[c];
    EXPECT_EQ(a.Name, b.Name) << "component " << c;
    ASSERT_EQ(a.Pins.size(), b.Pins.size()) << "component " << c;
    for (std::size_t p = 0; p < a.Pins.size(); ++p)
      EXPECT_EQ(a.Pins[p].End, b.Pins[p].End) << "component " << c << " pin " << p;
  }
  ExpectSameNets(FindNets(page.Data.Components, page.Data.Wires, page.Zoom), measureFree.Nets);
}

INSTANTIATE_TEST_SUITE_P(Demo, MeasureFreeNets,
                         ::testing::ValuesIn(kalvaro::testing::DemoModelNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace kalvaro::cli
