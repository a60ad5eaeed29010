// The book of a library of 2,000 models of 100 gates each: every model read twice (once to
// count its pages, once to draw them), its page drawn as vectors on a sheet of paper, its
// tables set, and the outline added; and the first pass alone, to show what reading twice
// costs. The library is written by a child process, so that the
// peak resident memory printed at the end is the book's alone.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "book_library.h"
#include "drawing/text_measure.h"
#include "publish/book/book_plan.h"
#include "publish/book/library_book.h"
#include "publish/publish_source.h"
#include "support/temp_folder.h"

namespace {

constexpr int kModels = 2000;
constexpr int kComponents = 100;

kalvaro::testing::TempFolder* folder = nullptr;

std::string LibraryPath() {
  return (*folder / "library.mtr").string();
}

void BM_LibraryBook(benchmark::State& state) {
  const std::string book = (*folder / "book.pdf").string();
  kalvaro::ExportResult result;
  for (auto _ : state) {
    kalvaro::SilentProgress progress;
    result =
        kalvaro::WriteLibraryBook(kalvaro::ReadPublishSource(LibraryPath()), book, {}, progress);
  }
  state.counters["pages"] = result.Pages;
  state.counters["faults"] = static_cast<double>(result.Faults.size());
  if (!result.Faults.empty()) std::fprintf(stderr, "first fault: %s\n", result.Faults[0].c_str());
  state.counters["book_MB"] = static_cast<double>(std::filesystem::file_size(book)) / 1e6;
}
BENCHMARK(BM_LibraryBook)->Unit(benchmark::kSecond)->Iterations(1);

// The first of the book's two passes alone: every model read and laid out to count its pages.
void BM_PlanBook(benchmark::State& state) {
  const kalvaro::PublishSource source = kalvaro::ReadPublishSource(LibraryPath());
  const kalvaro::TextMeasure measure = kalvaro::MakeTextMeasure(kalvaro::kBookDpi);
  for (auto _ : state) {
    kalvaro::SilentProgress progress;
    benchmark::DoNotOptimize(kalvaro::PlanBook(source, {}, measure, progress));
  }
}
BENCHMARK(BM_PlanBook)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  kalvaro::testing::TempFolder temp;
  folder = &temp;
  const pid_t child = fork();
  if (child == 0) {
    kalvaro::bench::WriteBookLibrary(LibraryPath(), kModels, kComponents);
    _exit(0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || status != 0) {
    std::fprintf(stderr, "bench_library_book: cannot write the library\n");
    return 1;
  }
  std::printf("library: %d models of %d gates, %.1f MB\n", kModels, kComponents,
              static_cast<double>(std::filesystem::file_size(LibraryPath())) / 1e6);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak resident memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
