// Top: a demo board. A gated clock drives the counter; the counter's bus goes to a hex
// display, out of the board and through a selector; bit 0 meets two DIP switches in the full
// adder. Panel parts show their state from their texts, net labels join wires by name in
// four directions, and a title block closes the sheet.

#include "demo_models.h"
#include "page.h"
#include "parts.h"
#include "support/model_file_builder.h"

namespace kalvaro::demo {
namespace {

constexpr OrientSpec kLeft{.MirrorX = true};
constexpr OrientSpec kDown{.Swap = true};
constexpr OrientSpec kUp{.MirrorX = true, .Swap = true};

void JunctionAt(Page& page, Pt centre) {
  page.Place(parts::Junction3(), kind::kJunction, {centre.X - 10, centre.Y - 10});
}

PlacedSpec Label(Page& page, const std::string& net, Pt at, OrientSpec orient = {}) {
  return page.Place(parts::NetLabel(), kind::kNetLabel, at, {{net, 0, 0, false}}, orient);
}

const SymbolSpec& TitleBlock() {
  static const SymbolSpec symbol = [] {
    SymbolSpec title("TITLE", 220, 70);
    title.Add(Rectangle({0, 0}, {220, 70}, {kWhite, kBlack, FillPattern::Solid, Wire::InsideFrame}))
        .Add(Rectangle({0, 0}, {50, 70}, {Rgb(200, 210, 255), kNavy, FillPattern::DiagonalCross}))
        .Add(Polygon({{10, 60}, {25, 10}, {40, 60}}, {Rgb(255, 200, 0), kBlack}))
        .Add(Polyline({{50, 25}, {220, 25}}, kGrey))
        .Add(Polyline({{50, 45}, {220, 45}}, kGrey))
        .Add(Polyline({{150, 45}, {150, 70}}, kGrey))
        .Add(Rectangle({55, 50}, {145, 65}, {Rgb(220, 255, 220), kGrey, FillPattern::Vertical}))
        .Add(Rectangle({155, 50}, {215, 65}, {kSilver, kGrey, FillPattern::Horizontal}))
        .Add(Text({55, 8}, "KALVARO DEMO BOARD", 4, kNavy))
        .Add(Text({55, 30}, "Counter + adder + panel", 2, kBlack))
        .Add(Text({60, 54}, "Sheet 1 of 1", 2, kBlack))
        .Add(Text({165, 54}, "Rev A", 2, kRed));
    return title;
  }();
  return symbol;
}

void Sections(Page& page) {
  page.Place(parts::Frame(260, 120, Wire::Dash), kind::kDrawing, {20, 30});
  page.Place(parts::Frame(490, 120, Wire::Dot), kind::kDrawing, {290, 30});
  page.Place(parts::Frame(400, 185, Wire::DashDot), kind::kDrawing, {20, 160});
  page.Place(parts::Frame(350, 185, Wire::DashDotDot), kind::kDrawing, {430, 160});
  page.Place(parts::Note(), kind::kNote, {25, 35}, NoteTexts("Clock", 0, 0, 128));
  page.Place(parts::Note(), kind::kNote, {295, 35}, NoteTexts("Counter", 0, 100, 0));
  page.Place(parts::Note(), kind::kNote, {25, 165}, NoteTexts("Adder", 128, 0, 0));
  page.Place(parts::Note(), kind::kNote, {435, 165}, NoteTexts("Panel", 90, 0, 120));
}

// CLK through a buffer, gated by the RUN switch, out as the net CLKG.
void ClockSection(Page& page) {
  const SymbolSpec& buffer = parts::Buffer();
  const SymbolSpec& and2 = parts::And2();
  const PlacedSpec clk = page.Place(parts::InPort(), kind::kInPort, {30, 75}, {{"CLK", 0, 0}});
  const PlacedSpec buf = page.Place(buffer, kind::kBuffer, {80, 70}, GateTexts(buffer, "U1", "1"));
  const PlacedSpec run = page.Place(parts::ToggleSwitch(), kind::kToggleSwitch, {80, 105},
                                    {{"1", 0, 0, false}, {"RUN", 0, -10}, {"1", 45, 0}});
  const PlacedSpec gate = page.Place(and2, kind::kAnd, {160, 70}, GateTexts(and2, "U2", "1"));
  page.Wire({clk.Pin("P"), buf.Pin("A")});
  page.Wire({buf.Pin("Y"), gate.Pin("A")});
  page.Wire({run.Pin("Y"), {145, 115}, {145, 100}, gate.Pin("B")});
  page.Wire({gate.Pin("Y"), {235, 90}});
  Label(page, "CLKG", {235, 85});
}

// The counter's bus: to the display, out of the board, and one wire per bit to the selector.
void CounterSection(Page& page) {
  Label(page, "CLKG", {300, 75}, kLeft);
  const PlacedSpec counter = page.Place(Counter4Symbol(), kind::kSubModelAlt, {330, 60},
                                        {{"CNT1", 15, 40}, {"7", 60, -10}});
  page.Wire({{330, 80}, counter.Pin("CLK")});
  const PlacedSpec display = page.Place(parts::HexDisplay(), kind::kHexDisplay, {560, 55},
                                        {{"7", 0, 0, false}, {"DISP1", 5, 35}, {"7", 40, 0}});
  page.Wire({counter.Pin("Q"), {420, 70}, display.Pin("D")}, true);
  const PlacedSpec out =
      page.Place(parts::OutBusPort(), kind::kOutPort, {610, 40}, {{"CNT=[0..3]", 15, 0}});
  page.Wire({{420, 70}, {420, 45}, out.Pin("P")}, true);
  JunctionAt(page, {420, 70});

  const PlacedSpec selector = page.Place(parts::Selector4(), kind::kSelector, {560, 200},
                                         {{"2", 0, 0, false}, {"SEL1", 5, -10}, {"1", 40, 5}});
  // Bit k leaves the bus at x = 440 + 20k; the highest bit takes the top contact.
  for (int k = 0; k < 4; ++k) {
    const PlacedSpec entry = page.Place(parts::BusEntry(), kind::kBusEntry, {440 + 20 * k, 70});
    const Pt bit = entry.Pin("BIT");
    const Pt contact = selector.Pin("I" + std::to_string(3 - k));
    if (k == 0) {
      page.Wire({bit, {bit.X, 120}, {bit.X, contact.Y}, contact});
      page.Wire({{bit.X, 120}, {420, 120}});
      JunctionAt(page, {bit.X, 120});
      Label(page, "Q0", {390, 115}, kLeft);
    } else {
      page.Wire({bit, {bit.X, contact.Y}, contact});
    }
  }
}

// Q0 plus two DIP switches; the sum to a probe and out, the carry out by name.
void AdderSection(Page& page) {
  const PlacedSpec adder = page.Place(FullAdderSymbol(), kind::kSubModel, {230, 190},
                                      {{"FA1", 15, 40}, {"S=0 CO=1", 50, -10}});
  Label(page, "Q0", {185, 195}, kLeft);
  page.Wire({{215, 200}, adder.Pin("A")});
  const PlacedSpec dip = page.Place(parts::DipSwitch3(), kind::kDipSwitch, {60, 180},
                                    {{"DIP1", 0, -10}, {"101", 0, 0, false}, {"5", 45, 0}});
  page.Wire({dip.Pin("A"), {70, 260}, {220, 260}, {220, 220}, adder.Pin("CI")});
  page.Wire({dip.Pin("B"), {80, 250}, {210, 250}, {210, 210}, adder.Pin("B")});
  const PlacedSpec aux =
      page.Place(parts::BidirPort(), kind::kBidirPort, {120, 230}, {{"AUX", 12, 0}});
  page.Wire({dip.Pin("C"), {90, 235}, aux.Pin("P")});

  const PlacedSpec probe = page.Place(parts::Probe(), kind::kProbe, {330, 190},
                                      {{"0", 0, 0, false}, {"PRB1", 15, -10}, {"0", 52, 5}});
  const PlacedSpec sum = page.Place(parts::OutPort(), kind::kOutPort, {330, 255}, {{"S", 10, 0}});
  page.Wire({adder.Pin("S"), {300, 200}, probe.Pin("IN")});
  page.Wire({{300, 200}, {300, 260}, sum.Pin("P")});
  JunctionAt(page, {300, 200});
  page.Wire({adder.Pin("CO"), {290, 220}, {290, 240}});
  Label(page, "CO", {285, 240}, kDown);
}

// The selected bit, named SELQ, to a test point and, through a buffer turned downwards, out as SEL;
// the hex switch drives the DATA bus; the carry arrives by name.
void PanelSection(Page& page) {
  const SymbolSpec& buffer = parts::Buffer();
  page.Wire({{600, 220}, {640, 220}, {640, 230}});
  page.Wire({{640, 220}, {665, 220}});
  page.Wire({{640, 220}, {640, 210}});
  // Four wires meet here: the viewer draws this junction as a plain dot.
  page.Place(parts::Junction4(), kind::kJunction, {630, 210});
  Label(page, "SELQ", {635, 180}, kUp);
  page.Place(parts::TestPoint(), kind::kDataPort, {660, 200}, {{"TP1", 15, 0}});
  const PlacedSpec buf =
      page.Place(buffer, kind::kBuffer, {630, 230}, {{"U3", 25, 15}, {"1", 20, 40}}, kDown);
  const PlacedSpec sel = page.Place(parts::OutPort(), kind::kOutPort, {650, 295}, {{"SEL", 10, 0}});
  page.Wire({buf.Pin("Y"), {640, 300}, sel.Pin("P")});

  Label(page, "CO", {740, 250}, kUp);
  const PlacedSpec co =
      page.Place(parts::OutPort(), kind::kOutPort, {740, 300}, {{"CO", 12, 10}}, kDown);
  page.Wire({{745, 280}, co.Pin("P")});

  const PlacedSpec hex = page.Place(parts::HexSwitch(), kind::kHexSwitch, {440, 250},
                                    {{"5", 0, 0, false}, {"SW2", 65, 10}, {"5", 65, 20}});
  const PlacedSpec data =
      page.Place(parts::BidirBusPort(), kind::kBidirPort, {500, 330}, {{"DATA=[0..3]", 15, 0}});
  page.Wire({hex.Pin("D"), {470, 335}, data.Pin("P")}, true);
}

Page TopPage() {
  Page page(800, 450, kNavy, "1");
  Sections(page);
  ClockSection(page);
  CounterSection(page);
  AdderSection(page);
  PanelSection(page);
  page.Place(TitleBlock(), kind::kDrawing, {560, 360});
  return page;
}

}  // namespace

std::vector<DemoModel> TopModels() {
  testing::ModelFileBuilder model;
  model.SymbolExtrasText(0, 0, 0, "");
  const ModelTexts texts{"Top", "demo board", {"Counter4", "FullAdder"}, ""};
  return {{"Top.mod", ModelBytes(TopPage(), texts, std::move(model))}};
}

}  // namespace kalvaro::demo
