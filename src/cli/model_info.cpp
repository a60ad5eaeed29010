/*
 * Loads one model file and prints a summary of it as text or as one JSON object. Run loads the
 * file, then ReadInfo triggers the further table loads and gathers the section sizes and the
 * schematic header into an Info. PrintText and PrintJson take that Info together with the same
 * ModelFile, because the lists and last indexes are still read from the model. ReadInfo therefore
 * has to run before either printer.
 */
#include <array>

#include "cli/command.h"
#include "cli/json.h"
#include "model/formats/model_file.h"

namespace kalvaro::cli {
namespace {

// Indexed from 0, while ModelFile::Section counts from 1, so entry 0 names section 1. If
// kSectionCount grew without a new name here, the last entries would be null pointers.
constexpr std::array<const char*, ModelFile::kSectionCount> kSectionNames = {
    "part table",  "port table",   "symbol extras", "used models",
    "block texts", "saved symbol", "schematic text"};

struct Info {
  std::array<std::int64_t, ModelFile::kSectionCount> Sizes{};
  std::string Header;
};

// Takes the model by non-const reference because the Load calls fill it; the printers then read
// those lists through a const reference.
Info ReadInfo(ModelFile& model) {
  model.LoadUsedModels();
  model.LoadBlockTexts();
  model.LoadSymbolExtras();
  Info info;
  for (int k = 1; k <= ModelFile::kSectionCount; ++k)
    info.Sizes[k - 1] = static_cast<std::int64_t>(model.Section(k).size());
  // Without schematic lines the header stays an empty string, and both output forms still show the
  // field.
  if (!model.SchematicLines().empty()) info.Header = model.SchematicLines()[0];
  return info;
}

void PrintLines(std::ostream& out, const char* title, const std::vector<std::string>& lines) {
  out << title << ":\n";
  for (const std::string& line : lines)
    out << "  " << line << "\n";
}

void PrintText(std::ostream& out, const std::string& path, const ModelFile& model,
               const Info& info) {
  out << "File: " << path << "\nSections:\n";
  // Sizes and names share the index k from 0; the printed number is k + 1, the section's own
  // number.
  for (int k = 0; k < ModelFile::kSectionCount; ++k)
    out << "  " << k + 1 << " " << kSectionNames[k] << ": " << info.Sizes[k] << " bytes\n";
  out << "LastPart: " << model.LastPart() << "\nLastPort: " << model.LastPort()
      << "\nLastExtra: " << model.LastExtra() << "\n";
  PrintLines(out, "Used models", model.UsedModels());
  PrintLines(out, "Block texts", model.BlockTexts());
  PrintLines(out, "Symbol extras", model.SymbolExtras());
  out << "Schematic header: " << info.Header << "\n";
}

void PrintJson(std::ostream& out, const std::string& path, const ModelFile& model,
               const Info& info) {
  Json::Array sizes;
  for (std::int64_t size : info.Sizes)
    sizes.emplace_back(size);
  Json json = Json::Object{
      {"File", Json::Utf8(path)},
      {"SectionSizes", std::move(sizes)},
      {"LastPart", model.LastPart()},
      {"LastPort", model.LastPort()},
      {"LastExtra", model.LastExtra()},
      {"UsedModels", Json::Strings(model.UsedModels())},
      {"BlockTexts", Json::Strings(model.BlockTexts())},
      {"SymbolExtras", Json::Strings(model.SymbolExtras())},
      {"SchematicHeader", info.Header},
  };
  out << json << "\n";
}

int Run(const Args& args, Output& output) {
  const std::string& path = args.Positionals[0];
  ModelFile model;
  model.LoadModelFile(path);
  Info info = ReadInfo(model);
  if (args.Has("json"))
    PrintJson(output.Out, path, model, info);
  else
    PrintText(output.Out, path, model, info);
  return kExitOk;
}

}  // namespace

const Command& ModelInfoCommand() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const Command command{
      {"model", "info"},
      "FILE.mod [--json]",
      "section sizes, table counts, used models, block texts, symbol extras, header",
      "Prints the sizes of the seven sections, LastPart, LastPort and LastExtra, the used\n"
      "models, the block texts, the symbol extras lines and the schematic header line.\n"
      "  --json   the same as one JSON object (SectionSizes, LastPart, LastPort, LastExtra,\n"
      "           UsedModels, BlockTexts, SymbolExtras, SchematicHeader)\n",
      {},
      {"json"},
      1,
      1,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
