/*
 * Builds the bytes of a model file: a header of seven section sizes, then the seven sections. The
 * chained methods just store pieces; Bytes encodes them through SectionBytes, so the order of
 * calls matters only within one list and for PartDataOffset, which needs its part to exist.
 * Counts, sizes and offsets are derived from the pieces unless a method overrides them, which
 * allows files whose numbers disagree with their contents. WriteTo and WriteTemp put the result on
 * disk, the latter in a TempFile that deletes it.
 */
#include "support/model_file_builder.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace kalvaro::testing {
namespace {

constexpr std::size_t kNameLength = 20;

// Little-endian whatever the host, so the files match the ones written on Windows.
void PutLe(std::string& out, std::uint64_t value, int bytes) {
  // The lowest byte goes first: 258 in four bytes is 02 01 00 00.
  for (int i = 0; i < bytes; ++i)
    out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
void PutI32(std::string& out, std::int32_t value) {
  // Going through the unsigned type keeps the bit pattern, so -1 becomes FF FF FF FF.
  PutLe(out, static_cast<std::uint32_t>(value), 4);
}
void PutI64(std::string& out, std::int64_t value) {
  PutLe(out, static_cast<std::uint64_t>(value), 8);
}
void PutU8(std::string& out, std::uint8_t value) {
  out += static_cast<char>(value);
}

// Length byte, then 20 characters padded with zero bytes.
void PutShortString(std::string& out, const std::string& text) {
  // The length byte tells the text's own length, up to 255, not the number of characters kept: a
  // name of 25 letters writes 25 and then its first 20 letters.
  PutU8(out, static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), 255)));
  std::string chars = text.substr(0, kNameLength);
  chars.resize(kNameLength, '\0');
  out += chars;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  // The last line gets its line end too; an empty list gives no bytes at all.
  for (const std::string& line : lines)
    text += line + "\r\n";
  return text;
}

std::filesystem::path CreateUniqueFile(std::string_view suffix) {
  // Seeded once per process, so successive calls draw different names.
  static std::mt19937_64 random{std::random_device{}()};
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path path =
        folder / ("kalvaro-test-" + std::to_string(random()) + std::string(suffix));
    // "x" fails when the file exists, like mkstemp's O_EXCL.
    if (std::FILE* file = std::fopen(path.string().c_str(), "wbx")) {
      // The empty file stays behind to hold the name until its owner writes to it or removes it.
      std::fclose(file);
      return path;
    }
  }
  throw std::runtime_error("cannot create a temporary file in " + folder.string());
}

}  // namespace

TempFile::TempFile(std::string_view suffix) : path_(CreateUniqueFile(suffix)) {}

TempFile::~TempFile() {
  std::error_code ignored;
  // The error_code overload does not throw for a failed removal, for instance when the file is
  // already gone. An empty path marks an object that was moved from and owns nothing.
  if (!path_.empty()) std::filesystem::remove(path_, ignored);
}

// A moved-from path has no guaranteed value, so the source is emptied explicitly; otherwise both
// objects could delete the same file.
TempFile::TempFile(TempFile&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
  if (this != &other) {
    // old takes over the present file and deletes it at the end of this block. Without the check
    // for self-assignment, that would be the very file to keep.
    TempFile old(std::move(*this));
    path_ = std::exchange(other.path_, {});
  }
  return *this;
}

ModelFileBuilder& ModelFileBuilder::Part(std::string name, std::uint8_t kind,
                                         std::vector<std::int32_t> pins, std::vector<double> reals,
                                         std::vector<bool> flags) {
  // PartTable writes each of these counts into one byte, where 256 would become 0.
  if (pins.size() > 255 || reals.size() > 255 || flags.size() > 255) {
    throw std::invalid_argument("a part holds at most 255 pins, reals and flags each");
  }
  parts_.push_back(
      {std::move(name), kind, std::move(pins), std::move(reals), std::move(flags), std::nullopt});
  return *this;
}

ModelFileBuilder& ModelFileBuilder::PartTableValue(std::int32_t value) {
  partTableValue_ = value;
  return *this;
}

ModelFileBuilder& ModelFileBuilder::Port(std::string name, std::uint8_t kind, std::int32_t value) {
  ports_.push_back({std::move(name), kind, value});
  return *this;
}

