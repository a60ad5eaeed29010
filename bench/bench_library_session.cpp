// Opening, refreshing and saving a large library against copying its bytes: the library
// session should cost about what moving the same bytes through the file system costs.
// Each file is written once on open, each reachable model loaded once by Refresh, and a save
// reads each file once and writes the library once.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/library_session.h"
#include "library/user_prompts.h"
#include "model/files/atomic_file_writer.h"
#include "model/files/file_bytes.h"
#include "model/files/file_names.h"
#include "model/formats/library_file.h"
#include "model/formats/tree_file.h"
#include "model/formats/view_settings.h"
#include "support/model_file_builder.h"

namespace {

using namespace kalvaro;
using kalvaro::testing::ModelFileBuilder;

constexpr int kModels = 2000;
constexpr int kUsesPerModel = 3;
constexpr int kGroups = 20;
constexpr std::size_t kSchematicBytes = 50 * 1024;

std::string ModelName(int i) {
  return "model_" + std::to_string(i);
}

// About 50 kB each: a few ports, the models it uses, and a schematic text of that size.
std::string ModelBytes(int i) {
  ModelFileBuilder builder;
  builder.UsedModel(ModelName(i));
  for (int k = 1; k <= kUsesPerModel; ++k)
    builder.UsedModel(ModelName((i + k) % kModels));
  builder.Port("A", 11).Port("Y", 12);
  builder.Schematic("5,0,0,0,1");
  std::string line = "0,U" + std::to_string(i) + ",100,200,0,0,0,1,2,3,4,5,6,7,8,9";
  std::string text;
  while (text.size() < kSchematicBytes)
    text += line + "\r\n";
  return builder.Schematic(text).Bytes();
}

// Half the models are filed in the tree; the other half are reached through used models.
struct BenchLibrary {
  QTemporaryDir dir;
  std::string path;
  std::size_t size = 0;

  BenchLibrary() {
    std::vector<LibraryEntry> files;
    for (int i = 0; i < kModels; ++i) {
      files.push_back({ModelName(i) + ".mod", ModelBytes(i)});
    }
    std::vector<TreeLine> filed;
    for (int g = 0; g < kGroups; ++g) {
      filed.push_back({0, "Group " + std::to_string(g)});
      for (int i = g * 2; i < kModels; i += 2 * kGroups)
        filed.push_back({1, ModelName(i) + ".mod"});
    }
    files.push_back({kTreeFileName, WriteTreeText(filed)});
    std::sort(files.begin(), files.end(), [](const LibraryEntry& a, const LibraryEntry& b) {
      return FileNameLess(a.Name, b.Name);
    });
    const std::string bytes = WriteLibraryBytes(SettingsLines(ViewSettings{}), files);
    size = bytes.size();
    path = dir.path().toStdString() + "/bench.mtr";
    WriteFileAtomically(path, bytes);
  }
};

const BenchLibrary& Library() {
  static const BenchLibrary library;
  return library;
}

std::string Target(const char* name) {
  return Library().dir.path().toStdString() + "/" + name;
}

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(Library().size));
  state.counters["library_MB"] = static_cast<double>(Library().size) / 1e6;
}

// The reference: read the library whole and write it to another file.
void BM_CopyBytes(benchmark::State& state) {
  const std::string target = Target("copy.mtr");
  for (auto _ : state) {
    WriteFileAtomically(target, ReadWholeFile(Library().path));
  }
  SetBytes(state);
}
BENCHMARK(BM_CopyBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyWithCp(benchmark::State& state) {
  const std::string command = "cp '" + Library().path + "' '" + Target("cp.mtr") + "'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
  }
  SetBytes(state);
}
BENCHMARK(BM_CopyWithCp)->Unit(benchmark::kMillisecond)->UseRealTime();

// Save waits for its bytes to reach the disk before it replaces the library, so that a power
// cut cannot leave a library half written: cp with the same wait is the fair reference.
void BM_CopyWithCpAndSync(benchmark::State& state) {
  const std::string target = Target("cp-synced.mtr");
  const std::string command =
      "cp '" + Library().path + "' '" + target + "' && sync '" + target + "'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("cp or sync failed");
  }
  SetBytes(state);
}
BENCHMARK(BM_CopyWithCpAndSync)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenLibrary(benchmark::State& state) {
  ScriptedUserPrompts prompts;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<LibrarySession>(prompts);
    state.ResumeTiming();
    if (!session->OpenLibrary(Library().path)) state.SkipWithError("open failed");
    state.PauseTiming();
    session.reset();  // removing the working folder is the close's cost, not the open's
    state.ResumeTiming();
  }
  SetBytes(state);
}
BENCHMARK(BM_OpenLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Refresh(benchmark::State& state) {
  ScriptedUserPrompts prompts;
  LibrarySession session(prompts);
  session.OpenLibrary(Library().path);
  for (auto _ : state) {
    if (!session.Refresh()) state.SkipWithError("refresh failed");
  }
  state.counters["reached"] = static_cast<double>(session.UsedFiles().size());
  SetBytes(state);
}
BENCHMARK(BM_Refresh)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteLibrary(benchmark::State& state) {
  ScriptedUserPrompts prompts;
  LibrarySession session(prompts);
  session.OpenLibrary(Library().path);
  const std::string target = Target("written.mtr");
  for (auto _ : state)
    session.WriteLibrary(target);
  SetBytes(state);
}
BENCHMARK(BM_WriteLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

// Save as the menu runs it: Refresh first, then the write in place.
void BM_Save(benchmark::State& state) {
  ScriptedUserPrompts prompts;
  LibrarySession session(prompts);
  const std::string target = Target("saved.mtr");
  std::filesystem::copy_file(Library().path, target,
                             std::filesystem::copy_options::overwrite_existing);
  session.OpenLibrary(target);
  for (auto _ : state) {
    if (session.Save() != SaveOutcome::Saved) state.SkipWithError("save failed");
  }
  SetBytes(state);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();

// The library check reads every model in full: what an open that offers the check adds, and
// what "Check Library" costs.
void BM_Check(benchmark::State& state) {
  ScriptedUserPrompts prompts;
  LibrarySession session(prompts);
  session.OpenLibrary(Library().path);
  int findings = 0;
  for (auto _ : state)
    findings = static_cast<int>(session.Check().Findings.size());
  state.counters["findings"] = findings;
  SetBytes(state);
}
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
