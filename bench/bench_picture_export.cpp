// Exporting every model of a 2,000-model library as pictures, on one and on two threads side
// by side. The aim: two threads at least 1.7 times as fast as one. Each model is a page of 80
// gates with their wires and value texts (3400 x 160 units, so 3400 x 160 pixels at zoom 5).
//
//   bench_picture_export [--benchmark_filter=...]
// BENCH_MODELS=N in the environment exports a library of N models instead, for a quick look.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "generated_library.h"
#include "publish/pictures/picture_export.h"
#include "support/temp_folder.h"

namespace {

using namespace kalvaro;

const int kModels = std::getenv("BENCH_MODELS") ? std::atoi(std::getenv("BENCH_MODELS")) : 2000;
constexpr int kComponents = 80;

testing::TempFolder* folder = nullptr;
const PublishSource* source = nullptr;

// Arguments: the format (0 PNG, 1 SVG), the number of threads.
void BM_ExportPictures(benchmark::State& state) {
  PictureExportOptions options;
  options.Format = state.range(0) == 0 ? PictureFormat::Png : PictureFormat::Svg;
  options.Threads = static_cast<unsigned>(state.range(1));
  options.Settings = source->Settings;
  options.Folder =
      *folder / ("out-" + std::to_string(state.range(0)) + "-" + std::to_string(state.range(1)));
  SilentProgress progress;
  std::size_t written = 0;
  for (auto _ : state) {
    const ExportResult result = ExportPictures(*source, options, progress);
    if (!result.Faults.empty()) state.SkipWithError(result.Faults.front().c_str());
    written = result.Written.size();
  }
  state.SetLabel(std::string(state.range(0) == 0 ? "png" : "svg") + ", " +
                 std::to_string(state.range(1)) + " thread(s)");
  state.counters["models_per_s"] =
      benchmark::Counter(static_cast<double>(written) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExportPictures)
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()  // all threads' time: what the drawing costs, load aside
    ->Iterations(1);

}  // namespace

// Fonts and painting need a QGuiApplication.
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  testing::TempFolder temp;
  folder = &temp;
  const std::string path = (temp / "bench.mtr").string();
  bench::WriteGeneratedLibrary(path, {kModels, kComponents, 0});
  const PublishSource library = ReadPublishSource(path);
  source = &library;
  std::printf("library: %d models, %.1f MB; %u processor cores\n", kModels,
              static_cast<double>(std::filesystem::file_size(path)) / 1e6,
              std::thread::hardware_concurrency());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
