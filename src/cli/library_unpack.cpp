#include "cli/command.h"

namespace kalvaro::cli {
namespace {

int Run(const Args&, Output&) {
  throw UsageError("library unpack is not built yet");
}

}  // namespace

const Command& LibraryUnpackCommand() {
  static const Command command{{"library", "unpack"},
                               "LIB.mtr DIR",
                               "writes the packed files into DIR",
                               "",
                               {},
                               {},
                               0,
                               9,
                               &Run};
  return command;
}

}  // namespace kalvaro::cli
