#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvaro::testing {

// A temporary file under the system temp folder with a name no other file had; removed when
// the object goes. Move-only.
class TempFile final {
 public:
  // Creates the file empty; suffix ends the name (".mod").
  explicit TempFile(std::string_view suffix = ".tmp");
  ~TempFile();
  TempFile(TempFile&& other) noexcept;
  TempFile& operator=(TempFile&& other) noexcept;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::filesystem::path& Path() const noexcept { return path_; }
  // The path as the readers take it.
  std::string Name() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Writes model files for tests: seven 64-bit little-endian section sizes, then the part table,
// port table, symbol extras, used models list, block texts, saved symbol and schematic text.
// Fields are given in any order; Bytes() lays them out. Text sections are the added lines,
// each followed by CR LF; a section with no lines is empty (size 0).
//
//   std::string bytes = ModelFileBuilder()
//                           .Part("U1", 1, {3, 5, 7})
//                           .Port("A0", 11)
//                           .UsedModel("adder")
//                           .Schematic("5,0,-1")
//                           .Bytes();
//
// Damage for tests of bad input: the overrides below replace what Bytes() would write (a
// size, a count, a data offset) without moving anything else; RawSection replaces a section's
// content; Truncate cuts the file. Name lengths above 20 write the length byte as given
// (capped at 255) and the first 20 characters.
class ModelFileBuilder final {
 public:
  static constexpr int kSectionCount = 7;
  static constexpr std::size_t kHeaderSize = 56;

  // Section 1. Part values are laid out after the part headers, in the order the parts were
  // added, each header pointing at its own.
  ModelFileBuilder& Part(std::string name, std::uint8_t kind, std::vector<std::int32_t> pins = {},
                         std::vector<double> reals = {}, std::vector<bool> flags = {});
  ModelFileBuilder& PartTableValue(std::int32_t value);

  // Section 2.
  ModelFileBuilder& Port(std::string name, std::uint8_t kind, std::int32_t value = 0);

  // Section 3: 16-byte records (contents padded with zero bytes; longer is an error), then the
  // text lines: the number of extra elements, the extra width, the top offset and the extra
  // elements. Records alone write an empty text; text alone writes no records.
  ModelFileBuilder& ExtraRecord(std::string_view contents = {});
  ModelFileBuilder& SymbolExtrasText(std::int32_t count, std::int32_t width, std::int32_t top,
                                     std::string elements);

  // Section 4; the first name is the model itself.
  ModelFileBuilder& UsedModel(std::string name);

  // Section 5: value triples, then text lines (line 0 is the block's name).
  ModelFileBuilder& BlockValue(std::int32_t a, std::int32_t b, std::int32_t c);
  ModelFileBuilder& BlockText(std::string line);

  // Section 6: line 0 is the page description of the block symbol.
  ModelFileBuilder& SavedSymbol(std::string description);

  // Section 7: appends one line (header, component, wire or symbol description). A text that
  // holds line ends itself is written as given, followed by CR LF.
  ModelFileBuilder& Schematic(std::string line);

  // Damage. Sections are numbered 1 to 7 as in the file.
  ModelFileBuilder& SectionSize(int section, std::int64_t size);  // header value only
  ModelFileBuilder& RawSection(int section, std::string bytes);   // replaces the content
  ModelFileBuilder& LastPart(std::int32_t value);
  ModelFileBuilder& LastPort(std::int32_t value);
  ModelFileBuilder& LastExtra(std::int32_t value);
  ModelFileBuilder& LastBlockValue(std::int32_t value);
  ModelFileBuilder& PartDataOffset(std::size_t part, std::int64_t offset);
  ModelFileBuilder& Truncate(std::size_t size);   // the file ends after size bytes
  ModelFileBuilder& Trailing(std::string bytes);  // bytes after section 7

  // The content of section k (1 to 7) as Bytes() writes it, and where it starts in the file.
  std::string SectionBytes(int section) const;
  std::size_t SectionOffset(int section) const;

  std::string Bytes() const;
  // Writes Bytes() to path; throws std::runtime_error when it cannot.
  void WriteTo(const std::filesystem::path& path) const;
  // Writes Bytes() to a fresh temporary ".mod" file.
  TempFile WriteTemp() const;

 private:
  struct BuiltPart {
    std::string Name;
    std::uint8_t Kind = 0;
    std::vector<std::int32_t> Pins;
    std::vector<double> Reals;
    std::vector<bool> Flags;
    std::optional<std::int64_t> DataOffset;
  };
  struct BuiltPort {
    std::string Name;
    std::uint8_t Kind = 0;
    std::int32_t Value = 0;
  };

  std::string PartTable() const;
  std::string PortTable() const;
  std::string SymbolExtrasSection() const;
  std::string BlockTextsSection() const;
  static std::size_t CheckedSection(int section);

  std::vector<BuiltPart> parts_;
  std::int32_t partTableValue_ = 0;
  std::vector<BuiltPort> ports_;
  std::vector<std::string> extraRecords_;
  std::vector<std::string> extraLines_;
  std::vector<std::string> usedModels_;
  std::vector<std::array<std::int32_t, 3>> blockValues_;
  std::vector<std::string> blockTexts_;
  std::vector<std::string> savedSymbol_;
  std::vector<std::string> schematic_;
  std::array<std::optional<std::int64_t>, kSectionCount> sizeOverrides_{};
  std::array<std::optional<std::string>, kSectionCount> rawSections_{};
  std::optional<std::int32_t> lastPart_;
  std::optional<std::int32_t> lastPort_;
  std::optional<std::int32_t> lastExtra_;
  std::optional<std::int32_t> lastBlockValue_;
  std::optional<std::size_t> truncate_;
  std::string trailing_;
};

}  // namespace kalvaro::testing
