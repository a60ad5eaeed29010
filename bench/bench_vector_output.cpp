// kalvaro-cli render to SVG and PDF against a plain QPainter program that draws the same
// gates straight onto the same devices, with no parsing, no layout and no tidying of the
// markup: one row per format and page size (1,000 and 5,000 gates) runs both in turn and
// reports both, side by side: kalvaro_ms and plain_ms, their ratio, and the file sizes.
//
// Instructions, the steadier figure, come from callgrind over one run of each, both programs
// warmed up before the benchmarks start (one command line):
//   valgrind --tool=callgrind --collect-atstart=no
//     --toggle-collect='benchmark::RunSpecifiedBenchmarks()' --callgrind-out-file=vector.out
//     ./bench_vector_output --benchmark_filter='svg/1000' --benchmark_min_time=0
// then
//   callgrind_annotate --inclusive=yes vector.out | grep -E 'KalvaroPicture|PlainPicture'
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "support/model_file_builder.h"

namespace {

constexpr int kPitch = 40;  // description units between gates
constexpr int kScale = 2;   // pixels per unit at zoom 10

// A gate: an eight-point filled body, an arc, three pins with names and three texts.
const std::string kGate =
    "GATE,8,20,20;601,1;0,0;"
    "3,16777215,0,0,0,7;5,0,12,0,15,3,15,17,12,20,5,20,3,17,3,3;"
    "4,0,0,0,0;5,0,15,20,10,20,10,0;"
    "7,A,1,0,0,0,0,1,0,0;0,5,5,5;"
    "7,B,2,0,0,0,0,1,0,0;0,15,5,15;"
    "7,Y,3,0,0,0,0,1,0,0;20,10,15,10;"
    "5,0,0,2,0,Arial,AND,0,0,0;7,4,0,0;"
    "5,0,0,2,0,Arial,U1,0,0,0;7,9,0,0;"
    "5,0,0,2,0,Arial,74,0,0,0;7,14,0,0;";

int Side(int gates) {
  int side = 1;
  while (side * side < gates)
    ++side;
  return side;
}

QPoint GateAt(int i, int side) {
  return {50 + (i % side) * kPitch, 50 + (i / side) * kPitch};
}

// Three wires from each gate's output.
std::vector<std::string> PageLines(int gates) {
  const int side = Side(gates), sheet = side * kPitch + 100;
  std::vector<std::string> lines;
  lines.push_back("5," + std::to_string(gates - 1) + "," + std::to_string(3 * gates - 1) +
                  ",0,0,0," + std::to_string(sheet) + "," + std::to_string(sheet) +
                  ",0,0,0,0,0,0,0,0,0");
  for (int i = 0; i < gates; ++i) {
    const QPoint at = GateAt(i, side);
    lines.push_back("0;5;" + std::to_string(at.x()) + "," + std::to_string(at.y()) +
                    ",0,0;0,0,0;0;");
  }
  for (int i = 0; i < gates; ++i) {
    const QPoint out = GateAt(i, side) + QPoint(20, 10);
    for (int w = 0; w < 3; ++w)
      lines.push_back("1;0;" + std::to_string(out.x()) + "," + std::to_string(out.y()) + ";" +
                      std::to_string(out.x() + 5 + 3 * w) + "," + std::to_string(out.y() + 5 * w) +
                      ";");
  }
  lines.push_back(kGate);
  return lines;
}

const std::string& ModelFile(int gates) {
  static std::map<int, std::string> files;
  auto found = files.find(gates);
  if (found != files.end()) return found->second;
  kalvaro::testing::ModelFileBuilder builder;
  builder.UsedModel("gates");
  for (const std::string& line : PageLines(gates))
    builder.Schematic(line);
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("kalvaro-bench-gates-" + std::to_string(gates) + ".mod"))
                               .string();
  std::ofstream(path, std::ios::binary) << builder.Bytes();
  return files.emplace(gates, path).first->second;
}

std::string OutputPath(const char* who, const char* ending) {
  return (std::filesystem::temp_directory_path() /
          (std::string("kalvaro-bench-out") + who + ending))
      .string();
}

double FileKilobytes(const std::string& path) {
  return static_cast<double>(std::filesystem::file_size(path)) / 1024;
}

