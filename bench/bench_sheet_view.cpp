#include <benchmark/benchmark.h>

#include "widget_bench_main.h"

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
#include "model/formats/view_settings.h"
#include "model/nets/net_lookup.h"
#include "viewer/nets/net_overlay.h"
#include "viewer/sheet/sheet_view.h"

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

  explicit BigView(const std::vector<std::string>& lines = BigPageLines()) {
    ViewSettings settings;
    settings.Zoom = kStartZoom;
    document.ChangeSettings(settings);
    document.SetPage(kalvaro::ParsePage(lines, "big.mod", settings.Zoom, view.Measure()));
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

const QSize kUhd(3840, 2160);
// A wheel notch at zoom 10: three grid steps.
constexpr int kNotch = 30;
constexpr int kMiddle = 2000;

// The big page in a 3840 x 2160 view at a device pixel ratio (the benchmark's argument, in
// hundredths), scrolled to the middle of the sheet.
std::unique_ptr<BigView> uhd;

BigView& UhdView(benchmark::State& state) {
  if (!uhd) {
    uhd = std::make_unique<BigView>();
    uhd->view.resize(kUhd);
    QApplication::processEvents();
  }
  uhd->view.SetPixelRatio(static_cast<qreal>(state.range(0)) / 100);
  uhd->document.SetScroll(kMiddle, kMiddle);
  uhd->view.RepaintView();
  return *uhd;
}

// One scroll step of a wheel notch, down and back up in turn: the picture moves and the
// strip that comes into view is painted.
void BM_UhdScrollStep(benchmark::State& state) {
  BigView& big = UhdView(state);
  int step = 0;
  for (auto _ : state) {
    big.document.SetScroll(kMiddle, kMiddle + (step++ % 2) * kNotch);
    big.view.RepaintScrolled();
    benchmark::DoNotOptimize(big.view.ViewImage().constBits());
  }
}
BENCHMARK(BM_UhdScrollStep)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The whole 3840 x 2160 view painted again at the same place.
void BM_UhdFullRepaint(benchmark::State& state) {
  BigView& big = UhdView(state);
  for (auto _ : state) {
    big.view.RepaintView();
    benchmark::DoNotOptimize(big.view.ViewImage().constBits());
  }
}
BENCHMARK(BM_UhdFullRepaint)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// A net lit up and put out in turn over the 3840 x 2160 view, as a click on a wire does: the
// overlay and the sheet's picture under it composed again where the net lies, the page not
// painted. The net is the one that covers most of the view.
void BM_UhdNetHighlight(benchmark::State& state) {
  BigView& big = UhdView(state);
  const kalvaro::PageNets& nets = big.document.Nets().Nets();
  kalvaro::NetOverlay overlay(big.document, big.view);
  std::size_t largest = 0, area = 0;
  for (std::size_t n = 0; n < nets.Nets.size(); ++n) {
    overlay.SetNet(n);
    const QRect shown = overlay.Area();
    const auto size = static_cast<std::size_t>(shown.width()) * shown.height();
    if (size > area) largest = n, area = size;
  }
  int step = 0;
  for (auto _ : state) {
    overlay.SetNet(step++ % 2 == 0 ? std::optional<std::size_t>(largest) : std::nullopt);
    QApplication::processEvents();
  }
  state.counters["segments"] = static_cast<double>(nets.Nets[largest].Segments.size());
  state.counters["area"] = static_cast<double>(area);
}
BENCHMARK(BM_UhdNetHighlight)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// A symbol of 5,000 shapes placed by 4,000 components, the whole full-HD view painted at a
// device pixel ratio (the argument, in hundredths).
std::unique_ptr<BigView> shared;

void BM_SharedSymbolRepaint(benchmark::State& state) {
  if (!shared)
    shared = std::make_unique<BigView>(kalvaro::bench::SharedSymbolPageLines(5000, 4000));
  shared->view.SetPixelRatio(static_cast<qreal>(state.range(0)) / 100);
  for (auto _ : state) {
    shared->view.RepaintView();
    benchmark::DoNotOptimize(shared->view.ViewImage().constBits());
  }
}
BENCHMARK(BM_SharedSymbolRepaint)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return kalvaro::bench::RunWidgetBenchmarks(argc, argv, [] {
    big_view.reset();
    uhd.reset();
    shared.reset();
  });
}
