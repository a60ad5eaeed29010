// Opening and saving a large library against plainly copying its bytes: reading should cost
// little more than the one read (chunks stay offsets into the buffer), and writing little
// more than one write of the built bytes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "model/formats/library_file.h"
#include "model/formats/view_settings.h"
#include "support/model_file_builder.h"

namespace {

using kalvaro::LibraryEntry;
using kalvaro::testing::ModelFileBuilder;
using kalvaro::testing::TempFile;

constexpr int kModels = 2000;
constexpr int kSchematicLines = 1000;  // about 50 KB a model, 100 MB a library

// Builds the models in memory, each with its schematic lines and a .mod file name, and returns the
// entries that WriteLibraryBytes packs.
std::vector<LibraryEntry> Models() {
  std::vector<LibraryEntry> files;
  for (int m = 0; m < kModels; ++m) {
    const std::string name = "model_" + std::to_string(m);
    ModelFileBuilder builder;
    builder.Part("U1", 1, {1, 2, 3}).Port("A", 11).UsedModel(name).BlockText(name);
    builder.Schematic("5," + std::to_string(kSchematicLines - 2) + ",0,0,1,0,0,0,0,0,0");
    for (int i = 0; i < kSchematicLines; ++i)
      builder.Schematic(std::to_string(i % 50) + ",U" + std::to_string(i) +
                        ",100,200,0,0,0,1,2,3,4,5,6,7,8,9,10,11,12");
    files.push_back({name + ".mod", builder.Bytes()});
  }
  // The tree file goes in after the models, which makes 2,001 entries for 2,000 models.
  files.push_back({"ListModel.tre", "Models\r\n"});
  return files;
}

// The entries are built on the first call and kept until the program ends, so LibraryFile() and
// the write benchmark pack the same vector without building it again.
const std::vector<LibraryEntry>& Files() {
  static const std::vector<LibraryEntry> files = Models();
  return files;
}

const std::vector<std::string>& Settings() {
  static const std::vector<std::string> lines = kalvaro::SettingsLines({});
  return lines;
}

// Written on the first call and shared by the read and copy benchmarks, so both work on identical
// bytes. The unnamed stream is destroyed at the end of its statement, which flushes and closes the
// file before anyone reads it.
const TempFile& LibraryFile() {
  static const TempFile file = [] {
    TempFile made(".mtr");
    std::ofstream(made.Path(), std::ios::binary) << kalvaro::WriteLibraryBytes(Settings(), Files());
    return made;
  }();
  return file;
}

// Opening at the end makes tellg() give the file's size, so the string is allocated once and
// filled by a single read after seeking back to the start.
std::string ReadBytes(const std::string& path) {
  std::ifstream stream(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<std::size_t>(stream.tellg()), '\0');
  stream.seekg(0);
  stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// Binary mode keeps the bytes as they are. The stream closes at the end of the statement, so the
// flush and close count in the caller's time.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void BM_ReadLibraryFile(benchmark::State& state) {
  // Asking for the path here creates the library before the timed loop starts.
  const std::string path = LibraryFile().Name();
  std::size_t size = 0;
  for (auto _ : state) {
    const kalvaro::LibraryImage image = kalvaro::ReadLibraryFile(path);
    size = image.Bytes.size();
    benchmark::DoNotOptimize(image.Files.data());
  }
  // Each pass handles the same number of bytes, so the last size times the iterations is the
  // total: 10 passes over 100 MB count as 1,000 MB.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ReadLibraryFile)->Unit(benchmark::kMillisecond);

void BM_WriteLibraryFile(benchmark::State& state) {
  TempFile target(".mtr");
  std::size_t size = 0;
  for (auto _ : state) {
    // Packing the entries and writing the result are timed together; the target is overwritten on
    // each pass.
    const std::string bytes = kalvaro::WriteLibraryBytes(Settings(), Files());
    WriteBytes(target.Name(), bytes);
    size = bytes.size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_WriteLibraryFile)->Unit(benchmark::kMillisecond);

// The floor both are measured against: the same bytes read whole and written whole.
void BM_CopyLibraryBytes(benchmark::State& state) {
  const std::string path = LibraryFile().Name();
  TempFile target(".mtr");
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string bytes = ReadBytes(path);
    WriteBytes(target.Name(), bytes);
    size = bytes.size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_CopyLibraryBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
