#include "model/nets/page_nets.h"

#include <gtest/gtest.h>

#include "support/demo_library.h"

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/formats/page_text.h"
#include "model/symbols/symbol_description.h"
#include "model/symbols/symbol_orientation.h"
#include "model/symbols/units.h"

namespace kalvaro {
namespace {

// Pin ends do not depend on how wide texts are; the layout's measure only sizes bounds.
TextSize NoTextSize(const std::string&, int, const std::string&) {
  return {};
}

// The parts of a layout that nets read: oriented pin ends on the grid, elements, the name.
void PlacePins(PlacedComponent& c, const std::string& symbolLine, std::int32_t zoom) {
  SymbolDescription symbol;
  symbol.FillRecordList(symbolLine);
  symbol.ParseDescription(zoom);
  PixelRect bounds;
  OrientSymbol(symbol, c.Orientation, bounds, zoom, NoTextSize);
  for (std::size_t i = 0; i < symbol.Elements.size(); ++i) {
    const SymbolElement& e = symbol.Elements[i];
    if (e.Kind != ElementKind::Pin || e.Points.empty()) continue;
    ComponentPin pin;
    pin.End = {static_cast<std::int32_t>(ToGridUnits(e.Points[0].X, zoom)),
               static_cast<std::int32_t>(ToGridUnits(e.Points[0].Y, zoom))};
    pin.Element = static_cast<std::int32_t>(i);
    pin.Type = PinView(e).Type();
    c.Pins.push_back(pin);
  }
  c.Name = symbol.SymbolName;
  c.Elements = ComponentElements(std::move(symbol.Elements));
}

PageText LaidOutDemoPage(const ModelRecord& model, std::int32_t zoom) {
  PageText page = ReadPageText(model.SchematicLines);
  for (PlacedComponent& c : page.Components)
    PlacePins(c, page.SymbolLines[static_cast<std::size_t>(c.SymbolIndex)], zoom);
  for (Wire& wire : page.Wires) {
    for (PixelPoint& p : wire.LinePoints)
      p = {static_cast<std::int32_t>(Regrid(p.X, page.WireScale, zoom)),
           static_cast<std::int32_t>(Regrid(p.Y, page.WireScale, zoom))};
  }
  return page;
}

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

class DemoNetsTest : public ::testing::TestWithParam<std::string> {};

// The demo generator numbers the nets of every gate and panel part's pins in the part table,
// joining wires at their points and junctions at their pins; nets found from the drawing must
// group those pins the same way: equal numbers on one net, different numbers on different nets.
TEST_P(DemoNetsTest, GroupPartPinsAsThePartTableNumbersThem) {
  const ModelRecord model = testing::DemoModel(GetParam());
  const std::int32_t zoom = testing::DemoSettings().Zoom;
  const PageText page = LaidOutDemoPage(model, zoom);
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

INSTANTIATE_TEST_SUITE_P(Models, DemoNetsTest, ::testing::ValuesIn(testing::DemoModelNames()),
                         [](const auto& info) { return info.param; });

// The full adder's inputs and outputs are ports: their nets carry the ports' names.
TEST(DemoNets, PortsNameTheAddersNets) {
  const std::int32_t zoom = testing::DemoSettings().Zoom;
  const PageText page = LaidOutDemoPage(testing::DemoModel("FullAdder"), zoom);
  const PageNets nets = FindNets(page.Components, page.Wires, zoom);
  std::set<std::string> portNets;
  for (const Net& net : nets.Nets) {
    if (net.NamedByPort) portNets.insert(net.Name);
  }
  EXPECT_EQ(portNets, (std::set<std::string>{"A", "B", "CI", "S", "CO"}));
}

}  // namespace
}  // namespace kalvaro
