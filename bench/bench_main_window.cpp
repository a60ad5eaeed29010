// The main window on a library with one big model: showing it from the tree click to the
// painted sheet, a zoom step by the zoom tool's click, and a scroll repaint, with the sheet
// at full-HD size on the offscreen platform.
#include <benchmark/benchmark.h>

#include "widget_bench_main.h"

#include "big_page.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "library/user_prompts.h"
#include "library/working_folder.h"
#include "model/files/atomic_file_writer.h"
#include "model/formats/library_file.h"
#include "model/formats/view_settings.h"
#include "model/text/utf8_path.h"
#include "support/model_file_builder.h"
#include "support/page_lines.h"
#include "viewer/navigation/navigation.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/sheet/sheet_view.h"
#include "viewer/window/main_window.h"

namespace {

using kalvaro::bench::BigPageLines;
using kalvaro::testing::GateSymbol;

using kalvaro::MainWindow;
using kalvaro::SheetView;

constexpr int kStartZoom = 10;
constexpr int kBurst = 50;
constexpr qint64 kGiveUpMs = 10000;
const QSize kFullHd(1920, 1080);

std::string BigModel() {
  kalvaro::testing::ModelFileBuilder builder;
  builder.UsedModel("big")
      .Port("A", 11)
      .BlockText("big")
      .SymbolExtrasText(0, 0, 0, "")
      .SavedSymbol(GateSymbol(0));
  for (std::string& line : BigPageLines())
    builder.Schematic(std::move(line));
  return builder.Bytes();
}

// Counts the paint events the sheet gets: the view is painted once the count moved.
class PaintCounter final : public QObject {
 public:
  int Paints() const { return paints_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints_;
    return QObject::eventFilter(watched, event);
  }

 private:
  int paints_ = 0;
};

// The window over the big library, its sheet sized to full HD.
struct BigWindow {
  QTemporaryDir scratch;
  kalvaro::ScriptedUserPrompts prompts;
  std::unique_ptr<MainWindow> window;
  PaintCounter paints;

  BigWindow() {
    const std::filesystem::path root(scratch.path().toStdString());
    kalvaro::ViewSettings settings;
    settings.Zoom = kStartZoom;
    const std::filesystem::path library = root / "big.mtr";
    kalvaro::WriteFileAtomically(
        library, kalvaro::WriteLibraryBytes(
                     kalvaro::SettingsLines(settings),
                     {{"big.mod", BigModel()}, {"ListModel.tre", "Big\r\n\tbig.mod\r\n"}}));
    std::filesystem::create_directories(root / "work");
    window = std::make_unique<MainWindow>(prompts,
                                          std::make_unique<kalvaro::WorkingFolder>(root / "work"));
    window->show();
    window->Sheet()->installEventFilter(&paints);
    QApplication::processEvents();
    window->OpenAtStart({kalvaro::PathToUtf8(library)});

    window->TreeView()->Select(window->Doc().Session().Tree().FindText(QStringLiteral("big.mod")));
    const int repaints = Sheet().RepaintCount();
    window->Navigator().ShowSelectedModel();
    WaitForPaint(repaints);
    // The frame around the sheet (tree, menus, tool bar, the tabs the model brought, status
    // bar) keeps its size while the window grows, so one correction usually fits.
    for (int i = 0; i < 3 && Sheet().size() != kFullHd; ++i) {
      window->resize(window->size() + kFullHd - Sheet().size());
      QApplication::processEvents();
    }
  }

  SheetView& Sheet() const { return *window->Sheet(); }

  // Runs the event loop until the sheet has repainted since `repaints` and the widget got
  // the picture on screen after that.
  // A view that never paints ends the run instead of hanging it.
  void WaitForPaint(int repaints) {
    QElapsedTimer clock;
    clock.start();
    auto wait = [&clock](auto done) {
      while (!done()) {
        if (clock.elapsed() > kGiveUpMs) {
          std::fprintf(stderr, "bench_main_window: the sheet did not paint\n");
          std::exit(1);
        }
        QApplication::processEvents(QEventLoop::AllEvents, 1);
      }
    };
    wait([&] { return Sheet().RepaintCount() > repaints; });
    const int painted = paints.Paints();
    wait([&] { return paints.Paints() > painted; });
  }

