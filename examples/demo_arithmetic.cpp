// Arithmetic: a one-bit full adder of two XOR, two AND and one OR gate. It has a saved
// symbol and symbol extras text without records, so the method chosen in the viewer decides
// between the saved symbol and one built from its ports with the sum sign added on top.

#include "demo_models.h"
#include "page.h"
#include "parts.h"
#include "support/model_file_builder.h"

namespace kalvaro::demo {
namespace {

PinSpec BlockPin(const std::string& name, PinType type) {
  return {.Name = name, .Type = type, .Port = true, .ShowName = true};
}

// The sum sign, drawn from (x, y) in a 10 x 8 box.
std::string SumSign(int x, int y, std::int32_t colour) {
  return Polyline({{x + 8, y}, {x, y}, {x + 4, y + 4}, {x, y + 8}, {x + 8, y + 8}}, colour);
}

Page FullAdderPage() {
  Page page(540, 300, kNavy, "1");
  const SymbolSpec& xor2 = parts::Xor2();
  const SymbolSpec& and2 = parts::And2();
  const SymbolSpec& or2 = parts::Or2();
  const PlacedSpec x1 = page.Place(xor2, kind::kXor, {150, 40}, GateTexts(xor2, "U1", "0"));
  const PlacedSpec x2 = page.Place(xor2, kind::kXor, {280, 50}, GateTexts(xor2, "U2", "0"));
  const PlacedSpec a2 = page.Place(and2, kind::kAnd, {280, 130}, GateTexts(and2, "U3", "0"));
  const PlacedSpec a1 = page.Place(and2, kind::kAnd, {150, 190}, GateTexts(and2, "U4", "1"));
  const PlacedSpec o1 = page.Place(or2, kind::kOr, {400, 160}, GateTexts(or2, "U5", "1"));

  const PlacedSpec a = page.Place(parts::InPort(), kind::kInPort, {40, 45}, {{"A", 0, 0}});
  const PlacedSpec b = page.Place(parts::InPort(), kind::kInPort, {40, 65}, {{"B", 0, 0}});
  const PlacedSpec ci = page.Place(parts::InPort(), kind::kInPort, {40, 245}, {{"CI", 0, 0}});
  const PlacedSpec s = page.Place(parts::OutPort(), kind::kOutPort, {480, 65}, {{"S", 10, 0}});
  const PlacedSpec co = page.Place(parts::OutPort(), kind::kOutPort, {480, 175}, {{"CO", 10, 0}});

  page.Wire({a.Pin("P"), {100, 50}, x1.Pin("A")});
  page.Wire({{100, 50}, {100, 200}, a1.Pin("A")});
  page.Wire({b.Pin("P"), {110, 70}, x1.Pin("B")});
  page.Wire({{110, 70}, {110, 220}, a1.Pin("B")});
  page.Wire({x1.Pin("Y"), {230, 60}, x2.Pin("A")});
  page.Wire({{230, 60}, {230, 140}, a2.Pin("A")});
  page.Wire({ci.Pin("P"), {250, 250}, {250, 160}, {250, 80}, x2.Pin("B")});
  page.Wire({{250, 160}, a2.Pin("B")});
  page.Wire({x2.Pin("Y"), s.Pin("P")});
  page.Wire(RouteVia(a2.Pin("Y"), 370, o1.Pin("A")));
  page.Wire(RouteVia(a1.Pin("Y"), 380, o1.Pin("B")));
  page.Wire({o1.Pin("Y"), co.Pin("P")});
  for (Pt centre : {Pt{100, 50}, Pt{110, 70}, Pt{230, 60}, Pt{250, 160}})
    page.Place(parts::Junction3(), kind::kJunction, {centre.X - 10, centre.Y - 10});
  page.Place(parts::Note(), kind::kNote, {150, 10}, NoteTexts("S = A xor B xor CI", 255, 255, 200));
  return page;
}

}  // namespace

const SymbolSpec& FullAdderSymbol() {
  static const SymbolSpec symbol = [] {
    SymbolSpec adder("FullAdder", 60, 40);
    adder.Skipped(BlockTextsRecord({"FullAdder", "1-bit full adder"}), BlockPositionsRecord(2))
        .Add(OuterBlockBox({10, 0}, {50, 35}))
        .Add(InnerBlockBox({12, 2}, {48, 33}))
        .AddPin({10, 10}, {12, 10}, BlockPin("A", PinType::Input))
        .AddPin({10, 20}, {12, 20}, BlockPin("B", PinType::Input))
        .AddPin({10, 30}, {12, 30}, BlockPin("CI", PinType::Input))
        .AddPin({50, 10}, {48, 10}, BlockPin("S", PinType::Output))
        .AddPin({50, 30}, {48, 30}, BlockPin("CO", PinType::Output))
        .Add(SumSign(26, 14, kNavy));
    return adder;
  }();
  return symbol;
}

std::vector<DemoModel> ArithmeticModels() {
  testing::ModelFileBuilder model;
  // Ten units above the generated block for the sum sign and its caption.
  model.SymbolExtrasText(2, 0, 10, SumSign(21, 1, kNavy) + Text({32, 2}, "FA", 2, kNavy));
  const ModelTexts texts{"FullAdder", "1-bit full adder", {}, FullAdderSymbol().Description()};
  return {{"FullAdder.mod", ModelBytes(FullAdderPage(), texts, std::move(model))}};
}

}  // namespace kalvaro::demo
