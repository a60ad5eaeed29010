/*
 * Decodes a model's bytes with a ModelFile and gathers the results in a ModelRecord.
 * LoadModelRecord reads the file and hands its bytes to ReadModelRecord, which runs the loaders
 * before it takes any result. A model without a saved symbol still gives a record;
 * RequireSavedSymbol turns the gap into an error when a caller needs the symbol.
 */
#include "model/model_record.h"

#include <utility>

#include "model/errors.h"
#include "model/file_bytes.h"

namespace kalvaro {
namespace {

constexpr const char* kSavedSymbolPlace = "section 6 (saved symbol)";

std::vector<Part> ReadParts(const ModelFile& model) {
  std::vector<Part> parts(static_cast<std::size_t>(model.NumberOfParts()));
  for (std::size_t i = 0; i < parts.size(); ++i)
    model.ReadPart(static_cast<std::int32_t>(i), parts[i]);
  return parts;
}

std::vector<Port> ReadPorts(const ModelFile& model) {
  // LastPort is an index, not a count, hence the + 1: a value of 3 gives ports 0 to 3, and -1
  // gives none.
  std::vector<Port> ports(static_cast<std::size_t>(model.LastPort() + 1));
  for (std::size_t i = 0; i < ports.size(); ++i)
    model.ReadPort(static_cast<std::int32_t>(i), ports[i]);
  return ports;
}

// A section 6 without a line is a model without a saved symbol, which is ordinary.
std::optional<std::string> ReadSavedSymbol(const ModelFile& model) {
  try {
    return model.GetSavedSymbol();
  } catch (const FormatError&) {
    return std::nullopt;
  }
}

}  // namespace

const std::string& ModelRecord::RequireSavedSymbol() const {
  if (!SavedSymbol) throw FormatError(FileName, kSavedSymbolPlace, "the model has no saved symbol");
  return *SavedSymbol;
}

ModelRecord ReadModelRecord(std::string bytes, const std::string& name) {
  ModelFile model;
  model.LoadModelBytes(std::move(bytes), name);
  model.LoadSymbolExtras();
  model.LoadUsedModels();
  model.LoadBlockTexts();
  ModelRecord record;
  record.FileName = name;
  record.Parts = ReadParts(model);
  record.PartTableValue = model.PartTableValue();
  record.Ports = ReadPorts(model);
  record.LastExtra = model.LastExtra();
  record.SymbolExtras = model.SymbolExtras();
  record.UsedModels = model.UsedModels();
  record.BlockTexts = model.BlockTexts();
  record.SavedSymbol = ReadSavedSymbol(model);
  record.SchematicLines = model.SchematicLines();
  return record;
}

ModelRecord LoadModelRecord(const std::filesystem::path& path, const std::string& name) {
  const std::string shown = name.empty() ? path.string() : name;
  std::string bytes;
  try {
    bytes = ReadWholeFile(path);
  } catch (const FileError&) {
    // Without a name the first error goes on unchanged; with one, a new FileError shows that name
    // in place of the path.
    if (name.empty()) throw;
    throw FileError(shown, "cannot be read");
  }
  return ReadModelRecord(std::move(bytes), shown);
}

}  // namespace kalvaro