  void ReleaseOnSheet() {
    const QPointF centre = QRectF(Sheet().rect()).center();
    QMouseEvent release(QEvent::MouseButtonRelease, centre, Sheet().mapToGlobal(centre),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&Sheet(), &release);
  }

  void Trigger(const char* action) {
    window->findChild<QAction*>(QLatin1String(action))->trigger();
  }
};

// Made on first use, and let go in main while the application object still lives.
std::unique_ptr<BigWindow> big_window;

BigWindow& Window() {
  if (!big_window) big_window = std::make_unique<BigWindow>();
  return *big_window;
}

// The tree click on the big model: its file read, the page laid out, the sub-block panel and
// the tabs filled, and the sheet painted.
void BM_ShowModel(benchmark::State& state) {
  BigWindow& big = Window();
  for (auto _ : state) {
    const int repaints = big.Sheet().RepaintCount();
    big.window->Navigator().ShowSelectedModel();
    big.WaitForPaint(repaints);
  }
  state.counters["components"] =
      static_cast<double>(big.window->Doc().CurrentPage().Data.Components.size());
  state.counters["sheet_w"] = big.Sheet().width();
  state.counters["sheet_h"] = big.Sheet().height();
}
BENCHMARK(BM_ShowModel)->Unit(benchmark::kMillisecond);

// A click of the zoom tool on the sheet; the steps go up and down between 10 and 15 so
// every iteration costs the same.
void BM_ZoomStep(benchmark::State& state) {
  BigWindow& big = Window();
  for (auto _ : state) {
    const bool in = big.window->Doc().Settings().Zoom == kStartZoom;
    state.PauseTiming();
    big.Trigger(in ? "ZoomIn1" : "ZoomOut1");
    state.ResumeTiming();
    const int repaints = big.Sheet().RepaintCount();
    big.ReleaseOnSheet();
    big.WaitForPaint(repaints);
  }
  if (big.window->Doc().Settings().Zoom != kStartZoom) {
    big.Trigger("ZoomOut1");
    big.ReleaseOnSheet();
  }
  big.Trigger("ToolButton_defult");
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);

// A scroll bar change in the middle of the sheet until the view is painted again, the
// repaint timer's ticks included.
void BM_ScrollRepaint(benchmark::State& state) {
  BigWindow& big = Window();
  QScrollBar& bar = *big.Sheet().HorizontalBar();
  const int middle = bar.maximum() / 2;
  for (auto _ : state) {
    const int repaints = big.Sheet().RepaintCount();
    // Every iteration must move the bar, also across the runs the library makes.
    bar.setValue(bar.value() == middle ? middle + 37 : middle);
    big.WaitForPaint(repaints);
  }
}
BENCHMARK(BM_ScrollRepaint)->Unit(benchmark::kMillisecond);

// A burst of scroll changes, as a dragged bar gives, must repaint once.
void BM_ScrollBurst(benchmark::State& state) {
  BigWindow& big = Window();
  QScrollBar& bar = *big.Sheet().VerticalBar();
  int extra = 0;
  for (auto _ : state) {
    const int repaints = big.Sheet().RepaintCount();
    for (int i = 1; i <= kBurst; ++i)
      bar.setValue(bar.maximum() / 4 + i * 3);
    big.WaitForPaint(repaints);
    // Whatever more the timer would do comes within a few of its 1 ms ticks.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 20)
      QApplication::processEvents(QEventLoop::AllEvents, 1);
    extra += big.Sheet().RepaintCount() - repaints - 1;
    bar.setValue(0);
    big.WaitForPaint(big.Sheet().RepaintCount());
  }
  state.counters["repaints_per_burst"] =
      1.0 + static_cast<double>(extra) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScrollBurst)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  return kalvaro::bench::RunWidgetBenchmarks(argc, argv, [] { big_window.reset(); });
}
