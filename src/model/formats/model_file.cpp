/*
 * Reads a model file from one buffer: seven sizes in the header place the sections end to end, and
 * views into that buffer feed the decoding. Loading checks the sizes and the tables of sections 1
 * to 3; the table of section 5 is checked when the block texts are asked for, and a part's data
 * when that part is read. A load must come before the other calls, and it drops what was decoded
 * from the file before. ReadUsedModelsOnly runs the same helpers without a ModelFile, on the start
 * of the file only.
 */
#include "model/formats/model_file.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "model/files/file_bytes.h"
#include "model/text/byte_reader.h"
#include "model/text/codepage.h"
#include "model/text/errors.h"
#include "model/text/text_lines.h"

namespace kalvaro {
namespace {

constexpr std::size_t kHeaderSize = std::size_t{8} * ModelFile::kSectionCount;
constexpr std::size_t kNameLength = 20;
// 21 bytes of name, an 8-byte data offset and four single bytes: kind, pin count, real count and
// flag count.
constexpr std::size_t kPartHeaderSize = 33;
// 21 bytes of name, one byte of kind and a 4-byte value.
constexpr std::size_t kPortSize = 26;

constexpr std::array<const char*, ModelFile::kSectionCount> kSectionNames = {
    "part table",  "port table",   "symbol extras", "used models list",
    "block texts", "saved symbol", "schematic text"};

// Sections count from 1 and the names from 0. k must lie in 1 to 7, as nothing here checks it.
std::string SectionPlace(int k) {
  return "section " + std::to_string(k) + " (" + kSectionNames[k - 1] + ")";
}

// A table at the front of its section: a header that starts with the last index, then
// fixed-size records.
struct TableLayout {
  int Section;
  std::size_t HeaderSize;
  std::size_t RecordSize;
  const char* IndexName;
  const char* RecordName;
};

// The header is 8 bytes here, not 4, because a second 32-bit value follows the last index; loading
// keeps it as PartTableValue_.
constexpr TableLayout kParts{1, 8, kPartHeaderSize, "last part index", "part headers"};
constexpr TableLayout kPorts{2, 4, kPortSize, "last port index", "port records"};
constexpr TableLayout kExtras{3, 4, 16, "last record index", "records"};
constexpr TableLayout kBlockValues{5, 4, 12, "last value index", "value triples"};

// Only for indexes the section was checked to hold.
std::size_t RecordOffset(const TableLayout& layout, std::int32_t index) {
  // One past the last index is also valid and gives the end of the records: with last port index 1
  // the ports end at 4 + 26 * 2 = 56.
  return layout.HeaderSize + layout.RecordSize * static_cast<std::size_t>(index);
}

// An empty section holds no records. Every record the index announces must lie in the
// section, so later reads need no check and no count sizes an allocation unbacked.
std::int32_t ReadLastIndex(std::string_view section, const TableLayout& layout,
                           const std::string& file) {
  if (section.empty()) return -1;
  const std::string place = SectionPlace(layout.Section);
  if (section.size() < layout.HeaderSize) {
    throw FormatError(file, place,
                      "the section holds " + std::to_string(section.size()) +
                          " bytes, fewer than the " + std::to_string(layout.HeaderSize) +
                          " bytes of its header");
  }
  const std::int32_t last = ByteReader(section).I32(0);
  const std::string field = place + ", " + layout.IndexName;
  // -1 is a valid index and means a header with no records after it, the same result as an empty
  // section.
  if (last < -1) {
    throw FormatError(file, field, "the value " + std::to_string(last) + " is below -1");
  }
  // 64-bit arithmetic: 2^31 records of 33 bytes cannot overflow it.
  const std::uint64_t needed =
      layout.HeaderSize + std::uint64_t{layout.RecordSize} * (std::int64_t{last} + 1);
  // Bytes after the records are allowed, since part data and texts lie there. A port section of 56
  // bytes holds last index 1 exactly; index 2 would need 82 bytes and throws.
  if (needed > section.size()) {
    throw FormatError(file, field,
                      std::to_string(std::int64_t{last} + 1) + " " + layout.RecordName + " of " +
                          std::to_string(layout.RecordSize) + " bytes need " +
                          std::to_string(needed) + " bytes, but the section holds only " +
                          std::to_string(section.size()));
  }
  return last;
}

using SectionSpans = std::array<SectionSpan, ModelFile::kSectionCount>;

// Each size is checked against what is left of the file after the sections before it, so
// the running sum can neither overflow nor pass the end.
// The header is the first bytes of a file of fileSize bytes.
SectionSpans LocateSections(std::string_view bytes, std::uint64_t fileSize,
                            const std::string& file) {
  // Both lengths are tested because bytes may be just the start of the file, and a read can give
  // less than fileSize promises.
  if (bytes.size() < kHeaderSize || fileSize < kHeaderSize) {
    throw FormatError(file, "header",
                      "the file holds " +
                          std::to_string(std::min<std::uint64_t>(fileSize, bytes.size())) +
                          " bytes, fewer than the 56 bytes of its seven section sizes");
  }
  const ByteReader header(bytes);
  SectionSpans sections{};
  std::size_t offset = kHeaderSize;
  for (int k = 1; k <= ModelFile::kSectionCount; ++k) {
    const std::int64_t size = header.I64(8 * static_cast<std::size_t>(k - 1));
    if (size < 0) {
      throw FormatError(file, SectionPlace(k), "its size " + std::to_string(size) + " is negative");
    }
    // offset never exceeds fileSize: it starts at 56, which was checked above, and grows only by
    // sizes that fitted. So this cannot wrap.
    const std::uint64_t left = fileSize - offset;
    if (static_cast<std::uint64_t>(size) > left) {
      throw FormatError(file, SectionPlace(k),
                        "its size " + std::to_string(size) + " at file offset " +
                            std::to_string(offset) + " runs past the end of the file, where only " +
                            std::to_string(left) + " bytes are left");
    }
    // Sections have no gaps between them. With first sizes 100 and 40, section 1 starts at 56,
    // section 2 at 156 and section 3 at 196.
    sections[k - 1] = {offset, static_cast<std::size_t>(size)};
    offset += static_cast<std::size_t>(size);
  }
  return sections;
}

std::string PartPlace(std::int32_t index) {
  return SectionPlace(1) + ", part " + std::to_string(index);
}

// Pin values take 4 bytes, reals 8 and flags 1: 3 pins, 2 reals and 4 flags need 12 + 16 + 4 = 32
// bytes. The counts are single bytes, so the sum stays small.
std::uint64_t PartDataSize(const Part& part) {
  return 4u * part.PinCount + 8u * part.RealCount + part.FlagCount;
}

// Must pass before ReadPartValues runs. The offset counts from the start of section 1, not from
// the end of the part headers; an offset equal to the section size is accepted for a part without
// values.
void CheckPartData(const Part& part, std::size_t sectionSize, const std::string& file,
                   std::int32_t index) {
  const std::int64_t offset = part.DataOffset;
  if (offset < 0 || static_cast<std::uint64_t>(offset) > sectionSize) {
    throw FormatError(file, PartPlace(index),
                      "data offset " + std::to_string(offset) + " lies outside the section's " +
                          std::to_string(sectionSize) + " bytes");
  }
  const std::uint64_t needed = PartDataSize(part);
  // Compares with the bytes left instead of adding to the offset, so a huge offset cannot overflow
  // the sum.
  if (needed > sectionSize - static_cast<std::uint64_t>(offset)) {
    throw FormatError(file, PartPlace(index),
                      "data offset " + std::to_string(offset) + " leaves " +
                          std::to_string(sectionSize - static_cast<std::uint64_t>(offset)) +
                          " bytes, too few for " + std::to_string(part.PinCount) + " pin values, " +
                          std::to_string(part.RealCount) + " reals and " +
                          std::to_string(part.FlagCount) + " flags (" + std::to_string(needed) +
                          " bytes)");
  }
}

// The three arrays lie back to back: pins, reals, flags. With offset 100, 3 pins and 2 reals, the
// pins are at 100, 104 and 108, the reals at 112 and 120, and the flags start at 128. Each
// exchange yields the current position and steps past the value.
void ReadPartValues(const ByteReader& table, Part& part) {
  std::size_t at = static_cast<std::size_t>(part.DataOffset);
  part.PinValues.resize(part.PinCount);
  for (auto& value : part.PinValues)
    value = table.I32(std::exchange(at, at + 4));
  part.Reals.resize(part.RealCount);
  for (auto& value : part.Reals)
    value = table.F64(std::exchange(at, at + 8));
  part.Flags.resize(part.FlagCount);
  // Indexed because the elements of a vector<bool> cannot be bound to auto&. Any byte other than
  // zero is true.
  for (std::size_t i = 0; i < part.Flags.size(); ++i)
    part.Flags[i] = table.U8(at + i) != 0;
}

// The texts of a model file are Windows-1252; the program works in UTF-8.
std::vector<std::string> DecodedLines(std::string_view text) {
  std::vector<std::string> lines = SplitTextLines(text);
  for (std::string& line : lines)
    DecodeCp1252InPlace(line);
  return lines;
}

}  // namespace

void ModelFile::LoadModelFile(const std::string& path) {
  LoadModelBytes(ReadWholeFile(path), path);
}

// Works in two phases: all that can fail fills locals, then the members are replaced. A new check
// belongs in the first phase, or a failed load would leave a mix of two files.
void ModelFile::LoadModelBytes(std::string bytes, const std::string& name) {
  const SectionSpans sections = LocateSections(bytes, bytes.size(), name);
  // These views look into the parameter, so they must not be used once bytes has been moved into
  // Bytes_.
  const auto section = [&](int k) {
    return std::string_view(bytes).substr(sections[k - 1].Offset, sections[k - 1].Size);
  };
  const std::int32_t lastPart = ReadLastIndex(section(1), kParts, name);
  // ReadLastIndex has already refused a section that is not empty but shorter than its 8-byte
  // header, so bytes 4 to 7 exist.
  const std::int32_t partTableValue = section(1).empty() ? 0 : ByteReader(section(1)).I32(4);
  const std::int32_t lastPort = ReadLastIndex(section(2), kPorts, name);
  const std::int32_t lastExtra = ReadLastIndex(section(3), kExtras, name);
  // Copying a string can throw for lack of memory, so it happens before the first member changes.
  std::string newName = name;

  // Everything is checked: from here on nothing throws, so a failed load changes nothing.
  Name_ = std::move(newName);
  Bytes_ = std::move(bytes);
  Sections_ = sections;
  LastPart_ = lastPart;
  PartTableValue_ = partTableValue;
  LastPort_ = lastPort;
  LastExtra_ = lastExtra;
  LastBlockValue_ = -1;
  BlockValues_.clear();
  SchematicLines_.clear();
  // Without this reset SchematicLines would go on returning the lines cleared above instead of
  // decoding the new section.
  SchematicDecoded_ = false;
  UsedModels_.clear();
  SymbolExtras_.clear();
  BlockTexts_.clear();
}

std::vector<std::string> ReadUsedModelsOnly(
    const std::function<std::string(std::size_t count)>& readStart, std::uint64_t fileSize,
    const std::string& name) {
  // Spans are offsets, not views, so the temporary header may go away. All seven sizes are still
  // checked against the whole file's size.
  const SectionSpans sections = LocateSections(readStart(kHeaderSize), fileSize, name);
  // Index 3 is section 4. With sizes 100, 40, 0 and 30 it starts at 196, and the first 226 bytes
  // are enough.
  const std::size_t wanted = sections[3].Offset + sections[3].Size;
  const std::string bytes = readStart(wanted);
  // The file may shrink between the two reads; the views below rely on all the wanted bytes being
  // there.
  if (bytes.size() < wanted)
    throw FormatError(name, SectionPlace(4), "the file ended while it was read");
  const auto section = [&](int k) {
    return std::string_view(bytes).substr(sections[k - 1].Offset, sections[k - 1].Size);
  };
  // The results are dropped: these calls make a bad table fail here with the same error, and in
  // the same order, as in LoadModelBytes.
  ReadLastIndex(section(1), kParts, name);
  ReadLastIndex(section(2), kPorts, name);
  ReadLastIndex(section(3), kExtras, name);
  return DecodedLines(section(4));
}

void ModelFile::ReadPart(std::int32_t index, Part& part) const {
  if (index < 0) return;
  if (index > LastPart_) {
    throw FormatError(Name_, PartPlace(index),
                      "the index is past the last part index " + std::to_string(LastPart_));
  }
  const ByteReader table(Section(1));
  const std::size_t at = RecordOffset(kParts, index);
  // Read into a local first, so a part that fails its check leaves the caller's part as it was.
  Part header;
  header.Name = table.ShortString(at, kNameLength);
  DecodeCp1252InPlace(header.Name);
  // The name fills bytes 0 to 20 of the record: a length byte and 20 characters. The offset
  // follows in bytes 21 to 28, then the four single bytes.
  header.DataOffset = table.I64(at + 21);
  header.Kind = table.U8(at + 29);
  header.PinCount = table.U8(at + 30);
  header.RealCount = table.U8(at + 31);
  header.FlagCount = table.U8(at + 32);
  CheckPartData(header, table.Size(), Name_, index);
  // Nothing fails past the check, so the caller's part is filled in place and its arrays are
  // reused: reading every part of a large model then allocates almost nothing.
  part.Kind = header.Kind;
  part.PinCount = header.PinCount;
  part.RealCount = header.RealCount;
  part.DataOffset = header.DataOffset;
  part.FlagCount = header.FlagCount;
  part.Name = std::move(header.Name);
  ReadPartValues(table, part);
}

// Unlike ReadPart, a negative index throws. A model without ports has LastPort_ at -1, so every
// index throws.
void ModelFile::ReadPort(std::int32_t index, Port& port) const {
  if (index < 0 || index > LastPort_) {
    throw FormatError(
        Name_, SectionPlace(2) + ", port " + std::to_string(index),
        "the index lies outside 0 to the last port index " + std::to_string(LastPort_));
  }
  const ByteReader table(Section(2));
  const std::size_t at = RecordOffset(kPorts, index);
  Port read;
  read.Name = table.ShortString(at, kNameLength);
  DecodeCp1252InPlace(read.Name);
  read.Kind = table.U8(at + 21);
  read.Value = table.I32(at + 22);
  // Assigned last, so a failure above leaves the caller's port unchanged.
  port = std::move(read);
}

// Decodes only the text after the 16-byte records; with last index 1 it starts at 4 + 16 * 2 = 36.
// Calling it again discards edits made through the non-const SymbolExtras().
void ModelFile::LoadSymbolExtras() {
  SymbolExtras_.clear();
  const std::string_view section = Section(3);
  // The count was checked when the file was loaded and the bytes have not changed since.
  LastExtra_ = ReadLastIndex(section, kExtras, Name_);
  SymbolExtras_ = DecodedLines(ByteReader(section).Tail(RecordOffset(kExtras, LastExtra_ + 1)));
}

// Section 5 is not checked at load, so a bad table shows up here. The members are cleared first
// and set only after everything was read, so a failure leaves no values, no texts and a last index
// of -1.
void ModelFile::LoadBlockTexts() {
  LastBlockValue_ = -1;
  BlockValues_.clear();
  BlockTexts_.clear();
  const std::string_view section = Section(5);
  const std::int32_t last = ReadLastIndex(section, kBlockValues, Name_);
  const ByteReader reader(section);
  // The index is widened before 1 is added, so the largest 32-bit value cannot overflow.
  // ReadLastIndex has made sure that the section really holds this many triples.
  std::vector<std::array<std::int32_t, 3>> values(static_cast<std::size_t>(std::int64_t{last} + 1));
  std::size_t at = kBlockValues.HeaderSize;
  for (auto& triple : values) {
    for (auto& value : triple)
      value = reader.I32(std::exchange(at, at + 4));
  }
  // at has stepped past every triple and stands on the first text byte: 4 + 12 * 2 = 28 for last
  // index 1.
  BlockTexts_ = DecodedLines(reader.Tail(at));
  BlockValues_ = std::move(values);
  LastBlockValue_ = last;
}

// Section 4 is text from its first byte, with no table in front. UsedModels() stays empty until
// this has run.
void ModelFile::LoadUsedModels() {
  UsedModels_ = DecodedLines(Section(4));
}

std::string ModelFile::GetSavedSymbol() const {
  std::string_view text = Section(6);
  // Only line 0 counts, so the rest of the section is never split.
  const std::size_t end = text.find_first_of(std::string_view("\r\n\0", 3));
  // The end byte is kept, so a section that starts with a line end does not look like an empty
  // one.
  if (end != std::string_view::npos) text = text.substr(0, end + 1);
  std::vector<std::string> lines = DecodedLines(text);
  if (lines.empty()) throw FormatError(Name_, SectionPlace(6), "the model has no saved symbol");
  return std::move(lines.front());
}

// The first call fills the cache although the method is const. A flag marks it as done because an
// empty list can be a valid result. The reference shows other content after the next load.
const std::vector<std::string>& ModelFile::SchematicLines() const {
  if (!SchematicDecoded_) {
    SchematicLines_ = DecodedLines(Section(7));
    SchematicDecoded_ = true;
  }
  return SchematicLines_;
}

// A number outside 1 to 7 gives an empty view instead of an error. The view points into Bytes_, so
// it must not be kept across another load.
std::string_view ModelFile::Section(int k) const {
  if (k < 1 || k > kSectionCount) return {};
  const SectionSpan& span = Sections_[k - 1];
  return std::string_view(Bytes_).substr(span.Offset, span.Size);
}

}  // namespace kalvaro
