/*
 * Prints one model as text: the record is loaded from the file and DumpModel writes it to the
 * output stream. The path is the only argument.
 */
#include "model/compare/model_dump.h"
#include "cli/command.h"
#include "model/formats/model_record.h"

namespace kalvaro::cli {
namespace {

int Run(const Args& args, Output& output) {
  // The record is loaded in full before DumpModel starts, so a file that fails to load throws with
  // nothing printed.
  DumpModel(output.Out, LoadModelRecord(args.Positionals[0]));
  return kExitOk;
}

}  // namespace

const Command& ModelDumpCommand() {
  // Built on the first call and shared after that, so the reference returned stays valid until the
  // program ends.
  static const Command command{
      {"model", "dump"},
      "FILE.mod",
      "every section and structure as stable lines of text, for git diff",
      "Prints every section of the model, one item per line, texts decoded to UTF-8 and\n"
      "quoted (control characters as \\xNN): the section sizes, the part table value, each\n"
      "part (kind, pins, reals, flags), each port (kind, value), the symbol extras records\n"
      "(hex) and lines, the used models, the block values and texts, the saved symbol, the\n"
      "schematic header, each component (kind, symbol, place, corner, orientation) with its\n"
      "value texts, each wire and bus with its points, and the symbol lines. A schematic that\n"
      "does not read is printed as its lines after a \"schematic error\" line. The same model\n"
      "always prints the same text.\n",
      {},
      {},
      1,
      1,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
