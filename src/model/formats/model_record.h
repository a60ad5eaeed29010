#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/formats/model_file.h"

namespace kalvaro {

// Everything one model file holds, read and checked at once: the page, the block symbol, the
// used models' tabs and the reports all take the same record, so a model shown is read once.
// A record is complete: building one either succeeds or throws the first fault found, naming
// the file and the section.
struct ModelRecord {
  std::string FileName;  // as messages name the file
  std::array<std::size_t, ModelFile::kSectionCount> SectionSizes{};
  std::vector<Part> Parts;
  std::int32_t PartTableValue = 0;  // carried, not interpreted
  std::vector<Port> Ports;
  std::int32_t LastExtra = -1;  // the symbol extras' last record index, as the file stores it
  std::vector<std::string> ExtraRecords;  // the 16-byte records of the symbol extras, raw
  std::vector<std::string> SymbolExtras;
  std::vector<std::string> UsedModels;
  std::vector<std::array<std::int32_t, 3>> BlockValues;  // carried, not interpreted
  std::vector<std::string> BlockTexts;
  std::optional<std::string> SavedSymbol;  // line 0 of section 6; none when the model has none
  std::vector<std::string> SchematicLines;

  // The saved symbol when the model has one; a FormatError naming the file when it has none.
  const std::string& RequireSavedSymbol() const;
};

// Reads every section of a model held in memory; name is used in messages.
ModelRecord ReadModelRecord(std::string bytes, const std::string& name);
// Reads a model file; a FileError when it cannot be read. name: how messages name it (the
// path when empty), so that a file of a private folder can be named after its library.
ModelRecord LoadModelRecord(const std::filesystem::path& path, const std::string& name = {});

}  // namespace kalvaro
