/*
 * Writes one group of a library as a library of its own. Run separates the output file from the
 * other positionals, reads the library, lets ExtractGroup build the part and passes it to
 * WriteTransfer.
 */
#include "cli/command.h"
#include "cli/library_transfer_common.h"
#include "model/formats/library_file.h"
#include "model/transfer/tree_edit.h"

namespace kalvaro::cli {
namespace {

int Run(const Args& args, Output& output) {
  const auto [libraries, out] = SplitOutput(args, "PART.mtr");
  const std::string* group = args.Value("group");
  // These two checks come before the file is read and guard what follows: libraries[0] needs an
  // element, and *group needs the option to be present.
  if (libraries.size() != 1) throw UsageError("library extract takes one library");
  if (group == nullptr) throw UsageError("--group names the group to extract");
  const LibraryImage image = ReadLibraryFile(libraries[0]);
  return WriteTransfer(ExtractGroup(image, SplitGroupPath(*group), libraries[0]), out, libraries[0],
                       output);
}

}  // namespace

// Exactly three positionals are taken, because "-o" and PART.mtr count along with LIB.mtr; --group
// is a named option and does not.
const Command& LibraryExtractCommand() {
  static const Command command{
      {"library", "extract"},
      "LIB.mtr -o PART.mtr --group \"A/B\"",
      "writes one group of a library as a library of its own",
      "Writes PART.mtr with LIB's settings, the models of the group's entries with every\n"
      "model they use, all the way down, and a tree of the group alone (the group at the\n"
      "top). A used model LIB does not pack is named on stderr. PART.mtr is written whole\n"
      "or not at all.\n"
      "  -o PART.mtr   the library to write\n"
      "  --group A/B   the group path, its parts joined by \"/\"\n",
      {"group"},
      {},
      3,
      3,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
