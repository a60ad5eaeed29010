/*
 * Measures how fast a symbol's text description becomes elements. One synthetic description is
 * generated up front, then each iteration splits it into records and parses those into the same
 * description object. No application object is created, so this runs without Qt.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "model/symbols/symbol_description.h"

namespace {

// A large symbol of the kinds real libraries hold, with coordinates that vary like drawn ones.
std::string LargeDescription(int elements) {
  std::string text = "Big," + std::to_string(elements) + ",400,300,15,20,45,5,115,200,0,0,0;";
  // Each element below adds its own leading semicolon, so this record ends without one and the
  // text has no empty record at its end.
  text += "601,1,0,0,0,0;0,0,400,300";
  for (int i = 0; i < elements; ++i) {
    // The remainders keep positions within the 400 by 300 body while they vary: i = 400 gives x 3,
    // y 163, x2 15 and y2 172.
    const std::string x = std::to_string(i % 397);
    const std::string y = std::to_string((i * 7) % 293);
    const std::string x2 = std::to_string(i % 397 + 12);
    const std::string y2 = std::to_string((i * 7) % 293 + 9);
    std::string attributes;
    std::string coordinates;
    // The eight kinds take turns, so 10000 elements hold 1250 of each.
    switch (i % 8) {
      case 0:
        attributes = "1,16777215,0,0,0";
        coordinates = x + "," + y + "," + x2 + "," + y2;
        break;
      case 1:
        attributes = "2,255,0,1,0";
        coordinates = x + "," + y + "," + x2 + "," + y2;
        break;
      case 2:
        attributes = "4,0,128,0,0";
        coordinates = x + "," + y + "," + x2 + "," + y2 + "," + x2 + "," + y + "," + x + "," + y2;
        break;
      case 3:
        attributes = "6,0,0,0,0,3";
        coordinates = x + "," + y + "," + x2 + "," + y + "," + x2 + "," + y2 + "," + x + "," + y2;
        break;
      case 4:
        attributes = "3,65280,0,0,0,2";
        coordinates = x + "," + y + "," + x2 + "," + y + "," + x + "," + y2;
        break;
      case 5:
        attributes =
            "7,D" + std::to_string(i % 32) + "," + std::to_string(i % 99) + ",0,1,0,0,1,1,0";
        coordinates = x + "," + y + "," + x2 + "," + y;
        break;
      case 6:
        attributes = "9,Q" + std::to_string(i % 16) + ",Arial,8,400,0,0,0,0";
        coordinates = x + "," + y + "," + x2 + "," + y;
        break;
      default:
        attributes = "5,0,0,8,0,Arial,Counter " + std::to_string(i) + ",0,0,0";
        coordinates = x + "," + y + "," + x2 + "," + y2;
        break;
    }
    text += ";" + attributes + ";" + coordinates;
  }
  return text;
}

void BM_ParseDescription(benchmark::State& state) {
  const std::string text = LargeDescription(10000);
  kalvaro::SymbolDescription description;
  for (auto _ : state) {
    // The records must be filled first, as ParseDescription is given no text of its own.
    description.FillRecordList(text);
    description.ParseDescription(10);
    benchmark::DoNotOptimize(description.Elements.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
  // Counted from the last pass, so a figure other than the 10000 requested shows that the
  // generated text and the parser disagree.
  state.counters["elements"] = static_cast<double>(description.Elements.size());
}
BENCHMARK(BM_ParseDescription)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
