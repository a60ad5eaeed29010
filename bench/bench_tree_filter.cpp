// A keystroke in the tree's filter box on a tree of about 10,000 entries: the text typed,
// the rows hidden and shown, the groups opened, and the tree laid out and painted again.
#include <benchmark/benchmark.h>

#include "widget_bench_main.h"

#include <QApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "library/user_prompts.h"
#include "library/working_folder.h"
#include "model/formats/tree_file.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/panels/tree_filter_edit.h"
#include "viewer/window/main_window.h"

namespace {

using kalvaro::MainWindow;

constexpr int kGroups = 40;
constexpr int kSubGroups = 5;
constexpr int kModels = 49;

// 40 groups of 5 groups of 49 model entries: 10,040 entries.
std::vector<kalvaro::TreeLine> BigTree() {
  std::vector<kalvaro::TreeLine> lines;
  int model = 0;
  for (int g = 0; g < kGroups; ++g) {
    lines.push_back({0, "Group " + std::to_string(g)});
    for (int s = 0; s < kSubGroups; ++s) {
      lines.push_back({1, "Bank " + std::to_string(g) + "." + std::to_string(s)});
      for (int m = 0; m < kModels; ++m)
        lines.push_back({2, "Model" + std::to_string(10000 + model++) + ".mod"});
    }
  }
  return lines;
}

struct FilterWindow {
  QTemporaryDir scratch;
  kalvaro::ScriptedUserPrompts prompts;
  std::unique_ptr<MainWindow> window;

  FilterWindow() {
    const std::filesystem::path work = std::filesystem::path(scratch.path().toStdString()) / "w";
    std::filesystem::create_directories(work);
    window = std::make_unique<MainWindow>(prompts, std::make_unique<kalvaro::WorkingFolder>(work));
    window->Doc().Session().Tree().Replace(BigTree());
    window->show();
    QApplication::processEvents();
  }

  // The keystroke and the tree painted after it.
  void Type(const QString& text) {
    window->TreeFilterBox()->setText(text);
    window->TreeView()->viewport()->repaint();
  }
};

std::unique_ptr<FilterWindow> filter_window;

// Typing a name letter by letter, then taking the letters back: the matches go from every
// model entry down to one group's few and back.
void BM_FilterKeystroke(benchmark::State& state) {
  if (!filter_window) filter_window = std::make_unique<FilterWindow>();
  const QString word = QStringLiteral("model1234");
  std::vector<QString> keystrokes;
  for (qsizetype n = 1; n <= word.size(); ++n)
    keystrokes.push_back(word.left(n));
  for (qsizetype n = word.size() - 1; n >= 0; --n)
    keystrokes.push_back(word.left(n));
  std::size_t next = 0;
  for (auto _ : state) {
    filter_window->Type(keystrokes[next]);
    next = (next + 1) % keystrokes.size();
  }
  state.counters["entries"] =
      static_cast<double>(filter_window->window->Doc().Session().Tree().TreeOrder().size());
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond);

// The costliest keystrokes: the first letter, which opens every group, and the last one
// taken back, which shows every entry and closes the groups again.
void BM_FilterFirstAndLastKeystroke(benchmark::State& state) {
  if (!filter_window) filter_window = std::make_unique<FilterWindow>();
  bool typed = false;
  for (auto _ : state) {
    typed = !typed;
    filter_window->Type(typed ? QStringLiteral("m") : QString());
  }
}
BENCHMARK(BM_FilterFirstAndLastKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return kalvaro::bench::RunWidgetBenchmarks(argc, argv, [] { filter_window.reset(); });
}
