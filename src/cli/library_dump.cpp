/*
 * Prints a whole library as text, leaving the format to DumpLibrary, which writes straight to the
 * command's output.
 */
#include "model/compare/library_dump.h"
#include "cli/command.h"
#include "model/formats/library_file.h"

namespace kalvaro::cli {
namespace {

int Run(const Args& args, Output& output) {
  const std::string& path = args.Positionals[0];
  // The library is read before DumpLibrary is entered, so a read that throws leaves stdout empty.
  // Once the dump returns, the exit code is kExitOk, even if some model came out as an error line.
  DumpLibrary(output.Out, ReadLibraryFile(path), path);
  return kExitOk;
}

}  // namespace

const Command& LibraryDumpCommand() {
  static const Command command{
      {"library", "dump"},
      "LIB.mtr",
      "the settings, files, tree and every model as stable lines of text, for git diff",
      "Prints the nine settings lines, the packed files by name (letter case aside) with\n"
      "their sizes, the tree (two blanks per level), then every model file as \"model dump\"\n"
      "prints it with \"NAME.mod: \" in front of each line, and a checksum of every other file.\n"
      "A model that does not read is one \"NAME.mod: error:\" line. The text does not depend\n"
      "on the order the library packs its files in.\n",
      {},
      {},
      1,
      1,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
