/*
 * Compares two libraries and prints the result as text or JSON. DiffLibraries yields the top-level
 * differences plus a map from file name to the differences inside that model; InsideOf joins the
 * two for both printers, so they nest the same files. Faults go to stderr after the normal output
 * and take precedence in the exit code.
 */
#include "model/compare/library_diff.h"
#include "cli/command.h"
#include "cli/diff_output.h"

namespace kalvaro::cli {
namespace {

// Returns the differences inside a changed file, or null when the entry is something else or the
// map has nothing under its name. The pointer leads into diff and is good only as long as diff
// lives.
const std::vector<Difference>* InsideOf(const LibraryDiff& diff, const Difference& d) {
  if (d.Item != "file" || d.Change != ChangeKind::Changed) return nullptr;
  auto found = diff.ModelDifferences.find(d.Name);
  return found == diff.ModelDifferences.end() ? nullptr : &found->second;
}

void PrintText(std::ostream& out, const LibraryDiff& diff) {
  for (const Difference& d : diff.Differences) {
    out << DifferenceLine(d) << "\n";
    if (const auto* inside = InsideOf(diff, d)) PrintDifferences(out, *inside, "  ");
  }
}

void PrintJson(std::ostream& out, const LibraryDiff& diff, const std::string& oldPath,
               const std::string& newPath) {
  Json::Array differences;
  for (const Difference& d : diff.Differences) {
    const auto* inside = InsideOf(diff, d);
    // Without inner differences the entry takes the common form. With them it is built here,
    // because DifferenceJson has no place for a nested list; Index, Field, Old and New are not
    // carried over.
    differences.push_back(inside == nullptr
                              ? DifferenceJson(d)
                              : Json(Json::Object{{"Item", d.Item},
                                                  {"Name", d.Name},
                                                  {"Change", "changed"},
                                                  {"Differences", DifferencesJson(*inside)}}));
  }
  out << Json(Json::Object{{"Old", Json::Utf8(oldPath)},
                           {"New", Json::Utf8(newPath)},
                           {"Differences", std::move(differences)}})
      << "\n";
}

int Run(const Args& args, Output& output) {
  const std::string& oldPath = args.Positionals[0];
  const std::string& newPath = args.Positionals[1];
  const LibraryDiff diff =
      DiffLibraries(ReadLibraryFile(oldPath), ReadLibraryFile(newPath), oldPath, newPath);
  if (args.Has("json"))
    PrintJson(output.Out, diff, oldPath, newPath);
  else
    PrintText(output.Out, diff);
  for (const std::string& fault : diff.Faults)
    output.Err << "kalvaro-cli: " << fault << "; compared by its bytes alone\n";
  // A fault outranks --exit-code: if one model could not be read and the libraries differ, the
  // result is kExitBadInput, not kExitDifferent. Without faults the flag decides.
  if (!diff.Faults.empty()) return kExitBadInput;
  return DiffExitCode(args, !diff.Empty());
}

}  // namespace

const Command& LibraryDiffCommand() {
  // Starts from a std::string because two string literals held as pointers cannot be joined with
  // +. It is static, and stands before command, whose initializer uses it.
  static const std::string help =
      std::string(
          "Prints what changed from OLD to NEW, one line per difference, nothing when the two\n"
          "hold the same: settings lines, files removed, added and renamed (same bytes under a\n"
          "new name), tree entries added, removed and moved to another group (model entries\n"
          "matched by file name), tree groups added, removed and renamed, then each changed\n"
          "file; under a changed model file, indented, the differences inside it as \"model\n"
          "diff\" prints them, connections included. The order the files are packed in is no\n"
          "difference. A changed model that does not read in one version is compared by its\n"
          "bytes, named on stderr, and the exit code is 1. In JSON a changed model file carries\n"
          "its own Differences.\n") +
      kDiffOptionsHelp +
      "Use as a git difftool:\n"
      "  git difftool --no-prompt --extcmd=\"kalvaro-cli library diff\" HEAD~1 -- LIB.mtr\n";
  static const Command command{{"library", "diff"},
                               "OLD.mtr NEW.mtr [--json] [--exit-code]",
                               "what changed between two versions of a library",
                               help,
                               {},
                               {"json", "exit-code"},
                               2,
                               2,
                               &Run};
  return command;
}

}  // namespace kalvaro::cli
