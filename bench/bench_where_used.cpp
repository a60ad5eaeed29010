// Reading the where-used index of a large library from its working folder, and following the
// chains of users of its most used model. The index is read once each time the folder's
// files changed and the dock is asked for again, so one read should stay well under the
// time a user notices (200 ms for 2,000 models).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "library/where_used_index.h"
#include "library/working_folder.h"
#include "model/formats/where_used.h"
#include "support/model_file_builder.h"

namespace {

using namespace kalvaro;
using kalvaro::testing::ModelFileBuilder;

constexpr int kModels = 2000;
constexpr int kUsesPerModel = 3;
constexpr std::size_t kSchematicBytes = 50 * 1024;

std::string ModelName(int i) {
  return "model_" + std::to_string(i);
}

// About 50 kB each, like a model with a full page. Model i uses three models of higher
// numbers, so the library is layered as real ones are: model 0 is used by nobody and the
// last ones by many.
std::string ModelBytes(int i) {
  ModelFileBuilder builder;
  builder.UsedModel(ModelName(i));
  for (int k = 1; k <= kUsesPerModel && i + k * 7 < kModels; ++k)
    builder.UsedModel(ModelName(i + k * 7));
  builder.Port("A", 11).Port("Y", 12);
  builder.Schematic("5,0,0,0,1");
  const std::string line = "0,U" + std::to_string(i) + ",100,200,0,0,0,1,2,3,4,5,6,7,8,9";
  std::string text;
  while (text.size() < kSchematicBytes)
    text += line + "\r\n";
  return builder.Schematic(text).Bytes();
}

struct BenchFolder {
  QTemporaryDir dir;
  std::unique_ptr<WorkingFolder> folder;

  BenchFolder() : folder(std::make_unique<WorkingFolder>(dir.path().toStdString())) {
    FileNameIndex listing = folder->List();
    for (int i = 0; i < kModels; ++i)
      folder->WriteFile(ModelName(i) + ".mod", ModelBytes(i), listing);
  }
};

BenchFolder& Folder() {
  static BenchFolder folder;
  return folder;
}

void BM_ReadWhereUsedIndex(benchmark::State& state) {
  const WorkingFolder& folder = *Folder().folder;
  for (auto _ : state) {
    WhereUsedIndex index(folder);
    benchmark::DoNotOptimize(index.Current().Users(ModelName(kModels - 1)).size());
  }
  state.counters["models"] = kModels;
}
BENCHMARK(BM_ReadWhereUsedIndex)->Unit(benchmark::kMillisecond);

// The last model sits under every layer: its chains fill the whole node budget.
void BM_ChainsOfTheMostUsedModel(benchmark::State& state) {
  WhereUsedIndex index(*Folder().folder);
  const WhereUsed& current = index.Current();
  std::size_t nodes = 0;
  for (auto _ : state) {
    const UserChains chains = current.Chains(ModelName(kModels - 1));
    nodes = chains.Nodes.size();
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_ChainsOfTheMostUsedModel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
