/*
 * Copies named models from one library into another. Run gathers the arguments into a CopyRequest,
 * reads both libraries, lets CopyModels work out the result and passes that to WriteTransfer,
 * which gets the target path and the output.
 */
#include "cli/command.h"
#include "cli/library_transfer_common.h"
#include "model/formats/library_file.h"
#include "model/transfer/tree_edit.h"

namespace kalvaro::cli {
namespace {

int Run(const Args& args, Output& output) {
  const std::string& from = args.Positionals[0];
  const std::string& to = args.Positionals[1];
  CopyRequest request;
  // Positionals are FROM, TO, then the models; the minimum of 3 below guarantees that begin() + 2
  // is valid and at least one model is named.
  request.Models.assign(args.Positionals.begin() + 2, args.Positionals.end());
  if (const std::string* group = args.Value("group")) request.Group = SplitGroupPath(*group);
  request.WithUsed = args.Has("with-used");
  request.Policy = ConflictPolicy(args);
  const LibraryImage source = ReadLibraryFile(from);
  // Both libraries are in memory before anything is written, since the target is an input as well
  // as the file to replace.
  const LibraryImage target = ReadLibraryFile(to);
  return WriteTransfer(CopyModels(source, target, request, from, to), to, from, output);
}

}  // namespace

// The maximum, -1 cast to std::size_t, is the largest value of that type, so the number of models
// has no practical limit.
const Command& LibraryCopyCommand() {
  static const Command command{
      {"library", "copy"},
      "FROM.mtr TO.mtr MODEL... [--group \"A/B\"] [--with-used] [--on-conflict "
      "fail|skip|replace]",
      "copies models from one library into another",
      "Copies each MODEL (a model file of FROM.mtr, \".mod\" may be left out) into TO.mtr,\n"
      "after TO's own files, and gives each an entry in the group of the tree that --group\n"
      "names (made when missing; the top level without it) unless the group has one.\n"
      "TO.mtr is written to a new file beside it and renamed over it, so a failed copy\n"
      "leaves it as it was. Prints a line per file added, kept the same, replaced or\n"
      "skipped and per entry added.\n"
      "  --group A/B   the group path, its parts joined by \"/\"\n"
      "  --with-used   also every model the models use, all the way down (without entries);\n"
      "                a used model neither library packs is named on stderr\n",
      {"group", "on-conflict"},
      {"with-used"},
      3,
      static_cast<std::size_t>(-1),
      &Run};
  return command;
}

}  // namespace kalvaro::cli
