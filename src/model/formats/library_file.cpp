/*
 * Reads a packed library into a LibraryImage and builds the same format from settings lines and
 * files. Reading moves one ChunkReader forward over the buffer: the name list, the settings, then
 * one chunk per name, so the order of the Next calls is the file format itself. Only offsets are
 * recorded on the way, and the buffer moves into the image at the end. Writing checks and encodes
 * the head before any file content is added. Both directions compare names through FileNameKey, so
 * they agree on which names mean one file.
 */
#include "model/formats/library_file.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "model/files/file_bytes.h"
#include "model/files/file_names.h"
#include "model/formats/view_settings.h"
#include "model/text/byte_reader.h"
#include "model/text/codepage.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

constexpr std::size_t kLengthSize = 8;
constexpr std::size_t kSettingsLineCount = 9;

// Counting and splitting both go through here, so they cannot disagree on what a line is.
// "a\r\n\nb" gives "a", "" and "b": the CR LF is one end, the next LF ends an empty line, and the
// rest needs no end.
template <class LineFn>
void ForEachLine(std::string_view text, LineFn&& take) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      take(text.substr(start));
      return;
    }
    take(text.substr(start, end - start));
    start = end + 1;
    // Without this step a CR LF would add an empty line after each line. The order matters: LF
    // then CR still counts as two ends.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
}

// Stores nothing, so a huge name list can be measured before memory is spent on it.
std::size_t CountLines(std::string_view text) {
  std::size_t count = 0;
  ForEachLine(text, [&](std::string_view) { ++count; });
  return count;
}

std::string ChunkPlace(std::size_t index, const std::string& name) {
  return "file chunk " + std::to_string(index + 1) + " (" + QuoteForMessage(name) + ")";
}

// Walks the chunks of a library; every length is checked against the bytes that are left
// before it is used, so no length from the file ever sizes an allocation.
class ChunkReader final {
 public:
  // Holds a view and a reference, so the bytes and the source text must outlive the reader.
  ChunkReader(std::string_view bytes, const std::string& source) : bytes_(bytes), source_(source) {}

  // Returns a chunk without a name and moves past its content. In a 20-byte file whose first
  // length is 5, the chunk gets offset 8 and size 5, and 7 bytes are left; another call then
  // throws, since a length field needs 8.
  LibraryChunk Next(const std::string& place) {
    const std::size_t left = bytes_.size() - position_;
    if (left < kLengthSize) {
      throw FormatError(source_, place,
                        "the file ends at offset " + std::to_string(bytes_.size()) +
                            " where the chunk's 8-byte length should be");
    }
    const std::int64_t length = ByteReader(bytes_).I64(position_);
    position_ += kLengthSize;
    if (length < 0) {
      throw FormatError(source_, place, "negative length " + std::to_string(length));
    }
    // The sign was tested first, so the cast keeps the value, and left is at least 8, so the
    // subtraction cannot wrap. A chunk that ends exactly at the end of the file passes.
    if (static_cast<std::uint64_t>(length) > left - kLengthSize) {
      throw FormatError(source_, place,
                        "length " + std::to_string(length) + " runs past the end of the file (" +
                            std::to_string(left - kLengthSize) + " bytes left)");
    }
    LibraryChunk chunk{"", position_, static_cast<std::size_t>(length)};
    position_ += chunk.Size;
    return chunk;
  }

  std::string_view Text(const LibraryChunk& chunk) const {
    return bytes_.substr(chunk.Offset, chunk.Size);
  }
  std::size_t Left() const { return bytes_.size() - position_; }

 private:
  std::string_view bytes_;
  const std::string& source_;
  std::size_t position_ = 0;
};

// Names and settings are Windows-1252 in the file and UTF-8 inside the program.
std::vector<std::string> DecodeLines(const std::vector<std::string_view>& lines) {
  std::vector<std::string> decoded;
  decoded.reserve(lines.size());
  for (std::string_view line : lines)
    decoded.push_back(Cp1252ToUtf8(line));
  return decoded;
}

