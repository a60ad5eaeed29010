/*
 * Gathers the contents of one model into a ModelRecord by loading its bytes into a temporary
 * ModelFile and taking each section's contents from it. LoadModelRecord fetches the bytes from
 * disk and passes them to ReadModelRecord, which runs the loaders before the readers. Faults leave
 * as exceptions, except that a missing saved symbol becomes an empty optional, which
 * RequireSavedSymbol turns into an error for callers that need one.
 */
#include "model/formats/model_record.h"

#include <utility>

#include "model/files/file_bytes.h"
#include "model/text/errors.h"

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
  std::vector<Port> ports(static_cast<std::size_t>(model.LastPort() + 1));
  for (std::size_t i = 0; i < ports.size(); ++i)
    model.ReadPort(static_cast<std::int32_t>(i), ports[i]);
  return ports;
}

// The records were checked against the section's bytes when the file was loaded.
std::vector<std::string> ReadExtraRecords(const ModelFile& model) {
  constexpr std::size_t kRecordSize = 16;
  const std::string_view section = model.Section(3);
  // LastExtra is an index, so -1 gives no records. It is widened before the addition because
  // 2147483647 + 1 would overflow 32 bits.
  std::vector<std::string> records(static_cast<std::size_t>(std::int64_t{model.LastExtra()} + 1));
  // The records follow a 4-byte lead, so record 2 covers bytes 36 to 51 of the section.
  for (std::size_t j = 0; j < records.size(); ++j)
    records[j] = std::string(section.substr(4 + kRecordSize * j, kRecordSize));
  return records;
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
  // Sections are numbered from 1, the array from 0.
  for (int k = 1; k <= ModelFile::kSectionCount; ++k)
    record.SectionSizes[static_cast<std::size_t>(k - 1)] = model.Section(k).size();
  record.Parts = ReadParts(model);
  record.PartTableValue = model.PartTableValue();
  record.Ports = ReadPorts(model);
  record.LastExtra = model.LastExtra();
  record.ExtraRecords = ReadExtraRecords(model);
  record.SymbolExtras = model.SymbolExtras();
  record.UsedModels = model.UsedModels();
  record.BlockValues = model.BlockValues();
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
    // Without a display name the original error passes through; with one, a new error names the
    // file only by it, keeping the path out of the message.
    if (name.empty()) throw;
    throw FileError(shown, "cannot be read");
  }
  return ReadModelRecord(std::move(bytes), shown);
}

}  // namespace kalvaro
