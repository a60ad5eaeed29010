// Finding the net under a point and telling nets in words, on a hand-made page: part A's
// output Y wired to part B's input A, a junction on that wire with a branch that ends in
// nothing, and part C whose pin X touches nothing.
#include "model/nets/net_lookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/nets/net_text.h"
#include "net_fixtures.h"

namespace kalvaro::testing {
namespace {

constexpr std::int32_t kZoom = 5;  // description units are sheet pixels

struct SmallPage {
  std::vector<PlacedComponent> components{
      ComponentWithPins({0, 0}, {{{10, 0}, "Y"}}, 102, {{"A", true, {}}}),
      ComponentWithPins({50, 0}, {{{0, 0}, "A"}, {{0, 10}, ""}}, 102, {{"B", true, {}}}),
      ComponentWithPins({100, 100}, {{{0, 0}, "X"}}, 102, {{"C", true, {}}}),
      ComponentWithPins({30, 0}, {{{0, 0}, ""}}, -1),  // a junction
  };
  std::vector<Wire> wires{PlainWire({{10, 0}, {50, 0}}), PlainWire({{30, 0}, {30, 40}})};
  NetLookup lookup{components, wires, kZoom};
};

struct HitCase {
  const char* what;
  SheetPoint at;
  std::int64_t reach;
  std::optional<std::size_t> net;  // of the hit; nothing for no hit or a pin on no net
  std::string pin;                 // the pin hit, as "A.Y"; empty for a wire or no hit
  bool hit;
};

class NetHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(NetHitTest, FindsWhatLiesUnderThePoint) {
  const SmallPage page;
  const HitCase& c = GetParam();
  const std::optional<NetHit> hit = page.lookup.HitAt(c.at, c.reach);
  ASSERT_EQ(hit.has_value(), c.hit);
  if (!hit) return;
  EXPECT_EQ(hit->Net, c.net);
  EXPECT_EQ(hit->Pin ? PinText(*hit->Pin, page.components) : "", c.pin);
}

INSTANTIATE_TEST_SUITE_P(
    SmallPage, NetHitTest,
    ::testing::Values(HitCase{"the pin's end, where its wire starts", {10, 0}, 3, 0, "A.Y", true},
                      HitCase{"near the pin", {11, 2}, 3, 0, "A.Y", true},
                      HitCase{"along the wire", {20, 2}, 3, 0, "", true},
                      HitCase{"on the branch", {31, 35}, 3, 0, "", true},
                      HitCase{"just out of reach", {20, 4}, 3, std::nullopt, "", false},
                      HitCase{"a pin on no wire", {100, 101}, 3, std::nullopt, "C.X", true},
                      HitCase{"open sheet", {70, 70}, 3, std::nullopt, "", false}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(NetLookup, LeadsFromPinsAndSegmentsToTheirNet) {
  const SmallPage page;
  ASSERT_EQ(page.lookup.Nets().Nets.size(), 1u);
  EXPECT_EQ(page.lookup.NetOfPin(0, 0), 0u);
  EXPECT_EQ(page.lookup.NetOfPin(1, 0), 0u);
  EXPECT_EQ(page.lookup.NetOfPin(1, 1), std::nullopt) << "B's second pin touches nothing";
  EXPECT_EQ(page.lookup.NetOfPin(2, 0), std::nullopt);
  EXPECT_EQ(page.lookup.NetOfPin(9, 0), std::nullopt);
  EXPECT_EQ(page.lookup.NetOfSegment(1, 0), 0u);
  EXPECT_EQ(page.lookup.NetOfSegment(1, 1), std::nullopt);
  EXPECT_EQ(page.lookup.SegmentsOf(0).size(), 2u);
  EXPECT_EQ(page.lookup.PinLinesOf(0).size(), 2u);
  EXPECT_EQ(page.lookup.ConnectorsOf(0), std::vector<std::size_t>{3});
}

TEST(NetText, TellsANetAsViewsAndListsDo) {
  const SmallPage page;
  const PageNets& nets = page.lookup.Nets();
  EXPECT_EQ(DescribeNet(nets.Nets[0]), "Net N1: 2 pins, 2 wires");
  Net bus;
  bus.Name = "D=[0..3]";
  bus.IsBus = true;
  bus.Segments = {{4, 0}, {4, 1}};
  EXPECT_EQ(DescribeNet(bus), "Bus D=[0..3]: no pins, 1 wire");
  EXPECT_EQ(NetsText(nets, page.components, kZoom),
            "N1: A.Y, B.A; 2 wires\n"
            "unconnected pins: B.#2, C.X\n"
            "dangling wire end: wire 2 at 6, 8\n");
}

TEST(NetText, ListsWhatEachPinOfAPartConnectsTo) {
  const SmallPage page;
  const PageNets& nets = page.lookup.Nets();
  std::vector<std::string> rows;
  for (const PinConnection& row : PinConnections(nets, page.components, 1))
    rows.push_back(row.Pin + " | " + row.Net + " | " + row.Joins);
  EXPECT_EQ(rows, (std::vector<std::string>{"A | N1 | A.Y", "#2 |  | not connected"}));
  EXPECT_TRUE(PinConnections(nets, page.components, 3).empty()) << "a junction has no pins";
}

}  // namespace
}  // namespace kalvaro::testing