// Only the nine settings lines are kept: the program never reads or writes lines after them.
std::vector<std::string> ReadSettings(ChunkReader& reader, const std::string& source) {
  const std::string place = "settings chunk";
  std::vector<std::string> lines;
  ForEachLine(reader.Text(reader.Next(place)), [&](std::string_view line) {
    if (lines.size() < kSettingsLineCount) lines.push_back(Cp1252ToUtf8(line));
  });
  try {
    // Called only for its checks: the settings it works out are dropped, and the lines are kept as
    // text.
    ApplySettingsLines(lines, ViewSettings{});
  } catch (const FormatError& error) {
    throw error.In(source).Within(place);
  }
  return lines;
}

// A later chunk of the same file replaces the earlier one, as writing both into one folder
// would; the survivor keeps the later name and the later place in the order. Replaced chunks
// are only marked while reading, so many repeated names cost no more than distinct ones.
void ReadFiles(ChunkReader& reader, const std::vector<std::string>& names, LibraryImage& image) {
  // chunks and replaced grow together, one entry per kept chunk. latest maps a name's key to the
  // index of its newest chunk in them.
  std::vector<LibraryChunk> chunks;
  std::vector<bool> replaced;
  std::unordered_map<std::string, std::size_t> latest;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Must run before the name is judged: a skipped name still owns a chunk, and leaving it unread
    // would pair the names after it with the wrong content.
    LibraryChunk chunk = reader.Next(ChunkPlace(i, names[i]));
    if (!IsPlainFileName(names[i])) {
      image.SkippedNames.push_back(names[i]);
      continue;
    }
    // chunks.size() is the index this chunk gets when it is pushed below. With names A.x, b.x, a.x
    // the third finds index 0, marks it replaced, reports A.x and stores 2; Files then holds b.x
    // and a.x.
    auto [found, added] = latest.try_emplace(FileNameKey(names[i]), chunks.size());
    if (!added) {
      replaced[found->second] = true;
      image.ReplacedNames.push_back(chunks[found->second].Name);
      found->second = chunks.size();
    }
    chunk.Name = names[i];
    chunks.push_back(std::move(chunk));
    replaced.push_back(false);
  }
  for (std::size_t i = 0; i < chunks.size(); ++i)
    if (!replaced[i]) image.Files.push_back(std::move(chunks[i]));
}

// Each line in Windows-1252, followed by CR LF; placeOf names a line the page cannot hold.
template <class PlaceFn>
std::string LinesChunk(const std::vector<std::string>& lines, PlaceFn&& placeOf) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::optional<std::string> bytes = Utf8ToCp1252(lines[i]);
    if (!bytes) {
      // The source stays empty because the writer works in memory and knows no path.
      throw FormatError("", placeOf(i),
                        QuoteForMessage(lines[i]) +
                            " holds a character Windows-1252 cannot hold, and a library keeps "
                            "its texts in Windows-1252");
    }
    // The last line gets its line end too, which reads back without an extra empty line. No lines
    // give an empty chunk.
    text += *bytes + "\r\n";
  }
  return text;
}

// Runs before anything is encoded. A line end inside a settings line would read back as two lines
// and shift the settings after it.
void CheckWritable(const std::vector<std::string>& settingsLines,
                   const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < settingsLines.size(); ++i) {
    if (settingsLines[i].find_first_of("\r\n") != std::string::npos) {
      throw FormatError("", "settings line " + std::to_string(i + 1),
                        QuoteForMessage(settingsLines[i]) + " holds a line end");
    }
  }
  // The pointers refer to elements of names, which stays unchanged during the loop; they let the
  // message quote the earlier spelling.
  std::unordered_map<std::string, const std::string*> seen;
  for (const std::string& name : names) {
    if (!IsPlainFileName(name)) {
      throw FormatError("", "file name " + QuoteForMessage(name),
                        "is not a plain file name and cannot be packed");
    }
    auto [found, added] = seen.try_emplace(FileNameKey(name), &name);
    if (!added) {
      throw FormatError(
          "", "file name " + QuoteForMessage(name),
          "names the same file as " + QuoteForMessage(*found->second) + " (letter case aside)");
    }
  }
}

}  // namespace

