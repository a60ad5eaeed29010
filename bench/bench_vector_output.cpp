// kalvaro-cli render to SVG and PDF against a plain QPainter program that draws the same
// gates straight onto the same devices, with no parsing and no layout: time and file size
// side by side, for pages of 1,000 and 5,000 gates.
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

std::string OutputPath(const char* ending) {
  return (std::filesystem::temp_directory_path() / (std::string("kalvaro-bench-out") + ending))
      .string();
}

void ReportSize(benchmark::State& state, const std::string& path) {
  state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024;
}

void BM_KalvaroRender(benchmark::State& state, const char* ending) {
  const std::string out = OutputPath(ending);
  const std::string& model = ModelFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::ostringstream output, errors;
    if (kalvaro::cli::RunCli({"render", model, "-o", out, "--no-grid", "--zoom", "10"}, output,
                             errors) != 0)
      state.SkipWithError(errors.str().c_str());
  }
  ReportSize(state, out);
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

void BM_PlainSvg(benchmark::State& state) {
  const int gates = static_cast<int>(state.range(0));
  const std::string out = OutputPath(".svg");
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      svg.setSize(PictureSize(gates));
      svg.setResolution(96);
      QPainter painter(&svg);
      DrawGates(painter, gates);
    }
    WriteBytes(out, bytes);
  }
  ReportSize(state, out);
}

void BM_PlainPdf(benchmark::State& state) {
  const int gates = static_cast<int>(state.range(0));
  const std::string out = OutputPath(".pdf");
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
      QPdfWriter pdf(&buffer);
      pdf.setResolution(96);
      const QSize size = PictureSize(gates);
      pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(size) * 0.75, QPageSize::Point),
                                    QPageLayout::Portrait, QMarginsF()));
      QPainter painter(&pdf);
      DrawGates(painter, gates);
    }
    WriteBytes(out, bytes);
  }
  ReportSize(state, out);
}

BENCHMARK_CAPTURE(BM_KalvaroRender, svg, ".svg")
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSvg)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KalvaroRender, pdf, ".pdf")
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPdf)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

// Fonts and painting need a QGuiApplication.
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // The font database loads on the first text measured: before any benchmark, not in one.
  QFontMetrics(QFont("Arial")).horizontalAdvance(QStringLiteral("A"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
