// Counters: a four-bit ripple counter of four D flip-flops placed as sub-blocks, each toggling
// through its barred output, their outputs gathered on a bus. Its ports Q0 to Q3 make one
// range pin Q=[0..3] in the block symbol the viewer builds from them.

#include "demo_models.h"
#include "page.h"
#include "parts.h"
#include "support/model_file_builder.h"

namespace kalvaro::demo {
namespace {

Page Counter4CurrentPage() {
  Page page(680, 170, kDarkGreen, "1");
  const PlacedSpec clk = page.Place(parts::InPort(), kind::kInPort, {20, 100}, {{"CLK", 0, 0}});
  const SymbolSpec& buffer = parts::Buffer();
  const PlacedSpec buf = page.Place(buffer, kind::kBuffer, {60, 95}, GateTexts(buffer, "U1", "1"));
  page.Wire({clk.Pin("P"), buf.Pin("A")});

  Pt clock = buf.Pin("Y");
  for (int k = 0; k < 4; ++k) {
    const int x = 140 + 120 * k;
    const std::string bit = std::to_string(k);
    const PlacedSpec ff = page.Place(DffSymbol(), kind::kSubModel, {x, 80},
                                     {{"FF" + bit, 15, 40}, {k < 3 ? "1" : "0", 55, -5}});
    page.Wire({clock, ff.Pin("CLK")});
    // The barred output feeds the flip-flop's own D, and clocks the next stage.
    page.Wire({ff.Pin("/Q"), {x + 65, 105}, {x + 65, 135}, {x - 5, 135}, {x - 5, 90}, ff.Pin("D")});
    clock = {x + 65, 105};
    if (k < 3) {
      page.Place(parts::Junction3(), kind::kJunction, {x + 55, 95});
    }
    const PlacedSpec entry = page.Place(parts::BusEntry(), kind::kBusEntry, {x + 50, 40});
    page.Wire({ff.Pin("Q"), {x + 60, 90}, entry.Pin("BIT")});
  }
  const PlacedSpec q =
      page.Place(parts::OutBusPort(), kind::kOutPort, {600, 35}, {{"Q=[0..3]", 15, 0}});
  page.Wire({{190, 40}, q.Pin("P")}, true);
  page.Place(parts::Note(), kind::kNote, {140, 10}, NoteTexts("4-bit ripple counter", 0, 100, 0));
  return page;
}

}  // namespace

const SymbolSpec& Counter4Symbol() {
  static const SymbolSpec symbol = [] {
    SymbolSpec counter("Counter4", 70, 35);
    counter.Skipped(BlockTextsRecord({"Counter4", "4-bit ripple counter"}), BlockPositionsRecord(2))
        .Add(OuterBlockBox({10, 0}, {60, 30}))
        .Add(InnerBlockBox({12, 2}, {58, 28}))
        .AddPin(
            {10, 20}, {12, 20},
            {.Name = "CLK", .Type = PinType::Input, .Port = true, .Clock = true, .ShowName = true})
        .AddPin({70, 10}, {60, 10},
                {.Name = "Q=[0..3]",
                 .Type = PinType::OutputBus,
                 .ShowName = true,
                 .First = 0,
                 .Last = 3},
                "Q")
        .Add(Text({38, 18}, "CTR4", 3, kNavy));
    return counter;
  }();
  return symbol;
}

std::vector<DemoModel> CounterModels() {
  testing::ModelFileBuilder model;
  model.SymbolExtrasText(0, 0, 0, "");
  const ModelTexts texts{
      "Counter4", "4-bit ripple counter", {"DFF"}, Counter4Symbol().Description()};
  return {{"Counter4.mod", ModelBytes(Counter4CurrentPage(), texts, std::move(model))}};
}

}  // namespace kalvaro::demo
