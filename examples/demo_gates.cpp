// Gates: a 2-to-1 multiplexer (no saved symbol, no symbol extras: the viewer builds its block
// symbol from the ports) and an edge detector with a delay line (a saved symbol, no extras).

#include "demo_models.h"
#include "page.h"
#include "parts.h"
#include "support/model_file_builder.h"

namespace kalvaro::demo {
namespace {

// The part's corner goes 10 units up and left of the wanted centre, so {90, 130} puts it at {80,
// 120}. The centre must lie on the 5-unit grid, or Page::Place throws.
void JunctionAt(Page& page, Pt centre) {
  page.Place(parts::Junction3(), kind::kJunction, {centre.X - 10, centre.Y - 10});
}

// Y = A when S is 0, B when S is 1. The lower AND is mirrored top to bottom so that S, which
// comes from above, meets its upper input.
Page Mux2CurrentPage() {
  // The level texts drawn on the gates show one state worked through: with S at 0 and A at 1 the
  // inverter gives 1, the upper AND 1, the lower AND 0 and the OR 1. They are plain text, so a
  // change to the wiring must be carried over to them by hand.
  Page page(480, 240, kNavy, "2");
  const SymbolSpec& and2 = parts::And2();
  const SymbolSpec& not1 = parts::Not();
  const SymbolSpec& or2 = parts::Or2();
  const PlacedSpec inv = page.Place(not1, kind::kNot, {120, 120}, GateTexts(not1, "U1", "1"));
  const PlacedSpec upper = page.Place(and2, kind::kAnd, {220, 40}, GateTexts(and2, "U2", "1"));
  // GateTexts reads the output pin of the unturned symbol, so this mirrored gate has its two texts
  // placed by hand.
  const PlacedSpec lower =
      page.Place(and2, kind::kAnd, {220, 160}, {{"U3", 20, 15}, {"0", 60, 25}}, {.MirrorY = true});
  const PlacedSpec join = page.Place(or2, kind::kOr, {340, 100}, GateTexts(or2, "U4", "1"));

  // Page::WritePorts goes through the components in the order they were placed, so the port table
  // reads A, S, B, Y.
  const PlacedSpec a = page.Place(parts::InPort(), kind::kInPort, {40, 45}, {{"A", 0, 0}});
  const PlacedSpec s = page.Place(parts::InPort(), kind::kInPort, {40, 125}, {{"S", 0, 0}});
  const PlacedSpec b = page.Place(parts::InPort(), kind::kInPort, {40, 185}, {{"B", 0, 0}});
  const PlacedSpec y = page.Place(parts::OutPort(), kind::kOutPort, {430, 115}, {{"Y", 10, 0}});

  page.Wire({a.Pin("P"), upper.Pin("A")});
  page.Wire({s.Pin("P"), {90, 130}, inv.Pin("A")});
  // The branch starts at {90, 130}, a point the wire above also lists. Nets join at listed points,
  // not where lines merely cross, so moving one of the two without the other would cut S off from
  // the lower gate.
  page.Wire({{90, 130}, {90, 170}, lower.Pin("B")});
  page.Wire({b.Pin("P"), lower.Pin("A")});
  page.Wire(RouteVia(inv.Pin("Y"), 195, upper.Pin("B")));
  page.Wire(RouteVia(upper.Pin("Y"), 310, join.Pin("A")));
  page.Wire(RouteVia(lower.Pin("Y"), 310, join.Pin("B")));
  page.Wire({join.Pin("Y"), y.Pin("P")});
  JunctionAt(page, {90, 130});
  page.Place(parts::Note(), kind::kNote, {220, 10}, NoteTexts("Y = S ? B : A", 255, 255, 160));
  return page;
}

// RISE pulses when A goes high, FALL when it goes low: A against its delayed inverse.
Page PulseGenPage() {
  // At rest with A at 0 the inverse is 1, and both gates give 0. When A rises, the inverse stays 1
  // until the change has passed the delay and the inverter, so the AND sees 1 and 1 and RISE is
  // high for that time. When A falls, the inverse is still 0, so the NOR sees 0 and 0 and FALL is
  // high instead.
  Page page(520, 240, kBlack, "1");
  const SymbolSpec& delay = parts::Delay();
  const SymbolSpec& not1 = parts::Not();
  const SymbolSpec& and2 = parts::And2();
  const SymbolSpec& nor2 = parts::Nor2();
  const SymbolSpec& buffer = parts::Buffer();
  const PlacedSpec dl = page.Place(delay, kind::kDelay, {120, 120}, GateTexts(delay, "DL1", "0"));
  const PlacedSpec inv = page.Place(not1, kind::kNot, {210, 120}, GateTexts(not1, "U1", "1"));
  const PlacedSpec rise = page.Place(and2, kind::kAnd, {300, 40}, GateTexts(and2, "U2", "0"));
  const PlacedSpec fall = page.Place(nor2, kind::kNor, {300, 160}, GateTexts(nor2, "U3", "0"));
  const PlacedSpec b1 = page.Place(buffer, kind::kBuffer, {390, 50}, GateTexts(buffer, "U4", "0"));
  const PlacedSpec b2 = page.Place(buffer, kind::kBuffer, {390, 170}, GateTexts(buffer, "U5", "0"));

  const PlacedSpec a = page.Place(parts::InPort(), kind::kInPort, {20, 45}, {{"A", 0, 0}});
  const PlacedSpec r = page.Place(parts::OutPort(), kind::kOutPort, {460, 55}, {{"RISE", 7, 0}});
  const PlacedSpec f = page.Place(parts::OutPort(), kind::kOutPort, {460, 175}, {{"FALL", 7, 0}});

  page.Wire({a.Pin("P"), {80, 50}, rise.Pin("A")});
  page.Wire({{80, 50}, {80, 130}, dl.Pin("A")});
  page.Wire({{80, 130}, {80, 170}, fall.Pin("A")});
  page.Wire({dl.Pin("Y"), inv.Pin("A")});
  page.Wire({inv.Pin("Y"), {280, 130}, {280, 70}, rise.Pin("B")});
  page.Wire({{280, 130}, {280, 190}, fall.Pin("B")});
  page.Wire({rise.Pin("Y"), b1.Pin("A")});
  page.Wire({fall.Pin("Y"), b2.Pin("A")});
  page.Wire({b1.Pin("Y"), r.Pin("P")});
  page.Wire({b2.Pin("Y"), f.Pin("P")});
  for (Pt centre : {Pt{80, 50}, Pt{80, 130}, Pt{280, 130}})
    JunctionAt(page, centre);
  return page;
}

// Returned by value, which is enough for reading its description. A page keeps the address of the
// symbols placed on it, so placing this one would need a lasting object, as DffSymbol has.
SymbolSpec PulseGenSymbol() {
  SymbolSpec symbol("PulseGen", 60, 35);
  const PinSpec in{.Name = "A", .Type = PinType::Input, .Port = true, .ShowName = true};
  PinSpec rise{.Name = "RISE", .Type = PinType::Output, .Port = true, .ShowName = true};
  PinSpec fall = rise;
  fall.Name = "FALL";
  symbol.Skipped(BlockTextsRecord({"PulseGen", "edge detector"}), BlockPositionsRecord(2))
      .Add(OuterBlockBox({10, 0}, {50, 30}))
      .Add(InnerBlockBox({12, 2}, {48, 28}))
      .AddPin({10, 10}, {12, 10}, in)
      .AddPin({50, 10}, {48, 10}, rise)
      .AddPin({50, 20}, {48, 20}, fall)
      .Add(Polyline({{16, 24}, {20, 24}, {20, 18}, {23, 18}, {23, 24}, {27, 24}}, kRed));
  return symbol;
}

}  // namespace

std::vector<DemoModel> GateModels() {
  std::vector<DemoModel> models;
  {
    testing::ModelFileBuilder model;
    model.SymbolExtrasText(0, 0, 0, "");
    models.push_back(
        {"Mux2.mod",
         ModelBytes(Mux2CurrentPage(), {"Mux2", "2-to-1 multiplexer", {}, ""}, std::move(model))});
  }
  {
    // The first builder was moved into ModelBytes, so this model starts from a fresh one.
    testing::ModelFileBuilder model;
    model.SymbolExtrasText(0, 0, 0, "");
    const ModelTexts texts{"PulseGen", "edge detector", {}, PulseGenSymbol().Description()};
    models.push_back({"PulseGen.mod", ModelBytes(PulseGenPage(), texts, std::move(model))});
  }
  return models;
}

}  // namespace kalvaro::demo
