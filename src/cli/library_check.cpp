#include "cli/command.h"

namespace kalvaro::cli {
namespace {

int Run(const Args&, Output&) {
  throw UsageError("library check is not built yet");
}

}  // namespace

const Command& LibraryCheckCommand() {
  static const Command command{{"library", "check"},
                               "LIB.mtr",
                               "reads every file and reports damage; exit 1 when any",
                               "",
                               {},
                               {},
                               0,
                               9,
                               &Run};
  return command;
}

}  // namespace kalvaro::cli
