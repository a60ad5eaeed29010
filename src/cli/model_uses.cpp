/*
 * Prints the names in a model file's used models list, one per line and in the order stored.
 */
#include "cli/command.h"
#include "model/formats/model_file.h"

namespace kalvaro::cli {
namespace {

int Run(const Args& args, Output& output) {
  ModelFile model;
  model.LoadModelFile(args.Positionals[0]);
  // The list is a separate step after loading the file; it has to be filled before UsedModels is
  // read below.
  model.LoadUsedModels();
  for (const std::string& name : model.UsedModels())
    output.Out << name << "\n";
  return kExitOk;
}

}  // namespace

const Command& ModelUsesCommand() {
  static const Command command{
      {"model", "uses"},
      "FILE.mod",
      "the used models list, one name per line",
      "Prints the used models list of the model file, one name per line. The first name is\n"
      "the model itself; the others are the models it uses as sub-blocks.\n",
      {},
      {},
      1,
      1,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
