#include <benchmark/benchmark.h>

#include "big_page.h"

#include <QApplication>
#include <QPixmap>
#include <memory>
#include <string>
#include <vector>

#include "drawing/page_reader.h"
#include "drawing/text_measure.h"
#include "library/document.h"
#include "library/user_prompts.h"
#include "model/view_settings.h"
#include "viewer/sheet_view.h"

namespace {

using kalvaro::bench::BigPageLines;

using kalvaro::Page;
using kalvaro::SheetView;
using kalvaro::ViewSettings;

constexpr int kStartZoom = 10;
const QSize kFullHd(1920, 1080);

// The big page on show in a full-HD sheet view, as the main window holds it.
struct BigView {
  kalvaro::ScriptedUserPrompts prompts;
  kalvaro::Document document{prompts, nullptr, kalvaro::MakeTextMeasure(QWidget().logicalDpiY())};
  SheetView view{document};

  int Zoom() const { return document.Settings().Zoom; }

  BigView() {
    ViewSettings settings;
    settings.Zoom = kStartZoom;
    document.ChangeSettings(settings);
    document.SetPage(kalvaro::ParsePage(BigPageLines(), "big.mod", settings.Zoom, view.Measure()));
    view.resize(kFullHd);
    view.show();
    QApplication::processEvents();
    view.ShowLoadedPage();
  }
};

// Made on first use, and let go in main while the application object still lives.
std::unique_ptr<BigView> big_view;

BigView& View() {
  if (!big_view) big_view = std::make_unique<BigView>();
  return *big_view;
}

// One zoom step: the page laid out again at the new zoom and the view repainted. Steps go
// up and down between 10 and 15 so every iteration costs the same.
void BM_ZoomStep(benchmark::State& state) {
  BigView& big = View();
  big.document.SetScroll(0, 0);
  for (auto _ : state) {
    if (big.Zoom() == kStartZoom)
      big.view.ZoomIn();
    else
      big.view.ZoomOut();
    benchmark::DoNotOptimize(big.view.ViewImage().constBits());
  }
  if (big.Zoom() != kStartZoom) big.view.ZoomOut();
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);

// A scroll repaint of the full-HD view in the middle of the sheet, then the view rendered as
// the screen would get it.
void BM_ScrollRepaint(benchmark::State& state) {
  BigView& big = View();
  int step = 0;
  for (auto _ : state) {
    big.document.SetScroll(2000 + (step % 2) * 37, 2000 + (step % 2) * 23);
    ++step;
    big.view.RepaintView();
    QPixmap shown = big.view.grab();
    benchmark::DoNotOptimize(shown.cacheKey());
  }
}
BENCHMARK(BM_ScrollRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  big_view.reset();
  return 0;
}
