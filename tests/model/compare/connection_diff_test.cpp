#include "model/compare/connection_diff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/compare/connection_line.h"
#include "model/compare/model_diff.h"
#include "model/compare/page_review.h"
#include "model/compare/schematic_diff.h"
#include "support/demo_library.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;
using Lines = std::vector<std::string>;

// Symbol lines of the pages below; at the wire scale 5 a description unit is a wire pixel.
// A gate has inputs A (0, 10), B (0, 30) and output Y (60, 20); "G2" is the same gate with
// its pin elements in the order B, A, Y. A port's pin is at (30, 5), a net label's at
// (0, 5); a register has bus pins D (0, 10) and Q (60, 10).
const Lines kSymbols = {
    "G,3,60,40;601,1,;0,0;7,A,1,0,0,0,0,0,0,0;0,10,10,10;7,B,2,0,0,0,0,0,0,0;0,30,10,30;"
    "7,Y,3,0,0,0,0,0,0,0;60,20,50,20",
    "IN,1,30,10;601,1,;0,0;7,P,1,0,1,0,0,0,0,0;30,5,20,5",
    "NETLABEL,1,30,10;601,1,;0,0;7,P,1,0,0,0,0,0,0,0;0,5,10,5",
    "REG,2,60,20;601,1,;0,0;7,D,1,4,0,0,0,0,0,0,0,3;0,10,10,10;7,Q,2,4,0,0,0,0,0,0,0,3;"
    "60,10,50,10",
    "G2,3,60,40;601,1,;0,0;7,B,2,0,0,0,0,0,0,0;0,30,10,30;7,A,1,0,0,0,0,0,0,0;0,10,10,10;"
    "7,Y,3,0,0,0,0,0,0,0;60,20,50,20"};

std::string Component(int symbol, int kind, const std::string& name, int x, int y) {
  return std::to_string(symbol) + ";" + std::to_string(kind) + ";" + std::to_string(x) + "," +
         std::to_string(y) + "," + std::to_string(y + 40) + "," + std::to_string(x + 60) +
         ";0,0,0;1,1," + name + ",0,0;";
}

std::string Gate(const std::string& name, int x, int y) {
  return Component(0, 102, name, x, y);
}
std::string Port(const std::string& name, int x, int y) {
  return Component(1, -11, name, x, y);
}
std::string Label(const std::string& text, int x, int y) {
  return Component(2, -15, text, x, y);
}
std::string Register(const std::string& name, int x, int y) {
  return Component(3, 102, name, x, y);
}

std::string Drawn(bool plain, const std::vector<PixelPoint>& points) {
  std::string line = std::to_string(points.size() - 1) + (plain ? ";1;" : ";0;");
  for (const PixelPoint& p : points)
    line += std::to_string(p.X) + "," + std::to_string(p.Y) + ";";
  return line;
}
std::string Wire(const std::vector<PixelPoint>& points) {
  return Drawn(true, points);
}
std::string Bus(const std::vector<PixelPoint>& points) {
  return Drawn(false, points);
}

struct Sheet {
  Lines components;
  Lines wires;
};

Lines Schematic(const Sheet& sheet) {
  Lines lines{"5," + std::to_string(sheet.components.size() - 1) + "," +
              std::to_string(sheet.wires.size() - 1)};
  lines.insert(lines.end(), sheet.components.begin(), sheet.components.end());
  lines.insert(lines.end(), sheet.wires.begin(), sheet.wires.end());
  lines.insert(lines.end(), kSymbols.begin(), kSymbols.end());
  return lines;
}

std::vector<Difference> Connections(const Lines& old, const Lines& now) {
  std::vector<Difference> all, connections;
  DiffSchematics(old, now, all);
  for (const Difference& d : all)
    if (IsConnectionDifference(d)) connections.push_back(d);
  return connections;
}

Lines ConnectionLines(const Lines& old, const Lines& now) {
  Lines lines;
  for (const Difference& d : Connections(old, now))
    lines.push_back(DifferenceLine(d));
  return lines;
}

