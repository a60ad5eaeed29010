/*
 * Prints the port table of a model file, one port per line, in table order. Loading the file is
 * enough before ports are read; no further load call is made.
 */
#include "cli/command.h"
#include "model/formats/model_file.h"

namespace kalvaro::cli {
namespace {

int Run(const Args& args, Output& output) {
  ModelFile model;
  model.LoadModelFile(args.Positionals[0]);
  Port port;
  // LastPort is the last index, not a count, hence the <=; a value of -1 prints nothing.
  for (std::int32_t i = 0; i <= model.LastPort(); ++i) {
    model.ReadPort(i, port);
    output.Out << static_cast<int>(port.Kind) << "\t" << port.Name << "\n";
  }
  return kExitOk;
}

}  // namespace

const Command& ModelPortsCommand() {
  static const Command command{
      {"model", "ports"},
      "FILE.mod",
      "the port table: kind code, TAB, name",
      "Prints one port per line: its kind code (10 output, 11 input, 12 bidirectional, other\n"
      "codes are ports the block symbol does not show), a TAB, and its name.\n",
      {},
      {},
      1,
      1,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