ModelFileBuilder& ModelFileBuilder::ExtraRecord(std::string_view contents) {
  // Shorter contents are filled up with zero bytes, so each record takes the same 16 bytes.
  if (contents.size() > 16) throw std::invalid_argument("a symbol extras record holds 16 bytes");
  std::string record(contents);
  record.resize(16, '\0');
  extraRecords_.push_back(std::move(record));
  return *this;
}

ModelFileBuilder& ModelFileBuilder::SymbolExtrasText(std::int32_t count, std::int32_t width,
                                                     std::int32_t top, std::string elements) {
  // Replaces the lines of an earlier call. count is written as given and not compared with
  // elements.
  extraLines_ = {std::to_string(count), std::to_string(width), std::to_string(top),
                 std::move(elements)};
  return *this;
}

ModelFileBuilder& ModelFileBuilder::UsedModel(std::string name) {
  usedModels_.push_back(std::move(name));
  return *this;
}

ModelFileBuilder& ModelFileBuilder::BlockValue(std::int32_t a, std::int32_t b, std::int32_t c) {
  blockValues_.push_back({a, b, c});
  return *this;
}

ModelFileBuilder& ModelFileBuilder::BlockText(std::string line) {
  blockTexts_.push_back(std::move(line));
  return *this;
}

ModelFileBuilder& ModelFileBuilder::SavedSymbol(std::string description) {
  // Replaces an earlier description, whereas Schematic adds a line with each call.
  savedSymbol_ = {std::move(description)};
  return *this;
}

ModelFileBuilder& ModelFileBuilder::Schematic(std::string line) {
  schematic_.push_back(std::move(line));
  return *this;
}

// Turns the section numbers 1 to 7 into the array indexes 0 to 6.
std::size_t ModelFileBuilder::CheckedSection(int section) {
  if (section < 1 || section > kSectionCount) {
    throw std::invalid_argument("sections are numbered 1 to 7, not " + std::to_string(section));
  }
  return static_cast<std::size_t>(section - 1);
}

ModelFileBuilder& ModelFileBuilder::SectionSize(int section, std::int64_t size) {
  // Changes the number in the header alone; the section's bytes stay as they are.
  sizeOverrides_[CheckedSection(section)] = size;
  return *this;
}

ModelFileBuilder& ModelFileBuilder::RawSection(int section, std::string bytes) {
  // These bytes take the place of whatever the other methods gathered for the section, and the
  // header gives their size unless SectionSize sets another.
  rawSections_[CheckedSection(section)] = std::move(bytes);
  return *this;
}

ModelFileBuilder& ModelFileBuilder::LastPart(std::int32_t value) {
  // Replaces the last index that PartTable would derive from the number of parts; the parts
  // themselves are still written.
  lastPart_ = value;
  return *this;
}

ModelFileBuilder& ModelFileBuilder::LastPort(std::int32_t value) {
  lastPort_ = value;
  return *this;
}

ModelFileBuilder& ModelFileBuilder::LastExtra(std::int32_t value) {
  lastExtra_ = value;
  return *this;
}

ModelFileBuilder& ModelFileBuilder::LastBlockValue(std::int32_t value) {
  lastBlockValue_ = value;
  return *this;
}

ModelFileBuilder& ModelFileBuilder::PartDataOffset(std::size_t part, std::int64_t offset) {
  // part counts from 0 in the order of the Part calls; at() throws std::out_of_range when there is
  // no such part yet.
  parts_.at(part).DataOffset = offset;
  return *this;
}

ModelFileBuilder& ModelFileBuilder::Truncate(std::size_t size) {
  truncate_ = size;
  return *this;
}

ModelFileBuilder& ModelFileBuilder::Trailing(std::string bytes) {
  // These bytes follow the last section and are counted in no section size.
  trailing_ = std::move(bytes);
  return *this;
}

std::string ModelFileBuilder::PartTable() const {
  std::string table;
  // The field holds the last index, not the count: three parts give 2, none gives -1.
  PutI32(table, lastPart_.value_or(static_cast<std::int32_t>(parts_.size()) - 1));
  PutI32(table, partTableValue_);
  std::string values;
  // Eight bytes of leading numbers, then 33 per part: 21 for the name, 8 for the offset, 4 for the
  // kind and the three counts. With two parts the values start at 74; if the first has two pins
  // and one real, which take 16 bytes, the second's values start at 90.
  const std::size_t valuesStart = 8 + 33 * parts_.size();
  for (const BuiltPart& part : parts_) {
    PutShortString(table, part.Name);
    // Taken before this part's values are appended, so it points at the first of them. An override
    // changes the number without moving the values.
    PutI64(table, part.DataOffset.value_or(static_cast<std::int64_t>(valuesStart + values.size())));
    PutU8(table, part.Kind);
    PutU8(table, static_cast<std::uint8_t>(part.Pins.size()));
    PutU8(table, static_cast<std::uint8_t>(part.Reals.size()));
    PutU8(table, static_cast<std::uint8_t>(part.Flags.size()));
    // The order is fixed: pins of 4 bytes, reals of 8, flags of 1.
    for (std::int32_t pin : part.Pins)
      PutI32(values, pin);
    for (double real : part.Reals)
      PutLe(values, std::bit_cast<std::uint64_t>(real), 8);
    for (bool flag : part.Flags)
      PutU8(values, flag ? 1 : 0);
  }
  return table + values;
}

