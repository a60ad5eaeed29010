#include "cli/command.h"

namespace kalvaro::cli {
namespace {

int Run(const Args&, Output&) {
  throw UsageError("render is not built yet");
}

}  // namespace

const Command& RenderCommand() {
  static const Command command{{"render"},
                               "INPUT -o OUT.png|.svg|.pdf [--zoom Z] [--model NAME] [--symbol "
                               "save|data|sample] [--alone-color RGB] [--no-grid]",
                               "draws a page or a block symbol to PNG, SVG or PDF",
                               "",
                               {},
                               {},
                               0,
                               9,
                               &Run};
  return command;
}

}  // namespace kalvaro::cli
