#include "cli/command.h"

namespace kalvaro::cli {
namespace {

int Run(const Args&, Output&) {
  throw UsageError("model page is not built yet");
}

}  // namespace

const Command& ModelPageCommand() {
  static const Command command{{"model", "page"},
                               "FILE.mod [--zoom Z] --json",
                               "the laid-out page as JSON",
                               "",
                               {},
                               {},
                               0,
                               9,
                               &Run};
  return command;
}

}  // namespace kalvaro::cli
