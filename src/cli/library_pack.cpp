#include "cli/command.h"

namespace kalvaro::cli {
namespace {

int Run(const Args&, Output&) {
  throw UsageError("library pack is not built yet");
}

}  // namespace

const Command& LibraryPackCommand() {
  static const Command command{{"library", "pack"},
                               "DIR LIB.mtr [--settings FILE]",
                               "packs the ordinary files of DIR into a library",
                               "",
                               {},
                               {},
                               0,
                               9,
                               &Run};
  return command;
}

}  // namespace kalvaro::cli
