#include "cli/command.h"

namespace kalvaro::cli {
namespace {

int Run(const Args&, Output&) {
  throw UsageError("library list is not built yet");
}

}  // namespace

const Command& LibraryListCommand() {
  static const Command command{{"library", "list"},
                               "LIB.mtr [--json]",
                               "packed file names and sizes, the nine settings, the tree",
                               "",
                               {},
                               {},
                               0,
                               9,
                               &Run};
  return command;
}

}  // namespace kalvaro::cli