std::string ModelFileBuilder::PortTable() const {
  std::string table;
  PutI32(table, lastPort_.value_or(static_cast<std::int32_t>(ports_.size()) - 1));
  // Each port takes 26 bytes: 21 for the name, 1 for the kind, 4 for the value.
  for (const BuiltPort& port : ports_) {
    PutShortString(table, port.Name);
    PutU8(table, port.Kind);
    PutI32(table, port.Value);
  }
  return table;
}

std::string ModelFileBuilder::SymbolExtrasSection() const {
  std::string section;
  // The last index again, so -1 without records. The text lines follow the binary records
  // directly.
  PutI32(section, lastExtra_.value_or(static_cast<std::int32_t>(extraRecords_.size()) - 1));
  for (const std::string& record : extraRecords_)
    section += record;
  return section + JoinLines(extraLines_);
}

std::string ModelFileBuilder::BlockTextsSection() const {
  std::string section;
  PutI32(section, lastBlockValue_.value_or(static_cast<std::int32_t>(blockValues_.size()) - 1));
  // Each triple takes 12 bytes, so two triples write the index 1 and then 24 bytes before the
  // text.
  for (const auto& triple : blockValues_) {
    for (std::int32_t value : triple)
      PutI32(section, value);
  }
  return section + JoinLines(blockTexts_);
}

std::string ModelFileBuilder::SectionBytes(int section) const {
  const std::size_t index = CheckedSection(section);
  // Raw bytes go first, so they win over anything built for the same section.
  if (rawSections_[index]) return *rawSections_[index];
  switch (section) {
    case 1:
      return PartTable();
    case 2:
      return PortTable();
    case 3:
      return SymbolExtrasSection();
    case 4:
      return JoinLines(usedModels_);
    case 5:
      return BlockTextsSection();
    case 6:
      return JoinLines(savedSymbol_);
    default:
      return JoinLines(schematic_);
  }
}

std::size_t ModelFileBuilder::SectionOffset(int section) const {
  std::size_t offset = kHeaderSize;
  // Adds up the real lengths of the sections before this one; sizes set by SectionSize do not move
  // the offset.
  for (int k = 1; k < section; ++k)
    offset += SectionBytes(k).size();
  // The loop alone would let 0 and 8 pass: for 0 it does not run, and for 8 it stops after section
  // 7.
  CheckedSection(section);
  return offset;
}

std::string ModelFileBuilder::Bytes() const {
  std::string header;
  std::string body;
  for (int k = 1; k <= kSectionCount; ++k) {
    const std::string content = SectionBytes(k);
    const auto size = sizeOverrides_[static_cast<std::size_t>(k - 1)];
    PutI64(header, size.value_or(static_cast<std::int64_t>(content.size())));
    body += content;
  }
  std::string bytes = header + body + trailing_;
  // The cut comes last, so it can take away trailing bytes, sections and even part of the header.
  // A size beyond the end changes nothing; resize would otherwise pad with zeros.
  if (truncate_ && *truncate_ < bytes.size()) bytes.resize(*truncate_);
  return bytes;
}

void ModelFileBuilder::WriteTo(const std::filesystem::path& path) const {
  const std::string bytes = Bytes();
  std::ofstream stream(path, std::ios::binary | std::ios::trunc);
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing before the check flushes the buffer, so a write that fails at that point is noticed
  // too.
  stream.close();
  if (!stream) throw std::runtime_error("cannot write the model file " + path.string());
}

TempFile ModelFileBuilder::WriteTemp() const {
  // Owns the file from the start: if WriteTo throws, the file is removed on the way out.
  TempFile file(".mod");
  WriteTo(file.Path());
  return file;
}

}  // namespace kalvaro::testing
