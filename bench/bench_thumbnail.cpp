// The thumbnail a file manager asks for: kalvaro-cli thumbnail run as the desktop runs it, a
// process of its own for each picture, on the demo library and on a library whose one model is
// a page of 10,000 gates. The aim: under 200 ms for the demo library.
//
//   bench_thumbnail [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "big_library.h"
#include "support/page_lines.h"
#include "support/temp_folder.h"

namespace {

kalvaro::testing::TempFolder* folder = nullptr;
std::string bigLibrary;

void Run(benchmark::State& state, const std::string& input, int size) {
  const std::string out = (*folder / "thumbnail.png").string();
  const std::string command = std::string(KALVARO_CLI) + " thumbnail -s " + std::to_string(size) +
                              " '" + input + "' '" + out + "'";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("kalvaro-cli thumbnail failed");
}

void BM_ThumbnailDemo(benchmark::State& state) {
  Run(state, KALVARO_DEMO_LIBRARY, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ThumbnailDemo)->Arg(128)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_ThumbnailBigPage(benchmark::State& state) {
  Run(state, bigLibrary, 256);
}
BENCHMARK(BM_ThumbnailBigPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kalvaro::testing::TempFolder scratch;
  folder = &scratch;
  bigLibrary = (scratch / "big.mtr").string();
  kalvaro::bench::BigLibraryShape shape;
  shape.Models = 1;
  shape.Components = 10000;
  shape.Symbol = kalvaro::testing::GateSymbol(1);
  kalvaro::bench::WriteBigLibrary(bigLibrary, shape);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
