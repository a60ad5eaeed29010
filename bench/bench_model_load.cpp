// Loading a large model file against the cost of merely reading its bytes: the reader should
// add little to the one read, and a caller that wants only the used models should not pay for
// decoding the part table or the schematic.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "model/formats/model_file.h"
#include "support/model_file_builder.h"

namespace {

using kalvaro::ModelFile;
using kalvaro::testing::ModelFileBuilder;
using kalvaro::testing::TempFile;

constexpr int kParts = 20000;
constexpr int kUsedModels = 500;
constexpr int kSchematicLines = 55000;

// About 5 MB: 20000 parts of 16 pins, 4 reals and 4 flags, a large schematic, 500 used models.
ModelFileBuilder LargeModel() {
  ModelFileBuilder builder;
  for (int i = 0; i < kParts; ++i) {
    builder.Part("P" + std::to_string(i), static_cast<std::uint8_t>(i % 12),
                 std::vector<std::int32_t>(16, i), {1.0, 2.5, 1e-9, -3.0},
                 {true, false, true, false});
  }
  for (int i = 0; i < kUsedModels; ++i)
    builder.UsedModel("model_" + std::to_string(i));
  builder.Schematic("5," + std::to_string(kSchematicLines / 2 - 1) + ",0,0,1,0,0,0,0,0,0");
  for (int i = 0; i < kSchematicLines; ++i) {
    builder.Schematic(std::to_string(i % 50) + ",U" + std::to_string(i) +
                      ",100,200,0,0,0,1,2,3,4,5,6,7,8,9");
  }
  return builder;
}

const TempFile& BigModelFile() {
  static const TempFile file = LargeModel().WriteTemp();
  return file;
}

void BM_ReadFileBytes(benchmark::State& state) {
  const std::string path = BigModelFile().Name();
  std::size_t size = 0;
  for (auto _ : state) {
    std::ifstream stream(path, std::ios::binary);
    stream.seekg(0, std::ios::end);
    std::string bytes(static_cast<std::size_t>(stream.tellg()), '\0');
    stream.seekg(0, std::ios::beg);
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
    size = bytes.size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ReadFileBytes);

void BM_LoadUsedModels(benchmark::State& state) {
  const std::string path = BigModelFile().Name();
  for (auto _ : state) {
    ModelFile model;
    model.LoadModelFile(path);
    model.LoadUsedModels();
    benchmark::DoNotOptimize(model.UsedModels().data());
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_LoadUsedModels);

void BM_ReadAllParts(benchmark::State& state) {
  const std::string path = BigModelFile().Name();
  for (auto _ : state) {
    ModelFile model;
    model.LoadModelFile(path);
    kalvaro::Part part;
    for (std::int32_t i = 0; i < model.NumberOfParts(); ++i) {
      model.ReadPart(i, part);
      benchmark::DoNotOptimize(part.PinValues.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(BM_ReadAllParts);

}  // namespace

BENCHMARK_MAIN();
