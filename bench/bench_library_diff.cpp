// Comparing two versions of a large library: 2,000 models of about 50 KB (100 MB a library)
// of which 10 differ, each by a moved component, a changed value text and a wire split in
// two. The aim: under 2 s, under twice the time of reading both libraries, and a peak memory
// under twice the two libraries' size. The libraries are written by a child process, so
// that the peak resident memory printed at the end is the comparison's alone.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/library_diff.h"
#include "model/library_file.h"
#include "model/view_settings.h"
#include "support/model_file_builder.h"
#include "support/temp_folder.h"

namespace {

using kalvaro::LibraryEntry;
using kalvaro::testing::ModelFileBuilder;

constexpr int kModels = 2000;
constexpr int kChangedEvery = 200;  // 10 models differ
constexpr int kComponents = 620;    // about 50 KB a model with its wires

std::string ComponentLine(int i, int dx, const std::string& level) {
  const int x = 20 + (i % 40) * 80 + dx, y = 20 + (i / 40) * 60;
  return "0;102;" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(y + 40) +
         "," + std::to_string(x + 60) + ";0,0,0;2,1,U" + std::to_string(i) + ",20,15,1," + level +
         ",60,10;";
}

// A page of gates in rows, each with a wire from its output; changed moves gate 5, changes
// the value text of gate 7 and splits the wire of gate 9 in two.
std::string Model(int m, bool changed) {
  const std::string name = "model_" + std::to_string(m);
  ModelFileBuilder builder;
  builder.Part("U1", 102, {1, 2, 3}).Port("A", 11).UsedModel(name).BlockText(name);
  std::vector<std::string> wires;
  for (int i = 0; i < kComponents; ++i) {
    const int x = 80 + (i % 40) * 80, y = 40 + (i / 40) * 60;
    const std::string from = std::to_string(x) + "," + std::to_string(y);
    const std::string mid = std::to_string(x + 10) + "," + std::to_string(y);
    const std::string to = std::to_string(x + 20) + "," + std::to_string(y);
    if (changed && i == 9) {
      wires.push_back("1;1;" + from + ";" + mid + ";");
      wires.push_back("1;1;" + mid + ";" + to + ";");
    } else {
      wires.push_back("1;1;" + from + ";" + to + ";");
    }
  }
  builder.Schematic("5," + std::to_string(kComponents - 1) + "," +
                    std::to_string(wires.size() - 1) + ",0,0,0,3400,1000,0,0,0,0,0,0,0,0,1");
  for (int i = 0; i < kComponents; ++i)
    builder.Schematic(ComponentLine(i, changed && i == 5 ? 10 : 0, changed && i == 7 ? "0" : "1"));
  for (const std::string& wire : wires)
    builder.Schematic(wire);
  builder.Schematic("AND2,3,60,40,0,0,0,0,0,0,0,0,0;1,0,0,0,0;0,0,60,40;");
  return builder.Bytes();
}

void WriteLibrary(const std::string& path, bool changed) {
  std::vector<std::string> names;
  for (int m = 0; m < kModels; ++m)
    names.push_back("model_" + std::to_string(m) + ".mod");
  std::string tree = "Models\r\n";
  for (const std::string& name : names)
    tree += "\t" + name + "\r\n";
  names.push_back("ListModel.tre");
  std::sort(names.begin(), names.end());
  std::ofstream out(path, std::ios::binary);
  out << kalvaro::WriteLibraryHead(kalvaro::SettingsLines({}), names);
  for (const std::string& name : names) {
    std::string bytes = tree;
    if (name != "ListModel.tre") {
      const int m = std::stoi(name.substr(6));
      bytes = Model(m, changed && m % kChangedEvery == 0);
    }
    out << kalvaro::ChunkLength(bytes.size()) << bytes;
  }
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
