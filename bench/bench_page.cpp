#include <benchmark/benchmark.h>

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

using kalvaro::TPage;

constexpr int kSide = 100;  // 100 x 100 components
constexpr int kPitch = 30;  // description units between components
constexpr int kSymbols = 20;

// A two-input gate of eight elements; the variant number changes its name and text.
std::string GateSymbol(int variant) {
  std::string v = std::to_string(variant);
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

std::vector<std::string> BigPageLines() {
  const int count = kSide * kSide;
  const int sheet = kSide * kPitch + 100;
  std::vector<std::string> lines;
  lines.push_back("5," + std::to_string(count - 1) + "," + std::to_string(count - 1) + ",0,0,0," +
                  std::to_string(sheet) + "," + std::to_string(sheet) + ",0,0,0,0,0,0,0,0,1");
  for (int i = 0; i < count; ++i) {
    int x = 50 + (i % kSide) * kPitch, y = 50 + (i / kSide) * kPitch;
    std::string orientation = (i % 4 == 1)   ? "1,0,0"
                              : (i % 4 == 2) ? "0,1,0"
                              : (i % 4 == 3) ? "0,0,1"
                                             : "0,0,0";
    lines.push_back(std::to_string(i % kSymbols) + ";5;" + std::to_string(x) + "," +
                    std::to_string(y) + ",0,0;" + orientation + ";2,1,U" + std::to_string(i) +
                    ",0,-5,1,D=" + std::to_string(i % 7) + ",0,25;");
  }
  for (int i = 0; i < count; ++i) {
    int x = 50 + (i % kSide) * kPitch + 20, y = 50 + (i / kSide) * kPitch + 10;
    lines.push_back("2;" + std::string(i % 5 == 0 ? "0" : "1") + ";" + std::to_string(x) + "," +
                    std::to_string(y) + ";" + std::to_string(x + 5) + "," + std::to_string(y) +
                    ";" + std::to_string(x + 5) + "," + std::to_string(y + 15) + ";");
  }
  for (int s = 0; s < kSymbols; ++s)
    lines.push_back(GateSymbol(s));
  return lines;
}

const std::vector<std::string>& Lines() {
  static const std::vector<std::string> lines = BigPageLines();
  return lines;
}

void BM_ParsePage(benchmark::State& state) {
  auto measure = kalvaro::MakeTextMeasure(96);
  for (auto _ : state) {
    TPage page = kalvaro::ParsePage(Lines(), "big.mod", 10, measure);
    benchmark::DoNotOptimize(page.Data.Components.data());
  }
}
BENCHMARK(BM_ParsePage)->Unit(benchmark::kMillisecond);

void BM_LayoutZoom10(benchmark::State& state) {
  auto measure = kalvaro::MakeTextMeasure(96);
  TPage page = kalvaro::ParsePage(Lines(), "big.mod", 10, measure);
  for (auto _ : state) {
    kalvaro::LayoutPage(page, 10, 10, measure);
    benchmark::DoNotOptimize(page.Data.Components.data());
  }
}
BENCHMARK(BM_LayoutZoom10)->Unit(benchmark::kMillisecond);

// A full-HD view into the middle of the page, sheet and elements, as a repaint does it.
void BM_PaintView1920x1080(benchmark::State& state) {
  auto measure = kalvaro::MakeTextMeasure(96);
  TPage page = kalvaro::ParsePage(Lines(), "big.mod", 10, measure);
  page.State.ScrollX = 2500;
  page.State.ScrollY = 2500;
  kalvaro::TViewSettings settings;
  settings.Zoom = 10;
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    kalvaro::PaintSheet(painter, image.size(), page.State, settings);
    kalvaro::PaintElements(painter, page, settings, image.size());
  }
}
BENCHMARK(BM_PaintView1920x1080)->Unit(benchmark::kMillisecond);

// The two halves of that repaint, to see which one a change moves.
void BM_PaintSheetOnly(benchmark::State& state) {
  auto measure = kalvaro::MakeTextMeasure(96);
  TPage page = kalvaro::ParsePage(Lines(), "big.mod", 10, measure);
  kalvaro::TViewSettings settings;
  settings.Zoom = 10;
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    kalvaro::PaintSheet(painter, image.size(), page.State, settings);
  }
}
BENCHMARK(BM_PaintSheetOnly)->Unit(benchmark::kMillisecond);

void BM_PaintElementsOnly(benchmark::State& state) {
  auto measure = kalvaro::MakeTextMeasure(96);
  TPage page = kalvaro::ParsePage(Lines(), "big.mod", 10, measure);
  page.State.ScrollX = 2500;
  page.State.ScrollY = 2500;
  kalvaro::TViewSettings settings;
  settings.Zoom = 10;
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    kalvaro::PaintElements(painter, page, settings, image.size());
  }
}
BENCHMARK(BM_PaintElementsOnly)->Unit(benchmark::kMillisecond);

const kalvaro::testing::TempFile& BigModel() {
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

}  // namespace

// Text measurement and painting need a QGuiApplication.
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