// The same gates drawn by hand: the body, the arc, the pins and their names, the texts, the
// wires, each gate with the pens and brushes it needs.
void DrawGates(QPainter& painter, int gates) {
  const int side = Side(gates);
  QFont font("Arial");
  font.setPixelSize(8);
  painter.setFont(font);
  const QPen black(Qt::black, 1), red(Qt::red, 1), blue(Qt::blue, 1);
  for (int i = 0; i < gates; ++i) {
    const QPoint o = GateAt(i, side) * kScale;
    auto p = [&](int x, int y) { return o + QPoint(x, y) * kScale; };
    painter.setPen(black);
    painter.setBrush(Qt::white);
    const QPoint body[] = {p(5, 0),   p(12, 0), p(15, 3), p(15, 17),
                           p(12, 20), p(5, 20), p(3, 17), p(3, 3)};
    painter.drawPolygon(body, 8);
    painter.drawArc(QRect(p(5, 0), p(15, 20)), 0, 180 * 16);
    painter.setPen(red);
    painter.drawLine(p(0, 5), p(5, 5));
    painter.drawLine(p(0, 15), p(5, 15));
    painter.drawLine(p(20, 10), p(15, 10));
    painter.setPen(black);
    painter.drawText(p(6, 6), "A");
    painter.drawText(p(6, 16), "B");
    painter.drawText(p(12, 11), "Y");
    painter.drawText(p(7, 6), "AND");
    painter.drawText(p(7, 11), "U1");
    painter.drawText(p(7, 16), "74");
    painter.setPen(blue);
    const QPoint out = p(20, 10);
    for (int w = 0; w < 3; ++w)
      painter.drawLine(out, out + QPoint(5 + 3 * w, 5 * w) * kScale);
  }
}

QSize PictureSize(int gates) {
  const int sheet = (Side(gates) * kPitch + 100) * kScale;
  return {sheet, sheet};
}

void WriteBytes(const std::string& path, const QByteArray& bytes) {
  QFile file(QString::fromStdString(path));
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

void PlainSvg(QIODevice& device, int gates) {
  QSvgGenerator svg;
  svg.setOutputDevice(&device);
  svg.setSize(PictureSize(gates));
  svg.setResolution(96);
  QPainter painter(&svg);
  DrawGates(painter, gates);
}

void PlainPdf(QIODevice& device, int gates) {
  QPdfWriter pdf(&device);
  pdf.setResolution(96);
  const QSize size = PictureSize(gates);
  pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(size) * 0.75, QPageSize::Point),
                                QPageLayout::Portrait, QMarginsF()));
  QPainter painter(&pdf);
  DrawGates(painter, gates);
}

// The two programs, each writing its file; named for callgrind's report.
[[gnu::noinline]] bool KalvaroPicture(const std::string& model, const std::string& out) {
  std::ostringstream output, errors;
  return kalvaro::cli::RunCli({"render", model, "-o", out, "--no-grid", "--zoom", "10"}, output,
                              errors) == 0;
}

[[gnu::noinline]] void PlainPicture(bool svg, int gates, const std::string& out) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (svg)
    PlainSvg(buffer, gates);
  else
    PlainPdf(buffer, gates);
  WriteBytes(out, bytes);
}

double Seconds(std::chrono::steady_clock::duration time) {
  return std::chrono::duration<double>(time).count();
}

void BM_Vector(benchmark::State& state, const char* ending) {
  const int gates = static_cast<int>(state.range(0));
  const bool svg = std::string(ending) == ".svg";
  const std::string& model = ModelFile(gates);
  const std::string kalvaroOut = OutputPath("-kalvaro", ending);
  const std::string plainOut = OutputPath("-plain", ending);
  std::chrono::steady_clock::duration kalvaro{}, plain{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!KalvaroPicture(model, kalvaroOut)) state.SkipWithError("kalvaro-cli render failed");
    const auto middle = std::chrono::steady_clock::now();
    PlainPicture(svg, gates, plainOut);
    const auto end = std::chrono::steady_clock::now();
    kalvaro += middle - start;
    plain += end - middle;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["kalvaro_ms"] = Seconds(kalvaro) * 1000 / runs;
  state.counters["plain_ms"] = Seconds(plain) * 1000 / runs;
  state.counters["kalvaro/plain"] = Seconds(kalvaro) / Seconds(plain);
  state.counters["kalvaro_KB"] = FileKilobytes(kalvaroOut);
  state.counters["plain_KB"] = FileKilobytes(plainOut);
}

BENCHMARK_CAPTURE(BM_Vector, svg, ".svg")->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Vector, pdf, ".pdf")->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Fonts, glyph caches and the devices' first set-up are paid here, by both programs, so that
// neither pays them for the other inside a measured run.
void WarmUp() {
  const std::string& model = ModelFile(4);
  for (const char* ending : {".svg", ".pdf"}) {
    KalvaroPicture(model, OutputPath("-kalvaro", ending));
    PlainPicture(std::string(ending) == ".svg", 4, OutputPath("-plain", ending));
  }
}

}  // namespace

// Fonts and painting need a QGuiApplication.
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // The font database loads on the first text measured: before any benchmark, not in one.
  QFontMetrics(QFont("Arial")).horizontalAdvance(QStringLiteral("A"));
  WarmUp();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
