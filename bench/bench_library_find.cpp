// Find in Library on 2,000 models: the first search reads every page; a search after that
// finds the pages kept and reads nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "library/library_search.h"
#include "library/library_session.h"
#include "library/user_prompts.h"
#include "library/working_folder.h"
#include "support/model_file_builder.h"

namespace {

using namespace kalvaro;
using kalvaro::testing::ModelFileBuilder;

constexpr int kModels = 2000;
constexpr int kPartsPerModel = 40;

// A page of 40 parts, each with a reference and a value text.
std::string ModelBytes(int i) {
  ModelFileBuilder builder;
  builder.UsedModel("model_" + std::to_string(i)).Port("A", 11).Port("Y", 12);
  // The second field is 39, the index of the last part line written by the loop below.
  builder.Schematic("5," + std::to_string(kPartsPerModel - 1) + ",-1,0,0,0,800,600,0,0,0");
  // The parts stand in rows of 30, 20 apart: k = 29 lands at 590,10 and k = 30 starts the second
  // row at 10,30.
  for (int k = 0; k < kPartsPerModel; ++k)
    builder.Schematic("0;5;" + std::to_string(10 + 20 * (k % 30)) + "," +
                      std::to_string(10 + 20 * (k / 30)) + ",0,0;0,0,0;2,1,U" + std::to_string(k) +
                      ",0,0,1,74HC" + std::to_string(k) + ",0,2;");
  builder.Schematic("NAND2,2,20,10;601,1;0,0;1,0,0,0,0;5,0,20,10;");
  return builder.Bytes();
}

// The session is constructed with the prompts, so they must stay declared before it: members are
// built in this order and destroyed in reverse. The models are written straight into the session's
// folder, without opening a library file.
struct BenchFolder {
  ScriptedUserPrompts prompts;
  LibrarySession session{prompts};
  BenchFolder() {
    for (int i = 0; i < kModels; ++i)
      session.Folder().WriteFile("model_" + std::to_string(i) + ".mod", ModelBytes(i));
  }
};

// Both benchmarks share this folder, and each asks for it before its loop, so writing the 2,000
// files is not timed.
BenchFolder& Folder() {
  static BenchFolder folder;
  return folder;
}

void BM_FindInLibraryFirstTime(benchmark::State& state) {
  BenchFolder& folder = Folder();
  std::size_t hits = 0;
  for (auto _ : state) {
    // A new search object on each pass starts with no kept pages; moved out of the loop, it would
    // make later passes measure the repeated search.
    LibrarySearch search;
    hits = search.Find(folder.session, SearchText("u17")).size();
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_FindInLibraryFirstTime)->Unit(benchmark::kMillisecond);

void BM_FindInLibraryAgain(benchmark::State& state) {
  BenchFolder& folder = Folder();
  LibrarySearch search;
  // This untimed search fills the kept pages, and its text differs from the timed one.
  search.Find(folder.session, SearchText("warm"));
  std::size_t hits = 0;
  for (auto _ : state)
    hits = search.Find(folder.session, SearchText("74hc3")).size();
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_FindInLibraryAgain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
