// Unpacking a library of many names into an empty folder and into a folder that already
// holds every one of them: each file present is looked up once among the packed names, so
// the second unpack should cost about what the first does, not the square of the names.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "model/formats/library_file.h"
#include "model/formats/view_settings.h"
#include "support/model_file_builder.h"
#include "support/temp_folder.h"

namespace {

using kalvaro::testing::TempFile;
using kalvaro::testing::TempFolder;

constexpr int kNames = 80000;

const TempFile& LibraryFile() {
  static const TempFile file = [] {
    std::vector<kalvaro::LibraryEntry> files;
    files.reserve(kNames);
    for (int i = 0; i < kNames; ++i)
      files.push_back({"Model_" + std::to_string(i) + ".mod", "m"});
    TempFile made(".mtr");
    std::ofstream(made.Path(), std::ios::binary)
        << kalvaro::WriteLibraryBytes(kalvaro::SettingsLines({}), files);
    return made;
  }();
  return file;
}

void Unpack(const std::filesystem::path& folder, benchmark::State& state) {
  std::ostringstream out;
  std::ostringstream err;
  const int code =
      kalvaro::cli::RunCli({"library", "unpack", LibraryFile().Name(), folder.string()}, out, err);
  if (code != 0) state.SkipWithError(err.str().c_str());
}

void BM_UnpackIntoEmptyFolder(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      const TempFolder folder;
      state.ResumeTiming();
      Unpack(folder.Path(), state);
      state.PauseTiming();
    }  // the removal of the files is not measured
    state.ResumeTiming();
  }
  state.counters["names"] = kNames;
}
BENCHMARK(BM_UnpackIntoEmptyFolder)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_UnpackIntoFilledFolder(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      const TempFolder folder;
      Unpack(folder.Path(), state);
      state.ResumeTiming();
      Unpack(folder.Path(), state);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["names"] = kNames;
}
BENCHMARK(BM_UnpackIntoFilledFolder)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
