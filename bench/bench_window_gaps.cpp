// How long the window's event loop stands still during the long library commands on 2,000
// models: a timer asks to run every 10 ms while the command runs from the loop, and the
// largest gap between its runs is the longest the window could not repaint (max_gap_ms).
// The aim is no gap over 100 ms.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/user_prompts.h"
#include "model/files/atomic_file_writer.h"
#include "model/formats/library_file.h"
#include "model/formats/tree_file.h"
#include "model/formats/view_settings.h"
#include "support/model_file_builder.h"
#include "viewer/check/check_feature.h"
#include "viewer/editing/editing_feature.h"
#include "viewer/find/find_feature.h"
#include "viewer/window/main_window.h"
#include "widget_bench_main.h"

namespace {

using namespace kalvaro;
using kalvaro::testing::ModelFileBuilder;

constexpr int kModels = 2000;
constexpr int kPartsPerModel = 40;
constexpr int kGroups = 20;
constexpr int kTickMs = 10;

std::string ModelName(int i) {
  return "model_" + std::to_string(i);
}

// A page of 40 parts with reference and value texts; each model uses the next one.
std::string ModelBytes(int i) {
  ModelFileBuilder builder;
  builder.UsedModel(ModelName(i)).UsedModel(ModelName((i + 1) % kModels));
  builder.Port("A", 11).Port("Y", 12);
  builder.Schematic("5," + std::to_string(kPartsPerModel - 1) + ",-1,0,0,0,800,600,0,0,0");
  for (int k = 0; k < kPartsPerModel; ++k)
    builder.Schematic("0;5;" + std::to_string(10 + 20 * (k % 30)) + "," +
                      std::to_string(10 + 20 * (k / 30)) + ",0,0;0,0,0;2,1,U" + std::to_string(k) +
                      ",0,0,1,74HC" + std::to_string(k) + ",0,2;");
  builder.Schematic("NAND2,2,20,10;601,1;0,0;1,0,0,0,0;5,0,20,10;");
  return builder.Bytes();
}

struct Bench {
  QTemporaryDir dir;
  std::string path;
  ScriptedUserPrompts prompts;
  std::unique_ptr<MainWindow> window;

  Bench() {
    std::vector<LibraryEntry> files;
    std::vector<TreeLine> tree;
    for (int g = 0; g < kGroups; ++g) {
      tree.push_back({0, "Group " + std::to_string(g)});
      for (int i = g; i < kModels; i += kGroups)
        tree.push_back({1, ModelName(i) + ".mod"});
    }
    for (int i = 0; i < kModels; ++i)
      files.push_back({ModelName(i) + ".mod", ModelBytes(i)});
    files.push_back({kTreeFileName, WriteTreeText(tree)});
    path = dir.path().toStdString() + "/bench.mtr";
    WriteFileAtomically(path, WriteLibraryBytes(SettingsLines(ViewSettings{}), files));
    window = std::make_unique<MainWindow>(prompts);
    window->show();
    window->Editor().OpenLibraryFile(QString::fromStdString(path));
  }
};

Bench& TheBench() {
  static Bench bench;
  return bench;
}

// Runs command from the event loop with the 10 ms timer going; the largest gap in ms.
double LargestGap(const std::function<void()>& command) {
  QEventLoop loop;
  QTimer ticks;
  QElapsedTimer clock;
  qint64 last = 0;
  qint64 largest = 0;
  ticks.setInterval(kTickMs);
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    largest = std::max(largest, now - last);
    last = now;
  });
  clock.start();
  ticks.start();
  QTimer::singleShot(0, [&] {
    command();
    // A few more ticks, so that the gap the command made is measured.
    QTimer::singleShot(5 * kTickMs, &loop, &QEventLoop::quit);
  });
  loop.exec();
  return static_cast<double>(largest);
}

void Measure(benchmark::State& state, const std::function<void()>& command) {
  double largest = 0;
  for (auto _ : state)
    largest = std::max(largest, LargestGap(command));
  state.counters["max_gap_ms"] = largest;
}

void BM_GapOpen(benchmark::State& state) {
  Bench& bench = TheBench();
  Measure(state,
          [&] { bench.window->Editor().OpenLibraryFile(QString::fromStdString(bench.path)); });
}
BENCHMARK(BM_GapOpen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_GapSave(benchmark::State& state) {
  Bench& bench = TheBench();
  Measure(state, [&] { bench.window->Editor().Save(); });
}
BENCHMARK(BM_GapSave)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_GapCheck(benchmark::State& state) {
  Bench& bench = TheBench();
  Measure(state, [&] { bench.window->Checker().CheckLibrary(); });
}
BENCHMARK(BM_GapCheck)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The first find after an open reads every page.
void BM_GapFindInLibrary(benchmark::State& state) {
  Bench& bench = TheBench();
  Measure(state, [&] {
    bench.window->Editor().OpenLibraryFile(QString::fromStdString(bench.path));
    bench.window->Finder().FindInLibrary(QStringLiteral("u17"));
  });
}
BENCHMARK(BM_GapFindInLibrary)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return kalvaro::bench::RunWidgetBenchmarks(argc, argv, [] { TheBench().window.reset(); });
}
