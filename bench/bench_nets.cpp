#include <benchmark/benchmark.h>

#include "big_page.h"

#include <QGuiApplication>

#include "drawing/page_reader.h"
#include "drawing/text_measure.h"
#include "model/nets/page_nets.h"

namespace {

// The nets of the big page (10,000 gates, each with a wire from its output), laid out once
// at zoom 10 as the window shows it; the window finds them again after each edit.
void BM_FindNetsOfTheBigPage(benchmark::State& state) {
  const kalvaro::Page page = kalvaro::ParsePage(kalvaro::bench::BigPageLines(), "big.mod", 10,
                                                kalvaro::MakeTextMeasure(96));
  std::size_t nets = 0;
  for (auto _ : state) {
    const kalvaro::PageNets found =
        kalvaro::FindNets(page.Data.Components, page.Data.Wires, page.Zoom);
    nets = found.Nets.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["components"] = static_cast<double>(page.Data.Components.size());
  state.counters["nets"] = static_cast<double>(nets);
}
BENCHMARK(BM_FindNetsOfTheBigPage)->Unit(benchmark::kMillisecond);

}  // namespace

// Text measurement for the layout needs a QGuiApplication.
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
