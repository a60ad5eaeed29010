#include "model/nets/page_nets.h"

#include <gtest/gtest.h>

#include "support/demo_library.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/formats/page_text.h"
#include "model/nets/page_text_nets.h"

namespace kalvaro {
namespace {

// Which net each pin is on: a net's index, or a number of its own past them for a pin on none.
std::map<std::pair<std::size_t, std::size_t>, std::size_t> NetOfPin(const PageNets& nets) {
  std::map<std::pair<std::size_t, std::size_t>, std::size_t> netOf;
  for (std::size_t n = 0; n < nets.Nets.size(); ++n) {
    for (const NetPin& pin : nets.Nets[n].Pins)
      netOf[{pin.Component, pin.Pin}] = n;
  }
  for (const NetPin& pin : nets.UnconnectedPins)
    netOf[{pin.Component, pin.Pin}] = nets.Nets.size() + netOf.size();
  return netOf;
}

// Which nets the pins of the parts are on, at one zoom: equal part table numbers on one net,
// different numbers on different nets.
void ExpectNetsGroupPartPins(const ModelRecord& model, std::int32_t zoom) {
  const PageText page = LayOutPins(ReadPageText(model.SchematicLines), zoom);
  const auto netOf = NetOfPin(FindNets(page.Components, page.Wires, zoom));
  std::map<std::int32_t, std::set<std::size_t>> netsOfNumber;
  std::map<std::size_t, std::set<std::int32_t>> numbersOfNet;
  std::size_t part = 0;
  for (std::size_t c = 0; c < page.Components.size(); ++c) {
    const PlacedComponent& component = page.Components[c];
    if (component.KindCode <= 0 || component.KindCode > 255) continue;
    ASSERT_LT(part, model.Parts.size());
    const std::vector<std::int32_t>& numbers = model.Parts[part++].PinValues;
    ASSERT_EQ(numbers.size(), component.Pins.size()) << "component " << c;
    for (std::size_t p = 0; p < numbers.size(); ++p) {
      netsOfNumber[numbers[p]].insert(netOf.at({c, p}));
      numbersOfNet[netOf.at({c, p})].insert(numbers[p]);
    }
  }
  EXPECT_EQ(part, model.Parts.size());
  for (const auto& [number, nets] : netsOfNumber)
    EXPECT_EQ(nets.size(), 1u) << "net number " << number << " is split";
  for (const auto& [net, numbers] : numbersOfNet)
    EXPECT_EQ(numbers.size(), 1u) << "net " << net << " joins several numbers";
}

class DemoNetsTest : public ::testing::TestWithParam<std::string> {};

// The demo generator numbers the nets of every gate and panel part's pins in the part table,
// joining wires at their points and junctions at their pins; nets found from the drawing must
// group those pins the same way, at the zoom nets are found at and at the library's own.
TEST_P(DemoNetsTest, GroupPartPinsAsThePartTableNumbersThem) {
  const ModelRecord model = testing::DemoModel(GetParam());
  for (const std::int32_t zoom : {kNetZoom, testing::DemoSettings().Zoom}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    ExpectNetsGroupPartPins(model, zoom);
  }
}

INSTANTIATE_TEST_SUITE_P(Models, DemoNetsTest, ::testing::ValuesIn(testing::DemoModelNames()),
                         [](const auto& info) { return info.param; });

// The full adder's inputs and outputs are ports: their nets carry the ports' names.
TEST(DemoNets, PortsNameTheAddersNets) {
  const PageTextNets nets =
      FindPageTextNets(ReadPageText(testing::DemoModel("FullAdder").SchematicLines));
  std::set<std::string> portNets;
  for (const Net& net : nets.Nets.Nets) {
    if (net.NamedByPort) portNets.insert(net.Name);
  }
  EXPECT_EQ(portNets, (std::set<std::string>{"A", "B", "CI", "S", "CO"}));
}

}  // namespace
}  // namespace kalvaro
