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
  if (model.SchematicLines.empty()) return false;
  try {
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
  const ModelRecord oldModel = LoadModelRecord(oldPath);
  const ModelRecord newModel = LoadModelRecord(newPath);
  const std::vector<Difference> differences = DiffModels(oldModel, newModel);
  if (args.Has("json")) {
    output.Out << Json(Json::Object{{"Old", Json::Utf8(oldPath)},
                                    {"New", Json::Utf8(newPath)},
                                    {"Differences", DifferencesJson(differences)}})
               << "\n";
  } else {
    PrintDifferences(output.Out, differences);
  }
  const bool oldFault = ToldPageFault(oldModel, oldPath, output);
  if (ToldPageFault(newModel, newPath, output) || oldFault) return kExitBadInput;
  return DiffExitCode(args, !differences.empty());
}

}  // namespace

const Command& ModelDiffCommand() {
  static const std::string help =
      std::string(
          "Prints what changed from OLD to NEW, one line per difference, nothing when the two\n"
          "hold the same: parts (matched by name: kind, pins, reals, flags), ports (kind,\n"
          "value), symbol extras records and lines, used models, block values and texts, the\n"
          "saved symbol, schematic header fields (the component and wire counts aside),\n"
          "components and their value texts, and wires. Components are matched by name (their\n"
          "first value text), then by kind and place; each is added, removed, moved, turned,\n"
          "renamed or changed. Wires are compared as the segments they draw, so a wire split in\n"
          "two is no difference. A model whose page does not read has its schematic compared\n"
          "line by line; it is named on stderr and the exit code is 1. A line reads: item, quoted "
          "name, number, change, field, then\n"
          "old -> new:\n"
          "  component \"U1\" moved: (10, 20) -> (30, 20)\n") +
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
