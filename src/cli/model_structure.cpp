/*
 * Prints a model's structure by gates as lines of three columns separated by tabs.
 * StructureByGates builds the rows from the loaded file, and Run writes them in the order given.
 */
#include "cli/command.h"
#include "model/formats/model_file.h"
#include "model/formats/structure_rows.h"

namespace kalvaro::cli {
namespace {

int Run(const Args& args, Output& output) {
  ModelFile model;
  model.LoadModelFile(args.Positionals[0]);
  // The fields are written as they are, so blanks inside them, such as one after a kind name,
  // reach the output.
  for (const StructureRow& row : StructureByGates(model))
    output.Out << row.Label << "\t" << row.KindName << "\t" << row.Pins << "\n";
  return kExitOk;
}

}  // namespace

const Command& ModelStructureCommand() {
  static const Command command{
      {"model", "structure"},
      "FILE.mod",
      "the structure by gates: one row per part",
      "Prints the rows of the structure by gates report, one per part, the three columns\n"
      "separated by a TAB: the row label (Part 01 ...), the part kind name and the pins, as in\n"
      "  Part 01<TAB>AND <TAB>Pins=[ 3 5 7]\n",
      {},
      {},
      1,
      1,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
