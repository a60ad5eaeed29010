#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvaro {

// One part of the part table.
struct Part {
  std::uint8_t Kind = 0;
  std::uint8_t PinCount = 0;
  std::uint8_t RealCount = 0;
  std::int64_t DataOffset = 0;
  std::uint8_t FlagCount = 0;
  std::vector<bool> Flags;
  std::string Name;  // at most 20 characters
  std::vector<std::int32_t> PinValues;
  std::vector<double> Reals;
};

// One port of the port table.
struct Port {
  std::uint8_t Kind = 0;
  std::string Name;  // at most 20 characters
  std::int32_t Value = 0;
};

// Where a section lies in the file's bytes.
struct SectionSpan {
  std::size_t Offset = 0;
  std::size_t Size = 0;
};

// The reader of a model file: seven 64-bit section sizes, then the part table, the port
// table, the symbol extras, the used models list, the block texts, the saved symbol and the
// schematic text. The file is read with one read; each section is decoded only when asked.
// Names and texts are Windows-1252 in the file and UTF-8 here; Section() gives raw bytes.
// A model lives for one command. Every size, offset and count is checked against the bytes:
// bad input throws FormatError naming the file, the section and the field.
class ModelFile final {
 public:
  static constexpr int kSectionCount = 7;

  ModelFile() = default;

  // Reads the whole file; throws FileError when it cannot be read, FormatError when its
  // sizes or table counts do not fit its bytes. On failure the model keeps its old content.
  void LoadModelFile(const std::string& path);
  // The same from bytes already in memory; name is used in messages.
  void LoadModelBytes(std::string bytes, const std::string& name);

  std::int32_t NumberOfParts() const { return LastPart_ + 1; }
  // A negative index leaves the part unchanged; an index past LastPart is a FormatError.
  void ReadPart(std::int32_t index, Part& part) const;
  void ReadPort(std::int32_t index, Port& port) const;

  void LoadSymbolExtras();
  void LoadBlockTexts();
  void LoadUsedModels();
  // Line 0 of the saved symbol; a FormatError when the model has none.
  std::string GetSavedSymbol() const;

  std::int32_t LastPart() const { return LastPart_; }
  std::int32_t PartTableValue() const { return PartTableValue_; }  // carried, not interpreted
  std::int32_t LastPort() const { return LastPort_; }
  std::int32_t LastExtra() const { return LastExtra_; }
  std::int32_t LastBlockValue() const { return LastBlockValue_; }
  const std::vector<std::array<std::int32_t, 3>>& BlockValues() const { return BlockValues_; }

  // Section 7, split into lines the first time it is asked for.
  const std::vector<std::string>& SchematicLines() const;
  const std::vector<std::string>& UsedModels() const { return UsedModels_; }
  const std::vector<std::string>& SymbolExtras() const { return SymbolExtras_; }
  std::vector<std::string>& SymbolExtras() { return SymbolExtras_; }
  const std::vector<std::string>& BlockTexts() const { return BlockTexts_; }

  // Section k (1 to 7) as raw bytes; empty when not loaded.
  std::string_view Section(int k) const;
  const std::string& FileName() const { return Name_; }

 private:
  std::string Name_;
  std::string Bytes_;
  std::array<SectionSpan, kSectionCount> Sections_{};
  std::int32_t LastPart_ = -1;
  std::int32_t PartTableValue_ = 0;
  std::int32_t LastPort_ = -1;
  std::int32_t LastExtra_ = -1;
  std::int32_t LastBlockValue_ = -1;
  std::vector<std::array<std::int32_t, 3>> BlockValues_;
  mutable std::vector<std::string> SchematicLines_;
  mutable bool SchematicDecoded_ = false;
  std::vector<std::string> UsedModels_;
  std::vector<std::string> SymbolExtras_;
  std::vector<std::string> BlockTexts_;
};

// A model's used models list as LoadModelBytes and LoadUsedModels give it, with the same
// checks and errors, read from the file's beginning only: the header and the sections up to
// the list, never the block texts, the saved symbol or the schematic text. readStart(count)
// gives the file's first count bytes (fewer when it is shorter); fileSize is the whole
// file's. What finds the files a library reaches needs nothing else.
std::vector<std::string> ReadUsedModelsOnly(
    const std::function<std::string(std::size_t count)>& readStart, std::uint64_t fileSize,
    const std::string& name);

}  // namespace kalvaro
