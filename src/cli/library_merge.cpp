/*
 * Joins two libraries into a third. Both inputs are read whole into images, MergeLibraries joins
 * them under the chosen conflict policy, and WriteTransfer either writes the result or reports the
 * conflicts. Its return value is the exit code.
 */
#include "cli/command.h"
#include "cli/library_transfer_common.h"
#include "model/formats/library_file.h"

namespace kalvaro::cli {
namespace {

int Run(const Args& args, Output& output) {
  const auto [libraries, out] = SplitOutput(args, "OUT.mtr");
  // SplitOutput takes out "-o" and the file after it, so "A.mtr B.mtr -o OUT.mtr" leaves the two
  // inputs here.
  if (libraries.size() != 2) throw UsageError("library merge takes two libraries");
  const std::string& a = libraries[0];
  const std::string& b = libraries[1];
  const LibraryImage first = ReadLibraryFile(a);
  const LibraryImage second = ReadLibraryFile(b);
  // b goes in as the incoming library, so a conflict is reported as OUT.mtr's file differing from
  // B's.
  return WriteTransfer(MergeLibraries(first, second, ConflictPolicy(args), a, b), out, b, output);
}

}  // namespace

const Command& LibraryMergeCommand() {
  static const Command command{
      {"library", "merge"},
      "A.mtr B.mtr -o OUT.mtr [--on-conflict fail|skip|replace]",
      "joins two libraries into a third",
      "Writes OUT.mtr with A's settings, A's files then the files of B that A lacks, and A's\n"
      "tree with B's joined into it: groups of the same path become one, an entry already\n"
      "there is not added twice, and entries keep their order, A's first. A conflict is a\n"
      "model file both hold under one name with other bytes. OUT.mtr is written whole or\n"
      "not at all.\n"
      "  -o OUT.mtr    the library to write\n",
      {"on-conflict"},
      {},
      4,
      4,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
