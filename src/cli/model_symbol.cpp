#include "cli/command.h"

namespace kalvaro::cli {
namespace {

int Run(const Args&, Output&) {
  throw UsageError("model symbol is not built yet");
}

}  // namespace

const Command& ModelSymbolCommand() {
  static const Command command{{"model", "symbol"},
                               "FILE.mod --method save|data|sample",
                               "the block symbol page description, one line",
                               "",
                               {},
                               {},
                               0,
                               9,
                               &Run};
  return command;
}

}  // namespace kalvaro::cli
