// Flip-flops: an edge-triggered D flip-flop of six NAND gates. Its saved symbol, with the
// clock wedge and the barred Q, is how the counter draws it; its symbol extras hold a record,
// so the viewer shows the saved symbol whatever method is chosen.

#include "demo_models.h"
#include "page.h"
#include "parts.h"
#include "support/model_file_builder.h"

namespace kalvaro::demo {
namespace {

PinSpec BlockPin(const std::string& name, PinType type) {
  return {.Name = name, .Type = type, .Port = true, .ShowName = true};
}

void JunctionAt(Page& page, Pt centre) {
  page.Place(parts::Junction3(), kind::kJunction, {centre.X - 10, centre.Y - 10});
}

Page DffPage() {
  Page page(480, 300, kDarkGreen, "1");
  const SymbolSpec& nand2 = parts::Nand2();
  const SymbolSpec& nand3 = parts::Nand3();
  // The input latch pair, the clock gate and the data gate, then the output latch.
  const PlacedSpec g1 = page.Place(nand2, kind::kNand, {150, 30}, GateTexts(nand2, "U1", "1"));
  const PlacedSpec g2 = page.Place(nand2, kind::kNand, {150, 90}, GateTexts(nand2, "U2", "1"));
  const PlacedSpec g3 = page.Place(nand3, kind::kNand, {150, 150}, GateTexts(nand3, "U3", "0"));
  const PlacedSpec g4 = page.Place(nand2, kind::kNand, {150, 210}, GateTexts(nand2, "U4", "1"));
  const PlacedSpec g5 = page.Place(nand2, kind::kNand, {300, 90}, GateTexts(nand2, "U5", "1"));
  const PlacedSpec g6 = page.Place(nand2, kind::kNand, {300, 150}, GateTexts(nand2, "U6", "0"));

  const PlacedSpec clk = page.Place(parts::InPort(), kind::kInPort, {40, 140}, {{"CLK", 0, 0}});
  const PlacedSpec d = page.Place(parts::InPort(), kind::kInPort, {40, 235}, {{"D", 0, 0}});
  const PlacedSpec q = page.Place(parts::OutPort(), kind::kOutPort, {420, 105}, {{"Q", 10, 0}});
  const PlacedSpec qb = page.Place(parts::OutPort(), kind::kOutPort, {420, 165}, {{"/Q", 10, 0}});

  // N1 = g1.Y, N2 = g2.Y, N3 = g3.Y, N4 = g4.Y.
  page.Wire({g1.Pin("Y"), {220, 50}, {220, 75}, {140, 75}, {140, 100}, g2.Pin("A")});
  page.Wire({g2.Pin("Y"), {230, 110}, {230, 100}, g5.Pin("A")});
  page.Wire({{230, 100}, {230, 80}, {130, 80}, {130, 60}, g1.Pin("B")});
  page.Wire({{230, 110}, {230, 140}, {135, 140}, {135, 160}, g3.Pin("A")});
  page.Wire({clk.Pin("P"), {110, 145}, {110, 120}, g2.Pin("B")});
  page.Wire({{110, 145}, {110, 170}, g3.Pin("B")});
  page.Wire({g4.Pin("Y"), {240, 230}, {240, 200}, {125, 200}, {125, 180}, g3.Pin("C")});
  page.Wire({{125, 180}, {125, 40}, g1.Pin("A")});
  page.Wire({g3.Pin("Y"), {250, 170}, {250, 180}, g6.Pin("B")});
  page.Wire({{250, 180}, {250, 210}, {140, 210}, {140, 220}, g4.Pin("A")});
  page.Wire({d.Pin("P"), g4.Pin("B")});
  page.Wire({g5.Pin("Y"), {380, 110}, q.Pin("P")});
  page.Wire({{380, 110}, {380, 135}, {290, 135}, {290, 160}, g6.Pin("A")});
  page.Wire({g6.Pin("Y"), {380, 170}, qb.Pin("P")});
  page.Wire({{380, 170}, {380, 145}, {280, 145}, {280, 120}, g5.Pin("B")});
  for (Pt centre : {Pt{230, 100}, Pt{230, 110}, Pt{110, 145}, Pt{125, 180}, Pt{250, 180},
                    Pt{380, 110}, Pt{380, 170}})
    JunctionAt(page, centre);
  return page;
}

}  // namespace

const SymbolSpec& DffSymbol() {
  static const SymbolSpec symbol = [] {
    SymbolSpec dff("DFF", 60, 40);
    dff.Skipped(BlockTextsRecord({"DFF", "D flip-flop"}), BlockPositionsRecord(2))
        .Add(OuterBlockBox({10, 0}, {50, 35}))
        .Add(InnerBlockBox({12, 2}, {48, 33}))
        .AddPin({10, 10}, {12, 10}, BlockPin("D", PinType::Input));
    PinSpec clock = BlockPin("CLK", PinType::Input);
    clock.Clock = true;
    dff.AddPin({10, 25}, {12, 25}, clock)
        .AddPin({50, 10}, {48, 10}, BlockPin("Q", PinType::Output));
    PinSpec barred = BlockPin("Q", PinType::Output);
    barred.Bar = true;
    dff.AddPin({50, 25}, {48, 25}, barred, "/Q").Add(Text({25, 15}, "DFF", 3, kNavy));
    return dff;
  }();
  return symbol;
}

std::vector<DemoModel> FlipFlopModels() {
  testing::ModelFileBuilder model;
  // One 16-byte record marks the symbol as drawn by hand; the text lines keep what the
  // block generator would add.
  model.ExtraRecord("DFF hand-drawn").SymbolExtrasText(1, 0, 0, Text({22, 28}, "FF", 2, kGrey));
  const ModelTexts texts{"DFF", "positive-edge D flip-flop", {}, DffSymbol().Description()};
  return {{"DFF.mod", ModelBytes(DffPage(), texts, std::move(model))}};
}

}  // namespace kalvaro::demo
