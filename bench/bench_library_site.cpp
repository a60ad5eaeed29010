// The site of a 2,000-model library against drawing the same pages to SVG files, one per
// model, on the same threads: the site draws each page once more for nothing but its links,
// tables and search index, so it should take at most 1.3 times as long. Both write their
// files through the atomic writer; the SVG loop is what a batch export of the library to
// SVG does (read, lay out, draw the whole sheet, write). The site shows only the part of the
// sheet that its page draws on; the cropped loop draws that part alone, so that the two
// differ only in what the site adds (links, tables, index).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "big_library.h"
#include "drawing/drawn_extent.h"
#include "drawing/element_painter.h"
#include "drawing/page_picture.h"
#include "drawing/page_reader.h"
#include "drawing/sheet_painter.h"
#include "drawing/text_measure.h"
#include "model/files/file_names.h"
#include "model/formats/model_record.h"
#include "publish/pictures/picture_export.h"
#include "publish/publish_source.h"
#include "publish/site/library_site.h"
#include "publish/site/svg_text.h"
#include "support/page_lines.h"
#include "support/temp_folder.h"

namespace {

using namespace kalvaro;

// BENCH_MODELS=N in the environment writes a library of N models instead, for a quick look.
const int kModels = std::getenv("BENCH_MODELS") ? std::atoi(std::getenv("BENCH_MODELS")) : 2000;
constexpr int kComponents = 60;  // a page of 60 gates and wires, about 6 KB a model

testing::TempFolder* folder = nullptr;

const PublishSource& Source() {
  static const PublishSource source = ReadPublishSource((*folder / "bench.mtr").string());
  return source;
}

unsigned Threads(const benchmark::State& state) {
  return static_cast<unsigned>(state.range(0));
}

// The sheet pixels the page draws with two grid steps around, as the site shows it.
QRect Drawn(const Page& page, const QSize& sheet, const TextMeasure& measure, std::int32_t zoom) {
  const std::optional<SheetBox> box = DrawnExtent(page, measure);
  if (!box) return QRect(QPoint(0, 0), sheet);
  return QRect(
             QPoint(static_cast<int>(box->Left - 2 * zoom), static_cast<int>(box->Top - 2 * zoom)),
             QPoint(static_cast<int>(box->Right + 2 * zoom),
                    static_cast<int>(box->Bottom + 2 * zoom)))
      .intersected(QRect(QPoint(0, 0), sheet));
}

// Each model's page to an SVG file of its own (out empty: to SVG in memory only): the whole
// sheet, as a batch export draws it, or (cropped) only the part the site shows. A picture
// file is written as the render command writes it, which also looks for leftovers of
// interrupted writes in its folder each time.
void DrawSvgFiles(const std::filesystem::path& out, unsigned threads, bool cropped) {
  const PublishSource& source = Source();
  const TextMeasure measure = MakeTextMeasure(96);
  std::atomic<std::size_t> next = 0;
  auto work = [&] {
    for (std::size_t i = next++; i < source.Library.Files.size(); i = next++) {
      const LibraryChunk& file = source.Library.Files[i];
      if (!HasModelExtension(file.Name)) continue;
      const ModelRecord model =
          ReadModelRecord(std::string(source.Library.Content(file)), file.Name);
      Page page = ReadModelPage(model, source.Settings.Zoom, measure);
      page.State.ScrollX = page.State.ScrollY = 0;
      QSize size(static_cast<int>(SheetPixelWidth(page.State, source.Settings.Zoom)),
                 static_cast<int>(SheetPixelHeight(page.State, source.Settings.Zoom)));
      if (cropped) {
        const QRect shown = Drawn(page, size, measure, source.Settings.Zoom);
        page.State.ScrollX = shown.left();
        page.State.ScrollY = shown.top();
        size = shown.size();
      }
      const auto paint = [&](QPainter& painter) {
        PaintSheet(painter, size, page.State, source.Settings);
        PaintElements(painter, page, source.Settings, size);
      };
      if (out.empty())
        benchmark::DoNotOptimize(SvgMarkup(size, paint, file.Name).size());
      else
        WritePicture((out / (file.Name + ".svg")).string(), PictureFormat::Svg, size, paint);
    }
  };
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t)
    workers.emplace_back(work);
  for (std::thread& worker : workers)
    worker.join();
}

void BM_SvgFiles(benchmark::State& state) {
  const std::filesystem::path out = *folder / "svg";
  std::filesystem::create_directory(out);
  for (auto _ : state)
    DrawSvgFiles(out, Threads(state), false);
  state.counters["models"] = kModels;
}
BENCHMARK(BM_SvgFiles)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SvgFilesCropped(benchmark::State& state) {
  const std::filesystem::path out = *folder / "svg-cropped";
  std::filesystem::create_directory(out);
  for (auto _ : state)
    DrawSvgFiles(out, Threads(state), true);
  state.counters["models"] = kModels;
}
BENCHMARK(BM_SvgFilesCropped)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SvgInMemory(benchmark::State& state) {
  for (auto _ : state)
    DrawSvgFiles({}, Threads(state), false);
  state.counters["models"] = kModels;
}
BENCHMARK(BM_SvgInMemory)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The batch export of the whole library to SVG, as render --all --format svg runs it.
void BM_BatchSvgExport(benchmark::State& state) {
  SilentProgress progress;
  PictureExportOptions options;
  options.Folder = *folder / "batch";
  options.Format = PictureFormat::Svg;
  options.Settings = Source().Settings;
  options.Threads = Threads(state);
  for (auto _ : state) {
    const ExportResult result = ExportPictures(Source(), options, progress);
    if (!result.Faults.empty()) state.SkipWithError(result.Faults.front().c_str());
  }
  state.counters["models"] = kModels;
}
BENCHMARK(BM_BatchSvgExport)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Site(benchmark::State& state) {
  SilentProgress progress;
  for (auto _ : state) {
    const ExportResult report =
        WriteLibrarySite(Source(), (*folder / "site").string(), progress, Threads(state));
    if (report.Pages != static_cast<std::size_t>(kModels))
      state.SkipWithError("the site lacks pages");
  }
  state.counters["models"] = kModels;
}
BENCHMARK(BM_Site)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Fonts and painting need a QGuiApplication; the pages are drawn on worker threads.
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  testing::TempFolder temp;
  folder = &temp;
  bench::BigLibraryShape shape;
  shape.Models = kModels;
  shape.Components = kComponents;
  shape.Symbol = testing::GateSymbol(1);
  bench::WriteBigLibrary((temp / "bench.mtr").string(), shape);
  std::printf("library: %d models, %.1f MB\n", kModels,
              static_cast<double>(std::filesystem::file_size(temp / "bench.mtr")) / 1e6);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
