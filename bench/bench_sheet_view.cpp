#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <memory>
#include <string>
#include <vector>

#include "drawing/page_reader.h"
#include "model/view_settings.h"
#include "viewer/sheet_view.h"

namespace {

using kalvaro::TPage;
using kalvaro::TSheetView;
using kalvaro::TViewSettings;

constexpr int kSide = 100;  // 100 x 100 components
constexpr int kPitch = 30;  // description units between components
constexpr int kSymbols = 20;
constexpr int kStartZoom = 10;
const QSize kFullHd(1920, 1080);

// A two-input gate of eight elements; the variant number changes its name and text.
std::string GateSymbol(int variant) {
  const std::string v = std::to_string(variant);
  return "G" + v +
         ",8,20,20;601,1;0,0;"
         "7,A,1,0,0,0,0,1,0,0;0,5,5,5;"
         "7,B,2,0,0,0,1,0,0,0;0,15,5,15;"
         "7,Y,3,1,0,1,0,0,0,0;20,10,15,10;"
         "1,16777215,0,0,0;5,0,15,20;"
         "4,0,0,0,0;5,0,15,20,10,20,10,0;"
         "6,0,255,1,0,2;5,0,15,10,5,20;"
         "5,0,0,2,0,Arial,&" +
         v +
         ",0,0,0;7,7,0,0;"
         "9,q" +
         v + ",Arial,2,400,0,0,0,0;20,10,25,10;";
}

// 10,000 gates in a square, each with a wire from its output, texts and values shown.
std::vector<std::string> BigPageLines() {
  const int count = kSide * kSide;
  const int sheet = kSide * kPitch + 100;
  std::vector<std::string> lines;
  lines.push_back("5," + std::to_string(count - 1) + "," + std::to_string(count - 1) + ",0,0,0," +
                  std::to_string(sheet) + "," + std::to_string(sheet) + ",0,0,0,0,0,0,0,0,1");
  for (int i = 0; i < count; ++i) {
    const int x = 50 + (i % kSide) * kPitch, y = 50 + (i / kSide) * kPitch;
    const std::string orientation = (i % 4 == 1)   ? "1,0,0"
                                    : (i % 4 == 2) ? "0,1,0"
                                    : (i % 4 == 3) ? "0,0,1"
                                                   : "0,0,0";
    lines.push_back(std::to_string(i % kSymbols) + ";5;" + std::to_string(x) + "," +
                    std::to_string(y) + ",0,0;" + orientation + ";2,1,U" + std::to_string(i) +
                    ",0,-5,1,D=" + std::to_string(i % 7) + ",0,25;");
  }
  for (int i = 0; i < count; ++i) {
    const int x = 50 + (i % kSide) * kPitch + 20, y = 50 + (i / kSide) * kPitch + 10;
    lines.push_back("2;" + std::string(i % 5 == 0 ? "0" : "1") + ";" + std::to_string(x) + "," +
                    std::to_string(y) + ";" + std::to_string(x + 5) + "," + std::to_string(y) +
                    ";" + std::to_string(x + 5) + "," + std::to_string(y + 15) + ";");
  }
  for (int s = 0; s < kSymbols; ++s)
    lines.push_back(GateSymbol(s));
  return lines;
}

// The big page on show in a full-HD sheet view, as the main window holds it.
struct BigView {
  TPage page;
  TViewSettings settings;
  TSheetView view{page, settings};

  BigView() {
    settings.Zoom = kStartZoom;
    page = kalvaro::ParsePage(BigPageLines(), "big.mod", settings.Zoom, view.Measure());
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
  big.page.State.ScrollX = 0;
  big.page.State.ScrollY = 0;
  for (auto _ : state) {
    if (big.settings.Zoom == kStartZoom)
      big.view.ZoomIn();
    else
      big.view.ZoomOut();
    benchmark::DoNotOptimize(big.view.ViewImage().constBits());
  }
  if (big.settings.Zoom != kStartZoom) big.view.ZoomOut();
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);

// A scroll repaint of the full-HD view in the middle of the sheet, then the view rendered as
// the screen would get it.
void BM_ScrollRepaint(benchmark::State& state) {
  BigView& big = View();
  int step = 0;
  for (auto _ : state) {
    big.page.State.ScrollX = 2000 + (step % 2) * 37;
    big.page.State.ScrollY = 2000 + (step % 2) * 23;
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