// Three gates: U1 left, U2 right of it, U3 under U2.
const std::string kU1 = Gate("U1", 0, 0), kU2 = Gate("U2", 100, 0), kU3 = Gate("U3", 100, 100);
const std::string kU1ToU2A = Wire({{60, 20}, {80, 20}, {80, 10}, {100, 10}});
const std::string kU1ToU3A = Wire({{60, 20}, {80, 20}, {80, 110}, {100, 110}});
const std::string kBranchToU3A = Wire({{80, 20}, {80, 110}, {100, 110}});
// The port CLK left of U1, wired to U1's A, and from there on to U2's B.
const std::string kClk = Port("CLK", -100, 0);
const std::string kClkToU1A = Wire({{-70, 5}, {-20, 5}, {-20, 10}, {0, 10}});
const std::string kClkToU2B = Wire({{-20, 10}, {-20, 60}, {90, 60}, {90, 30}, {100, 30}});
const std::string kClkToU3B = Wire({{-20, 10}, {-20, 60}, {90, 60}, {90, 130}, {100, 130}});
const Sheet kClocked{{kClk, kU1, kU2, kU3}, {kClkToU1A, kClkToU2B}};
// Registers R1, R2 and R3 placed as the gates; a net label DATA sits on R1's output bus.
const Sheet kRegisters{
    {Register("R1", 0, 0), Register("R2", 100, 0), Register("R3", 100, 100), Label("DATA", 70, 5)},
    {Bus({{60, 10}, {100, 10}})}};

struct ConnectionRow {
  const char* name;
  Sheet old;
  Sheet now;
  Lines expected;
};

class ConnectionDiffTest : public ::testing::TestWithParam<ConnectionRow> {};

