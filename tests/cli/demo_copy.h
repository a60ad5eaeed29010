#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "model/formats/library_file.h"
#include "model/formats/model_record.h"
#include "model/formats/tree_file.h"

namespace kalvaro::cli::testing {

// An editable copy of the demo library the build writes: its settings lines and files in
// packing order, with helpers that make one change a library keeper would make.
class DemoCopy final {
 public:
  DemoCopy();

  std::vector<std::string> Settings;
  std::vector<LibraryEntry> Files;

  std::string& Content(const std::string& name);
  ModelRecord Model(const std::string& name);
  // Writes the record back as the model file's bytes.
  void SetModel(const std::string& name, const ModelRecord& model);
  std::vector<TreeLine> Tree();
  void SetTree(const std::vector<TreeLine>& lines);
  void Remove(const std::string& name);

  void WriteTo(const std::filesystem::path& path) const;
};

// A model's bytes from its record: what the reader reads back as the same record.
std::string ModelBytes(const ModelRecord& model);

// Schematic edits by component name (see ComponentName): the index of the component's line
// among the schematic lines, and a line's ";"-ended fields and back.
std::size_t ComponentLine(const ModelRecord& model, const std::string& name);
std::vector<std::string> RecordFields(const std::string& line);
std::string JoinRecordFields(const std::vector<std::string>& fields);
std::vector<std::string> CommaFields(const std::string& text);
std::string JoinCommaFields(const std::vector<std::string>& fields);

}  // namespace kalvaro::cli::testing
