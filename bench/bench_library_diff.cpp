// Comparing two versions of a large library: 2,000 models of about 50 KB (100 MB a library)
// of which 10 differ, each by a moved component, a changed value text and a wire split in
// two. The aim: under 2 s, under twice the time of reading both libraries, and a peak memory
// under twice the two libraries' size. The libraries are written by a child process, so
// that the peak resident memory printed at the end is the comparison's alone.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "generated_library.h"
#include "model/compare/library_diff.h"
#include "model/formats/library_file.h"
#include "support/temp_folder.h"

namespace {

constexpr int kChangedEvery = 200;  // 10 models differ

void WriteLibrary(const std::string& path, bool changed) {
  kalvaro::bench::WriteGeneratedLibrary(path, {2000, 620, changed ? kChangedEvery : 0});
}

kalvaro::testing::TempFolder* folder = nullptr;

std::string OldPath() {
  return (*folder / "old.mtr").string();
}
std::string NewPath() {
  return (*folder / "new.mtr").string();
}

void BM_ReadBothLibraries(benchmark::State& state) {
  for (auto _ : state) {
    const kalvaro::LibraryImage a = kalvaro::ReadLibraryFile(OldPath());
    const kalvaro::LibraryImage b = kalvaro::ReadLibraryFile(NewPath());
    benchmark::DoNotOptimize(a.Files.data());
    benchmark::DoNotOptimize(b.Files.data());
  }
}
BENCHMARK(BM_ReadBothLibraries)->Unit(benchmark::kMillisecond);

// What "library diff" does: read both, compare.
void BM_DiffLibraries(benchmark::State& state) {
  std::size_t differences = 0;
  for (auto _ : state) {
    const kalvaro::LibraryDiff diff = kalvaro::DiffLibraries(
        kalvaro::ReadLibraryFile(OldPath()), kalvaro::ReadLibraryFile(NewPath()), "old", "new");
    differences = diff.Differences.size();
    for (const auto& [file, inside] : diff.ModelDifferences)
      differences += inside.size();
  }
  state.counters["differences"] = static_cast<double>(differences);
}
BENCHMARK(BM_DiffLibraries)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  kalvaro::testing::TempFolder temp;
  folder = &temp;
  const pid_t child = fork();
  if (child == 0) {
    WriteLibrary(OldPath(), false);
    WriteLibrary(NewPath(), true);
    _exit(0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || status != 0) {
    std::fprintf(stderr, "bench_library_diff: cannot write the libraries\n");
    return 1;
  }
  std::printf("libraries: %.1f MB and %.1f MB\n",
              static_cast<double>(std::filesystem::file_size(OldPath())) / 1e6,
              static_cast<double>(std::filesystem::file_size(NewPath())) / 1e6);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak resident memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