TEST_P(ConnectionDiffTest, TellsWhatThePinsJoin) {
  EXPECT_EQ(ConnectionLines(Schematic(GetParam().old), Schematic(GetParam().now)),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ConnectionDiffTest,
    ::testing::Values(
        ConnectionRow{"WireMovedToAnotherPin",
                      {{kU1, kU2, kU3}, {kU1ToU2A}},
                      {{kU1, kU2, kU3}, {kU1ToU3A}},
                      {"U1 pin Y now joins U3 pin A, was U2 pin A"}},
        ConnectionRow{"WireRedrawnAlongAnotherPath",
                      {{kU1, kU2, kU3}, {kU1ToU2A}},
                      {{kU1, kU2, kU3}, {Wire({{60, 20}, {70, 20}, {70, 10}, {100, 10}})}},
                      {}},
        // A pin alone is no net: it is lost from the net it left.
        ConnectionRow{"PinLeftOnNoWire",
                      {{kU1, kU2, kU3}, {kU1ToU2A, kBranchToU3A}},
                      {{kU1, kU2, kU3}, {kU1ToU2A, Wire({{80, 20}, {80, 110}, {90, 110}})}},
                      {"U1 pin Y now joins U2 pin A, was U2 pin A, U3 pin A"}},
        ConnectionRow{"NetRemovedAndAnotherAdded",
                      {{kU1, kU2, kU3}, {kU1ToU2A}},
                      {{kU1, kU2, kU3},
                       {Wire({{160, 20}, {180, 20}, {180, 80}, {90, 80}, {90, 130}, {100, 130}})}},
                      {"net removed: U1.Y, U2.A", "net added: U2.Y, U3.B"}},
        ConnectionRow{"NamedNetLosesAndGainsAPin",
                      kClocked,
                      {{kClk, kU1, kU2, kU3}, {kClkToU1A, kClkToU3B}},
                      {"net CLK lost pin U2.B", "net CLK gained pin U3.B"}},
        ConnectionRow{"ComponentRemoved",
                      kClocked,
                      {{kClk, kU1, kU3}, {kClkToU1A, kClkToU2B}},
                      {"net CLK lost pin U2.B"}},
        ConnectionRow{"PortRenamed",
                      kClocked,
                      {{Port("CLKIN", -100, 0), kU1, kU2, kU3}, {kClkToU1A, kClkToU2B}},
                      {"net CLK renamed: CLK -> CLKIN"}},
        // Tying CLK to U1's output takes in a net of more pins than CLK had; CLK stays CLK.
        ConnectionRow{"NamedNetKeepsItsNameWhenItTakesInALargerNet",
                      {{kClk, kU1, kU2, kU3}, {kClkToU1A, kU1ToU2A, kBranchToU3A}},
                      {{kClk, kU1, kU2, kU3},
                       {kClkToU1A, kU1ToU2A, kBranchToU3A,
                        Wire({{0, 10}, {-10, 10}, {-10, 50}, {70, 50}, {70, 20}})}},
                      {"net removed: U1.Y, U2.A, U3.A", "net CLK gained pin U1.Y",
                       "net CLK gained pin U2.A", "net CLK gained pin U3.A"}},
        // Pins pair by name, not by their place in the symbol.
        ConnectionRow{"SymbolReordersItsPins",
                      {{kU1, kU2, kU3}, {kU1ToU2A}},
                      {{kU1, Component(4, 102, "U2", 100, 0), kU3}, {kU1ToU2A}},
                      {}},
        ConnectionRow{"BusNamedByALabel",
                      kRegisters,
                      {kRegisters.components, {Bus({{60, 10}, {80, 10}, {80, 110}, {100, 110}})}},
                      {"bus net DATA lost pin R2.D", "bus net DATA gained pin R3.D"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The Compare panel points at the component of a pin, on the pages that have it; the review
// picture colours components that changed, and a new connection does not change one.
TEST(ConnectionDiff, PointsAtTheComponentButLeavesTheReviewAlone) {
  const std::vector<Difference> removed =
      Connections(Schematic(kClocked), Schematic({{kClk, kU1, kU3}, {kClkToU1A, kClkToU2B}}));
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].OldComponent, 2);  // U2
  EXPECT_EQ(removed[0].NewComponent, -1);

  ModelRecord old, now;
  old.SchematicLines = Schematic({{kU1, kU2, kU3}, {kU1ToU2A}});
  now.SchematicLines = Schematic({{kU3, kU2, kU1}, {kU1ToU3A}});
  const std::vector<Difference> moved = Connections(old.SchematicLines, now.SchematicLines);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].OldComponent, 0);  // U1, first on the old page and last on the new one
  EXPECT_EQ(moved[0].NewComponent, 2);
  const PageReview review = ReviewPages(old, now);
  EXPECT_TRUE(review.ChangedComponents.empty());
  EXPECT_TRUE(review.RemovedComponents.empty());
  EXPECT_TRUE(review.AddedComponents.empty());
}

// A damaged symbol line reads as a page text but lays out no pins: the page's other
// differences are still told, and no connection is made up from the pins it lost.
TEST(ConnectionDiff, ASymbolThatDoesNotParseLeavesTheOtherDifferences) {
  const Sheet sheet{{kU1, Component(4, 102, "U2", 100, 0), kU3}, {kU1ToU2A}};
  Lines now = Schematic(sheet);
  now.back() = "G2,3,60,40;601,1,;0,0;7,B";
  std::vector<Difference> differences;
  DiffSchematics(Schematic(sheet), now, differences);
  ASSERT_EQ(differences.size(), 1u);
  EXPECT_EQ(differences[0].Item, "component");
  EXPECT_EQ(differences[0].Field, "symbol");
}

// The full adder's OR gate U5 with its two inputs swapped: U3 now drives B, U4 drives A.
TEST(ConnectionDiff, DemoPageWithSwappedInputsSaysWhatEachOutputJoins) {
  const ModelRecord old = testing::DemoModel("FullAdder");
  ModelRecord now = old;
  const std::size_t firstWire = 1 + 15;  // after the header and the 15 components
  std::string& toA = now.SchematicLines[firstWire + 9];
  std::string& toB = now.SchematicLines[firstWire + 10];
  ASSERT_EQ(toA, "3;1;340,150;370,150;370,170;400,170;");
  ASSERT_EQ(toB, "3;1;210,210;380,210;380,190;400,190;");
  toA = "3;1;340,150;390,150;390,190;400,190;";
  toB = "3;1;210,210;360,210;360,170;400,170;";
  Lines lines;
  for (const Difference& d : DiffModels(old, now))
    if (IsConnectionDifference(d)) lines.push_back(DifferenceLine(d));
  EXPECT_EQ(lines, (Lines{"U3 pin Y now joins U5 pin B, was U5 pin A",
                          "U4 pin Y now joins U5 pin A, was U5 pin B"}));
}

}  // namespace
}  // namespace kalvaro
