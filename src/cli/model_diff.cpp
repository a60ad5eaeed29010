/*
 * Compares two model files and prints what changed, as text or as JSON. Run loads both records,
 * has DiffModels compare them and prints the result, then tries each model's page on its own to
 * see whether the schematic could be read. A page that cannot be read outranks the differences in
 * the exit code.
 */
#include "model/compare/model_diff.h"
#include "cli/command.h"
#include "cli/diff_output.h"
#include "model/formats/model_record.h"
#include "model/formats/page_text.h"
#include "model/text/errors.h"

namespace kalvaro::cli {
namespace {

// A page that does not read is compared line by line, as the library diff does; the user is
// told, and the exit code says the input was bad.
bool ToldPageFault(const ModelRecord& model, const std::string& path, Output& output) {
  // A model with no schematic lines has no page to read, so that is no fault.
  if (model.SchematicLines.empty()) return false;
  try {
    // The page itself is thrown away; the call is made only to see whether it throws. Other kinds
    // of exception pass through to the caller.
    ReadPageText(model.SchematicLines);
    return false;
  } catch (const FormatError& error) {
    output.Err << "kalvaro-cli: " << error.In(path).what()
               << "; its schematic was compared line by line\n";
    return true;
  }
}

int Run(const Args& args, Output& output) {
  const std::string& oldPath = args.Positionals[0];
  const std::string& newPath = args.Positionals[1];
  // Both files are loaded before anything is printed, so one that fails to load leaves no partial
  // output.
  const ModelRecord oldModel = LoadModelRecord(oldPath);
  const ModelRecord newModel = LoadModelRecord(newPath);
  const std::vector<Difference> differences = DiffModels(oldModel, newModel);
  // Page faults go to Err in both forms, so with --json the output stream carries only the JSON
  // value.
  if (args.Has("json")) {
    output.Out << Json(Json::Object{{"Old", Json::Utf8(oldPath)},
                                    {"New", Json::Utf8(newPath)},
                                    {"Differences", DifferencesJson(differences)}})
               << "\n";
  } else {
    PrintDifferences(output.Out, differences);
  }
  // Kept in a variable so that both models are checked. Joining the two calls with || would skip
  // the second once the first found a fault, and its message would be lost.
  const bool oldFault = ToldPageFault(oldModel, oldPath, output);
  // Returned whether or not there are differences and before DiffExitCode is asked, so --exit-code
  // does not hide a bad page.
  if (ToldPageFault(newModel, newPath, output) || oldFault) return kExitBadInput;
  return DiffExitCode(args, !differences.empty());
}

}  // namespace

const Command& ModelDiffCommand() {
  // Joined at run time because kDiffOptionsHelp is a separate constant. It stands before command,
  // which is initialised from it; both are built once, on the first call, and last until the
  // program ends.
  static const std::string help =
      std::string(
          "Prints what changed from OLD to NEW, one line per difference, nothing when the two\n"
          "hold the same: parts (matched by name: kind, pins, reals, flags), ports (kind,\n"
          "value), symbol extras records and lines, used models, block values and texts, the\n"
          "saved symbol, schematic header fields (the component and wire counts aside),\n"
          "components and their value texts, wires, and connections. Components are matched by\n"
          "name (their first value text), then by kind and place; each is added, removed, moved,\n"
          "turned, renamed or changed. Wires are compared as the segments they draw, so a wire\n"
          "split in two is no difference. Connections are compared by component and pin, not by\n"
          "wire, so a wire redrawn between the same pins changes none: a net a port or net label\n"
          "names tells each pin it lost or gained and a new name, any other net what its first\n"
          "pin both versions have joins now and joined before, and a net the other version has\n"
          "no match for was removed or added. A model whose page does not read has its\n"
          "schematic compared line by line; it is named on stderr and the exit code is 1. A\n"
          "line reads: item, quoted name, number, change, field, then old -> new; connections\n"
          "read in words:\n"
          "  component \"U1\" moved: (10, 20) -> (30, 20)\n"
          "  net CLK lost pin U2.B\n"
          "  net CLK renamed: CLK -> CLKIN\n"
          "  U1 pin Y now joins U3 pin A, was U2 pin A\n"
          "  net removed: U1.Y, U2.A\n") +
      kDiffOptionsHelp;
  static const Command command{{"model", "diff"},
                               "OLD.mod NEW.mod [--json] [--exit-code]",
                               "what changed between two versions of a model",
                               help,
                               {},
                               {"json", "exit-code"},
                               2,
                               2,
                               &Run};
  return command;
}

}  // namespace kalvaro::cli
