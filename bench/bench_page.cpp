/*
 * Times the drawing code at several depths: parsing page text, laying it out again, painting it
 * onto an image, and rendering a model file through the command line. The paint benchmarks each
 * build a view of their own, while the page text and the model files are function statics made on
 * first use and then shared. Parsing, layout and painting use fonts, so main creates the
 * application object before it runs any benchmark.
 */
#include <benchmark/benchmark.h>

#include "big_page.h"

#include <sys/resource.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "drawing/element_painter.h"
#include "drawing/page_layout.h"
#include "drawing/page_reader.h"
#include "drawing/sheet_painter.h"
#include "drawing/text_measure.h"
#include "support/model_file_builder.h"

namespace {

using kalvaro::bench::BigPageLines;

using kalvaro::Page;

const std::vector<std::string>& Lines() {
  static const std::vector<std::string> lines = BigPageLines();
  return lines;
}

void BM_ParsePage(benchmark::State& state) {
  auto measure = kalvaro::MakeTextMeasure(96);
  for (auto _ : state) {
    // The page is built from nothing in each iteration and destroyed at its end, so freeing it is
    // timed along with the parse.
    Page page = kalvaro::ParsePage(Lines(), "big.mod", 10, measure);
    benchmark::DoNotOptimize(page.Data.Components.data());
  }
}
BENCHMARK(BM_ParsePage)->Unit(benchmark::kMillisecond);

void BM_LayoutZoom10(benchmark::State& state) {
  auto measure = kalvaro::MakeTextMeasure(96);
  // Parsed once ahead of the loop, which then lays out this same page object again and again, so
  // reading the text stays out of the figure.
  Page page = kalvaro::ParsePage(Lines(), "big.mod", 10, measure);
  for (auto _ : state) {
    kalvaro::LayoutPage(page, 10, 10, measure);
    benchmark::DoNotOptimize(page.Data.Components.data());
  }
}
BENCHMARK(BM_LayoutZoom10)->Unit(benchmark::kMillisecond);

// The big page at zoom 10 and a full-HD image onto its middle, as the view repaints it.
struct FullHdView {
  Page page = kalvaro::ParsePage(Lines(), "big.mod", 10, kalvaro::MakeTextMeasure(96));
  kalvaro::ViewSettings settings;
  QImage image{1920, 1080, QImage::Format_RGB32};

  FullHdView() {
    page.State.ScrollX = 2500;
    page.State.ScrollY = 2500;
    // Equals the zoom given to ParsePage above, so the sheet and the elements are painted at the
    // scale the page was laid out for; change both together.
    settings.Zoom = 10;
  }
};

// Sheet and elements, as a repaint does it.
void BM_PaintView1920x1080(benchmark::State& state) {
  FullHdView view;
  for (auto _ : state) {
    // The painter begins and ends within the iteration, so its set-up is timed and the image never
    // has two painters at once.
    QPainter painter(&view.image);
    kalvaro::PaintSheet(painter, view.image.size(), view.page.State, view.settings);
    kalvaro::PaintElements(painter, view.page, view.settings, view.image.size());
  }
}
BENCHMARK(BM_PaintView1920x1080)->Unit(benchmark::kMillisecond);

// The two halves of that repaint, to see which one a change moves.
void BM_PaintSheetOnly(benchmark::State& state) {
  FullHdView view;
  for (auto _ : state) {
    QPainter painter(&view.image);
    kalvaro::PaintSheet(painter, view.image.size(), view.page.State, view.settings);
  }
}
BENCHMARK(BM_PaintSheetOnly)->Unit(benchmark::kMillisecond);

void BM_PaintElementsOnly(benchmark::State& state) {
  FullHdView view;
  for (auto _ : state) {
    QPainter painter(&view.image);
    kalvaro::PaintElements(painter, view.page, view.settings, view.image.size());
  }
}
BENCHMARK(BM_PaintElementsOnly)->Unit(benchmark::kMillisecond);

const kalvaro::testing::TempFile& BigModel() {
  // The lambda runs once, on the first call, so the PNG and SVG benchmarks render the same file,
  // which stays alive until the program exits.
  static const kalvaro::testing::TempFile file = [] {
    kalvaro::testing::ModelFileBuilder builder;
    builder.UsedModel("big");
    for (const std::string& line : Lines())
      builder.Schematic(line);
    return builder.WriteTemp();
  }();
  return file;
}

// The whole sheet at zoom 5 (3,100 x 3,100 pixels) through kalvaro-cli.
void RenderTo(benchmark::State& state, const char* suffix) {
  // The suffix is all that differs between the PNG and SVG runs, since no format option is passed.
  // Each iteration writes to this same path.
  kalvaro::testing::TempFile out(suffix);
  for (auto _ : state) {
    std::ostringstream output, errors;
    int code =
        kalvaro::cli::RunCli({"render", BigModel().Name(), "-o", out.Name()}, output, errors);
    if (code != 0) state.SkipWithError(errors.str().c_str());
  }
}

void BM_RenderPng(benchmark::State& state) {
  RenderTo(state, ".png");
}
BENCHMARK(BM_RenderPng)->Unit(benchmark::kMillisecond);

void BM_RenderSvg(benchmark::State& state) {
  RenderTo(state, ".svg");
}
BENCHMARK(BM_RenderSvg)->Unit(benchmark::kMillisecond);

// One symbol of 5,000 elements placed by 4,000 components: memory and time must follow the
// file's size, not components times elements. The peak resident size of the process is
// reported with it (run this benchmark alone for a meaningful figure).
const std::vector<std::string>& SharedLines() {
  static const std::vector<std::string> lines = kalvaro::bench::SharedSymbolPageLines(5000, 4000);
  return lines;
}

void ReportPeakMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // On Linux ru_maxrss is in kilobytes, so 204800 becomes 200. It is a high-water mark that never
  // falls, hence the call after the loop, and it takes in the set-up as well as the timed work.
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

void BM_SharedSymbolLayout(benchmark::State& state) {
  auto measure = kalvaro::MakeTextMeasure(96);
  for (auto _ : state) {
    Page page = kalvaro::ParsePage(SharedLines(), "shared.mod", 5, measure);
    benchmark::DoNotOptimize(page.Data.Components.data());
  }
  ReportPeakMemory(state);
}
BENCHMARK(BM_SharedSymbolLayout)->Unit(benchmark::kMillisecond);

void BM_SharedSymbolRenderPng(benchmark::State& state) {
  // Written before the loop starts, so building the model file is not part of the render time.
  static const kalvaro::testing::TempFile model = [] {
    kalvaro::testing::ModelFileBuilder builder;
    builder.UsedModel("shared");
    for (const std::string& line : SharedLines())
      builder.Schematic(line);
    return builder.WriteTemp();
  }();
  kalvaro::testing::TempFile out(".png");
  for (auto _ : state) {
    std::ostringstream output, errors;
    int code = kalvaro::cli::RunCli({"render", model.Name(), "-o", out.Name()}, output, errors);
    if (code != 0) state.SkipWithError(errors.str().c_str());
  }
  ReportPeakMemory(state);
}
// One iteration is fixed here instead of letting the library repeat the render until its timing
// settles.
BENCHMARK(BM_SharedSymbolRenderPng)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// Text measurement and painting need a QGuiApplication.
int main(int argc, char** argv) {
  // Has to come before the application object, which picks its platform plugin when constructed. A
  // value already in the environment wins; otherwise no display is needed.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
