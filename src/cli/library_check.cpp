/*
 * Reads one library, checks its contents and reports on stdout: a line per finding, then a summary
 * with the counts. Faults and warnings are printed the same way; the fault count alone decides the
 * exit code.
 */
#include "model/formats/library_check.h"
#include "cli/command.h"
#include "model/formats/library_file.h"

namespace kalvaro::cli {
namespace {

int Run(const Args& args, Output& output) {
  // Indexing without a test relies on the command's limits of 1 and 1 positionals below.
  const std::string& path = args.Positionals[0];
  const LibraryImage image = ReadLibraryFile(path);
  const LibraryCheckResult result = CheckLibrary(ContentsOf(image, path));
  for (const LibraryFinding& finding : result.Findings)
    output.Out << finding.Line() << "\n";
  output.Out << path << ": " << image.Files.size() << " files, " << result.ReadableModels
             << " readable models, " << result.Faults << " faults, " << result.Warnings
             << " warnings\n";
  // Warnings do not fail the command: 0 faults and 3 warnings give kExitOk, a single fault gives
  // kExitBadInput.
  return result.Faults > 0 ? kExitBadInput : kExitOk;
}

}  // namespace

// The command is a function static, made on the first call, so the returned reference stays valid
// afterwards.
const Command& LibraryCheckCommand() {
  static const Command command{
      {"library", "check"},
      "LIB.mtr",
      "reads every file: damaged models, missing used models, tree faults, unreached files",
      "Reads the whole library (a damaged library is refused at once, exit 1), then every\n"
      "packed model file (*.mod) in full, the tree file and the used models lists. Prints one\n"
      "line per finding, then a summary line. Faults (exit 1):\n"
      "  damaged model       a model file that does not read (the reader's message);\n"
      "  missing used model  a used models name whose NAME.mod is not packed;\n"
      "  unreadable tree     no ListModel.tre, or a level jump in it.\n"
      "Warnings (exit 0: the program opens and shows such a library):\n"
      "  dangling tree entry  an entry without children whose text names no packed file;\n"
      "  unreached model      a *.mod file no tree entry and no used models list leads to\n"
      "                       (the next Save would delete it);\n"
      "  skipped name, replaced file, trailing bytes: oddities of the packing.\n"
      "Names compare without regard to letter case.\n",
      {},
      {},
      1,
      1,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
