/*
 * Lays out small pages by hand, runs FindNets on them and compares what it returns with expected
 * rows. The results are first turned into short text such as "N1: w0.0 c0.2", so a mismatch can be
 * read at a glance. One table-driven suite checks nets, unconnected pins and dangling ends
 * together; the other looks only at how nets get their names. The single tests at the end check
 * what the text lines leave out: the naming flags, the texts kept with a pin and the pixel of a
 * dangling end.
 */
#include "model/nets/page_nets.h"

#include <gtest/gtest.h>

#include "model/nets/net_fixtures.h"
#include "support/row_names.h"

#include <string>
#include <tuple>
#include <vector>

namespace kalvaro {
namespace {

using kalvaro::testing::BusWire;
using kalvaro::testing::ComponentWithPins;
using kalvaro::testing::PlainWire;
using kalvaro::testing::PrintTo;
using Lines = std::vector<std::string>;

// At zoom 5 a description unit on the grid is one pixel, so pin ends and wire points read
// alike in the rows below.
constexpr std::int32_t kUnitZoom = 5;

// One page and what FindNets should say about it. Indexes in the expected lines count from zero
// through this row's own components and wires, so inserting one in front shifts the others. The
// lists are compared whole and in order.
struct PageRow {
  const char* name;
  std::vector<PlacedComponent> components;
  std::vector<Wire> wires;
  Lines nets;
  Lines unconnected;
  Lines dangling;
  std::int32_t zoom = kUnitZoom;
};

class FindNetsTest : public ::testing::TestWithParam<PageRow> {};

TEST_P(FindNetsTest, JoinsWhatTouches) {
  const PageRow& row = GetParam();
  // Pin ends are in description units and wire points in pixels, so the zoom decides whether they
  // meet.
  const PageNets nets = FindNets(row.components, row.wires, row.zoom);
  EXPECT_EQ(testing::NetLines(nets), row.nets);
  EXPECT_EQ(testing::UnconnectedLines(nets), row.unconnected);
  // Dangling ends are counted by point, not by segment: the four-point wire of BendsJoinTheirWire
  // has segments 0 to 2 and ends at points 0 and 3.
  EXPECT_EQ(testing::DanglingLines(nets), row.dangling);
}

// Wires alone: how segments meet.
INSTANTIATE_TEST_SUITE_P(
    Wires, FindNetsTest,
    ::testing::Values(
        PageRow{"EndOnEnd",
                {},
                {PlainWire({{0, 0}, {50, 0}}), PlainWire({{50, 0}, {50, 50}})},
                {"N1: w0.0 w1.0"},
                {},
                {"w0.0", "w1.1"}},
        PageRow{"TJoin",
                {},
                {PlainWire({{0, 0}, {100, 0}}), PlainWire({{50, 50}, {50, 0}})},
                {"N1: w0.0 w1.0"},
                {},
                {"w0.0", "w0.1", "w1.0"}},
        PageRow{"CrossingDoesNotJoin",
                {},
                {PlainWire({{0, 0}, {100, 0}}), PlainWire({{50, -50}, {50, 50}})},
                {"N1: w0.0", "N2: w1.0"},
                {},
                {"w0.0", "w0.1", "w1.0", "w1.1"}},
        PageRow{"BendsJoinTheirWire",
                {},
                {PlainWire({{0, 0}, {50, 0}, {50, 50}, {90, 50}})},
                {"N1: w0.0 w0.1 w0.2"},
                {},
                {"w0.0", "w0.3"}},
        // A crossing of two of its own segments joins nothing new, and the wire's end on
        // its own first segment touches no other wire.
        PageRow{"EndOnItsOwnWire",
                {},
                {PlainWire({{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 0}}),
                 PlainWire({{200, 0}, {300, 0}})},
                {"N1: w0.0 w0.1 w0.2 w0.3", "N2: w1.0"},
                {},
                {"w0.0", "w0.4", "w1.0", "w1.1"}},
        // (30, 20) lies exactly on the line to (90, 60); (31, 20) misses it by a fraction.
        PageRow{"DiagonalT",
                {},
                {PlainWire({{0, 0}, {90, 60}}), PlainWire({{30, 20}, {30, 100}})},
                {"N1: w0.0 w1.0"},
                {},
                {"w0.0", "w0.1", "w1.1"}},
        PageRow{"DiagonalNearMiss",
                {},
                {PlainWire({{0, 0}, {90, 60}}), PlainWire({{31, 20}, {31, 100}})},
                {"N1: w0.0", "N2: w1.0"},
                {},
                {"w0.0", "w0.1", "w1.0", "w1.1"}},
        PageRow{"BusBesidePlainWire",
                {},
                {PlainWire({{0, 0}, {100, 0}}), BusWire({{50, 0}, {50, 50}})},
                {"N1: w0.0", "N2*: w1.0"},
                {},
                {"w0.0", "w0.1", "w1.0", "w1.1"}},
        PageRow{"BusTOnBus",
                {},
                {BusWire({{0, 0}, {100, 0}}), BusWire({{50, 0}, {50, 50}})},
                {"N1*: w0.0 w1.0"},
                {},
                {"w0.0", "w0.1", "w1.1"}},
        PageRow{"WireOfOnePointTakesNoPart",
                {},
                {PlainWire({{50, 0}}), PlainWire({{0, 0}, {100, 0}})},
                {"N1: w1.0"},
                {},
                {"w1.0", "w1.1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A gate at the origin with inputs A (0, 10), B (0, 30) and output Y (60, 20).
PlacedComponent Gate(UnitPoint at = {}) {
  // Pin numbers follow this order, so c0.2 is the output of the first gate. The origin is added to
  // each end: Gate({60, 10}) has its A at (60, 20), just where Y of a gate at the origin lies.
  return ComponentWithPins(at, {{{0, 10}, "A"}, {{0, 30}, "B"}, {{60, 20}, "Y"}});
}

// Sets only the orientation and leaves the pin ends as given. In TurnedComponent the Y pin
// therefore stays at (100, 0) + (20, 60) = (120, 60), where the wire starts.
PlacedComponent Oriented(PlacedComponent c, Orientation orientation) {
  c.Orientation = orientation;
  return c;
}

// Pins and wires.
INSTANTIATE_TEST_SUITE_P(
    Pins, FindNetsTest,
    ::testing::Values(
        PageRow{"PinOnTheMiddleOfASegment",
                {Gate()},
                {PlainWire({{60, 0}, {60, 50}})},
                {"N1: w0.0 c0.2"},
                {"c0.0", "c0.1"},
                {"w0.0", "w0.1"}},
        PageRow{"PinOnAWireEnd",
                {Gate()},
                {PlainWire({{60, 20}, {100, 20}})},
                {"N1: w0.0 c0.2"},
                {"c0.0", "c0.1"},
                {"w0.1"}},
        PageRow{"PinBesideAWire",
                {Gate()},
                {PlainWire({{61, 0}, {61, 50}})},
                {"N1: w0.0"},
                {"c0.0", "c0.1", "c0.2"},
                {"w0.0", "w0.1"}},
        // The second gate's input A sits on the first one's output.
        PageRow{"PinsTouchingDirectly",
                {Gate(), Gate({60, 10})},
                {},
                {"N1: c0.2 c1.0"},
                {"c0.0", "c0.1", "c1.1", "c1.2"},
                {}},
        PageRow{"WireBetweenTwoGates",
                {Gate(), Gate({100, 0})},
                {PlainWire({{60, 20}, {80, 20}, {80, 10}, {100, 10}})},
                {"N1: w0.0 w0.1 w0.2 c0.2 c1.0"},
                {"c0.0", "c0.1", "c1.1", "c1.2"},
                {}},
        PageRow{"BusPinWhereBothKindsEnd",
                {ComponentWithPins({}, {{{50, 0}, "D", 4}})},
                {PlainWire({{0, 0}, {50, 0}}), BusWire({{50, 0}, {50, 50}})},
                {"N1: w0.0", "N2*: w1.0 c0.0"},
                {},
                {"w0.0", "w0.1", "w1.1"}},
        PageRow{"PlainPinWhereBothKindsEnd",
                {ComponentWithPins({}, {{{50, 0}, "A", 0}})},
                {PlainWire({{0, 0}, {50, 0}}), BusWire({{50, 0}, {50, 50}})},
                {"N1: w0.0 c0.0", "N2*: w1.0"},
                {},
                {"w0.0", "w1.0", "w1.1"}},
        // Layouts store pin ends turned and mirrored already: the orientation must not move
        // them a second time. Mirrored in X, the output is on the left.
        PageRow{"MirroredComponent",
                {Oriented(ComponentWithPins({100, 0}, {{{60, 10}, "A"}, {{0, 20}, "Y"}}),
                          {.MirrorX = true})},
                {PlainWire({{100, 20}, {50, 20}})},
                {"N1: w0.0 c0.1"},
                {"c0.0"},
                {"w0.1"}},
        PageRow{"TurnedComponent",
                {Oriented(ComponentWithPins({100, 0}, {{{10, 0}, "A"}, {{20, 60}, "Y"}}),
                          {.SwapAxes = true})},
                {PlainWire({{120, 60}, {120, 100}})},
                {"N1: w0.0 c0.1"},
                {"c0.0"},
                {"w0.1"}},
        // Origins move up to the next grid step before the zoom scales them: (12, 7) plus
        // the end (0, 5) is grid step (3, 3), pixel (30, 30) at zoom 10.
        PageRow{"OffGridOriginAtZoom10",
                {ComponentWithPins({12, 7}, {{{0, 5}, "A"}})},
                {PlainWire({{30, 30}, {0, 30}})},
                {"N1: w0.0 c0.0"},
                {},
                {"w0.1"},
                10}),
    [](const auto& info) { return std::string(info.param.name); });

struct NamingRow {
  const char* name;
  std::vector<PlacedComponent> components;
  std::vector<Wire> wires;
  Lines nets;
};

class NetNamesTest : public ::testing::TestWithParam<NamingRow> {};

// A net that no port or label names gets N and a count, and the count moves on only for such nets.
// In PinsWithoutWiresComeAfterWiredNets the net X stands between N1 and N2 and uses up no number.
TEST_P(NetNamesTest, NamesNetsAfterPortsElseNumbers) {
  const NamingRow& row = GetParam();
  EXPECT_EQ(testing::NetLines(FindNets(row.components, row.wires, kUnitZoom)), row.nets);
}

// Kind codes of the symbols that name nets in these tests. The two port kinds keep their pin in
// the net's list, the label kind does not; the gates use the fixture's default, 102.
constexpr std::int32_t kInPortKind = -11;
constexpr std::int32_t kOutPortKind = -10;
constexpr std::int32_t kNetLabelKind = -15;

// A port with its pin at (30, 5) from its origin.
PlacedComponent Port(UnitPoint at, std::int32_t kind, const std::string& text) {
  // Empty text adds no entry at all, so the net has only the symbol's name to take:
  // PortWithoutTextGivesItsSymbolName expects OUT.
  std::vector<ValueText> vars;
  if (!text.empty()) vars.push_back({text, true, {}});
  // Ports at (0, 0) and (0, 100) put their pins at (30, 5) and (30, 105), the two ends of the wire
  // in FirstPortOfThePageWins.
  PlacedComponent port = ComponentWithPins(at, {{{30, 5}, "P"}}, kind, vars);
  port.Name = kind == kInPortKind ? "IN" : "OUT";
  return port;
}

// In FirstPortOfThePageWins the wire starts at the second port's pin, so the expected A shows that
// component order decides, not the direction of the wire. In PinsWithoutWiresComeAfterWiredNets
// one gate's output meets the next one's input at (60, 20) with no wire there, and that net comes
// last although its components come first on the page.
INSTANTIATE_TEST_SUITE_P(
    Rows, NetNamesTest,
    ::testing::Values(
        NamingRow{"PortNamesItsNetAndNumbersSkipIt",
                  {Port({0, 0}, kInPortKind, "CLK"), Gate({100, 0})},
                  {PlainWire({{200, 0}, {250, 0}}), PlainWire({{30, 5}, {100, 5}, {100, 10}})},
                  {"N1: w0.0", "CLK: w1.0 w1.1 c0.0 c1.0"}},
        NamingRow{"PortWithoutTextGivesItsSymbolName",
                  {Port({0, 0}, kOutPortKind, "")},
                  {PlainWire({{30, 5}, {60, 5}})},
                  {"OUT: w0.0 c0.0"}},
        NamingRow{"FirstPortOfThePageWins",
                  {Port({0, 0}, kInPortKind, "A"), Port({0, 100}, kInPortKind, "B")},
                  {PlainWire({{30, 105}, {30, 5}})},
                  {"A: w0.0 c0.0 c1.0"}},
        // A label names its net but is no part: its pin is not listed.
        NamingRow{"NetLabelNamesItsNetAndIsNoPin",
                  {ComponentWithPins({0, 0}, {{{0, 5}, "P"}}, kNetLabelKind, {{"SUM", false, {}}})},
                  {PlainWire({{0, 5}, {50, 5}})},
                  {"SUM: w0.0"}},
        // Labels of one text join wires that nothing else joins.
        NamingRow{
            "LabelsOfOneTextJoinTheirWires",
            {ComponentWithPins({0, 0}, {{{0, 5}, "P"}}, kNetLabelKind, {{"CLKG", false, {}}}),
             ComponentWithPins({200, 100}, {{{0, 5}, "P"}}, kNetLabelKind, {{"CLKG", false, {}}}),
             ComponentWithPins({200, 300}, {{{0, 5}, "P"}}, kNetLabelKind, {{"OTHER", false, {}}})},
            {PlainWire({{0, 5}, {50, 5}}), PlainWire({{200, 105}, {250, 105}}),
             PlainWire({{200, 305}, {250, 305}})},
            {"CLKG: w0.0 w1.0", "OTHER: w2.0"}},
        NamingRow{"PinsWithoutWiresComeAfterWiredNets",
                  {Gate(), Gate({60, 10}), Port({500, 0}, kInPortKind, "X")},
                  {PlainWire({{0, 10}, {-50, 10}}), PlainWire({{530, 5}, {560, 5}})},
                  {"N1: w0.0 c0.0", "X: w1.0 c2.0", "N2: c0.2 c1.0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A label may read like a number; only the flags tell a name a reader gave from a count that
// shifts with any edit. A port outranks a label on its net.
TEST(NetNames, TellWhatNamedTheNet) {
  // Its pin is at (0, 5), the start of the first wire. The text equals the first name that
  // counting would give.
  const PlacedComponent label =
      ComponentWithPins({0, 0}, {{{0, 5}, "P"}}, kNetLabelKind, {{"N1", false, {}}});
  // Its pin is at (0, 205), where the third wire starts and where the port's pin, (-30, 200) +
  // (30, 5), lies too.
  const PlacedComponent portLabel =
      ComponentWithPins({0, 200}, {{{0, 5}, "P"}}, kNetLabelKind, {{"LBL", false, {}}});
  // The port is passed after the label on its net, so it cannot win just by coming first.
  const PageNets nets = FindNets({label, portLabel, Port({-30, 200}, kInPortKind, "CLK")},
                                 {PlainWire({{0, 5}, {50, 5}}), PlainWire({{0, 100}, {50, 100}}),
                                  PlainWire({{0, 205}, {50, 205}})},
                                 kUnitZoom);
  std::vector<std::tuple<std::string, bool, bool>> named;
  for (const Net& net : nets.Nets)
    named.emplace_back(net.Name, net.NamedByPort, net.NamedByLabel);
  // Two nets read N1: the first by its label, the second by count, since a label's text does not
  // hold back the number. The third net has both a label and a port, and only the port's flag is
  // set.
  EXPECT_EQ(named, (std::vector<std::tuple<std::string, bool, bool>>{
                       {"N1", false, true}, {"N1", false, false}, {"CLK", true, false}}));
}

TEST(NetPins, CarryTheReferenceAndThePinName) {
  // U3, the entry with its flag set, is expected as the reference although 7 comes first, so the
  // choice goes by the flag and not by position.
  PlacedComponent named = ComponentWithPins({}, {{{0, 0}, "A"}, {{10, 0}, ""}}, 102,
                                            {{"7", false, {}}, {"U3", true, {}}});
  // It has no texts, so its reference is expected to be empty. Its symbol has a single element,
  // which puts the index 5 set below past the end.
  PlacedComponent bare = ComponentWithPins({}, {{{0, 0}, "Q"}});
  // A pin whose element is no pin element names nothing.
  bare.Pins[0].Element = 5;
  // Both components sit at the origin: the wire's start meets the first pin of each and its end
  // meets the second pin of the first, so all three pins share one net.
  const PageNets nets = FindNets({named, bare}, {PlainWire({{0, 0}, {10, 0}})}, kUnitZoom);
  ASSERT_EQ(nets.Nets.size(), 1u);
  const std::vector<NetPin> expected = {{0, 0, "U3", "A"}, {0, 1, "U3", ""}, {1, 0, "", ""}};
  EXPECT_EQ(nets.Nets[0].Pins, expected);
  EXPECT_FALSE(nets.Nets[0].NamedByPort);
}

TEST(DanglingEnds, GiveTheirPixels) {
  // Neither 3 nor 4 is a multiple of 5, so the expected values also show that wire points are not
  // moved to the grid, unlike component origins.
  const PageNets nets = FindNets({}, {PlainWire({{3, 4}, {3, 40}})}, kUnitZoom);
  const std::vector<DanglingEnd> expected = {{0, 0, {3, 4}}, {0, 1, {3, 40}}};
  EXPECT_EQ(nets.DanglingEnds, expected);
}

}  // namespace
}  // namespace kalvaro