// A linear search; reading leaves one chunk per file, so the first match is the only one. The
// pointer leads into Files and ends with it.
const LibraryChunk* LibraryImage::FindFile(std::string_view name) const {
  for (const LibraryChunk& chunk : Files)
    if (SameFileName(chunk.Name, name)) return &chunk;
  return nullptr;
}

// The lines are views into text, which the caller must keep alive.
std::vector<std::string_view> SplitLibraryLines(std::string_view text) {
  std::vector<std::string_view> lines;
  ForEachLine(text, [&](std::string_view line) { lines.push_back(line); });
  return lines;
}

LibraryImage ReadLibraryBytes(std::string bytes, const std::string& source) {
  LibraryImage image;
  ChunkReader reader(bytes, source);
  const std::string_view nameText = reader.Text(reader.Next("file-name chunk"));
  image.SettingsLines = ReadSettings(reader, source);
  // Every name needs at least a length field after the settings: checked before the names
  // are split, so a chunk of line ends cannot make a list far larger than the file.
  const std::size_t nameCount = CountLines(nameText);
  // Dividing what is left avoids a multiplication that could overflow. With 24 bytes left, three
  // names pass, even if all three files are empty, and a fourth throws.
  if (nameCount > reader.Left() / kLengthSize) {
    throw FormatError(source, "file-name chunk",
                      std::to_string(nameCount) + " names, but the " +
                          std::to_string(reader.Left()) +
                          " bytes after the settings hold at most " +
                          std::to_string(reader.Left() / kLengthSize) + " file chunks");
  }
  ReadFiles(reader, DecodeLines(SplitLibraryLines(nameText)), image);
  // Must come before the move below, since the reader still looks at the local buffer.
  image.TrailingBytes = reader.Left();
  // The chunks are offsets, so moving the buffer keeps them valid.
  image.Bytes = std::move(bytes);
  return image;
}

LibraryImage ReadLibraryFile(const std::string& path) {
  return ReadLibraryBytes(ReadWholeFile(path), path);
}

// Shifting makes the lowest byte come first whatever the machine's byte order: 258 gives the bytes
// 2, 1 and six zeros.
std::string ChunkLength(std::size_t size) {
  const auto value = static_cast<std::uint64_t>(size);
  std::string field(kLengthSize, '\0');
  for (std::size_t i = 0; i < kLengthSize; ++i)
    field[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return field;
}

std::string WriteLibraryHead(const std::vector<std::string>& settingsLines,
                             const std::vector<std::string>& names) {
  CheckWritable(settingsLines, names);
  const std::string nameChunk =
      LinesChunk(names, [](std::size_t) { return std::string("file name"); });
  const std::string settingsChunk = LinesChunk(
      settingsLines, [](std::size_t i) { return "settings line " + std::to_string(i + 1); });
  return ChunkLength(nameChunk.size()) + nameChunk + ChunkLength(settingsChunk.size()) +
         settingsChunk;
}

std::string WriteLibraryBytes(const std::vector<std::string>& settingsLines,
                              const std::vector<LibraryEntry>& files) {
  std::vector<std::string> names;
  names.reserve(files.size());
  std::size_t contentSize = 0;
  for (const LibraryEntry& file : files) {
    names.push_back(file.Name);
    contentSize += kLengthSize + file.Content.size();
  }
  // Throws on bad names or settings before any file content is copied. The names were collected in
  // the order of files, which is the order their chunks must follow.
  std::string out = WriteLibraryHead(settingsLines, names);
  out.reserve(out.size() + contentSize);
  for (const LibraryEntry& file : files) {
    out += ChunkLength(file.Content.size());
    out += file.Content;
  }
  return out;
}

}  // namespace kalvaro
