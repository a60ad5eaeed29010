#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>

namespace kalvaro::bench {

// The main of a benchmark that needs widgets: the offscreen platform unless one is named, an
// application around the benchmarks, and release() to drop the widgets they kept before the
// application goes.
template <class Release>
int RunWidgetBenchmarks(int argc, char** argv, Release release) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  release();
  return 0;
}

}  // namespace kalvaro::bench
