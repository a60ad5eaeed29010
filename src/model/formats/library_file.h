#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kalvaro {

// One packed file of a library: its name (UTF-8, as every text inside the program) and where
// its bytes lie in the library's bytes.
struct LibraryChunk {
  std::string Name;
  std::size_t Offset = 0;
  std::size_t Size = 0;
};

// A model library read whole and checked: chunks behind 8-byte little-endian lengths, the
// file names first, then the nine settings lines, then one chunk per name. Names and settings
// lines are Windows-1252 in the file and decoded to UTF-8 here; every name decodes, and
// encodes back to the same bytes. Chunks point into Bytes, so nothing is copied until a file
// is written out.
struct LibraryImage {
  std::string Bytes;
  std::vector<std::string> SettingsLines;  // the nine lines; lines after them are ignored
  // In the order of the names, each name plain (see IsPlainFileName) and naming one file.
  std::vector<LibraryChunk> Files;
  std::vector<std::string> SkippedNames;  // names that are not plain: their chunks are read past
  // Names of earlier chunks that a later chunk of the same file (letter case aside) replaced:
  // the later chunk keeps its own name and its own place in Files.
  std::vector<std::string> ReplacedNames;
  std::size_t TrailingBytes = 0;  // after the last file chunk; ignored, kept for reports

  std::string_view Content(const LibraryChunk& chunk) const {
    return std::string_view(Bytes).substr(chunk.Offset, chunk.Size);
  }
  // The packed file that name stands for, letter case aside (see SameFileName); nullptr when
  // the library packs none.
  const LibraryChunk* FindFile(std::string_view name) const;
};

// Lines of a library text (the name list, the settings, the tree file): a line ends at CR LF,
// a lone CR or a lone LF, a final line end adds no empty line, and every other byte, NUL
// included, belongs to its line.
std::vector<std::string_view> SplitLibraryLines(std::string_view text);

// Checks every length, the name list, and the settings (nine lines, numbers where numbers
// belong) before returning: a damaged library throws FormatError naming source and fault.
// Names that differ only in letter case name one file (the later chunk wins), as on the
// system the libraries come from. Bytes after the last chunk are ignored and counted.
LibraryImage ReadLibraryBytes(std::string bytes, const std::string& source);
LibraryImage ReadLibraryFile(const std::string& path);  // FileError when unreadable

// Writes the library format: names and settings lines encoded to Windows-1252, each followed
// by CR LF. Throws FormatError for what the format could not carry back: a name that is not
// plain, two names of one file (letter case aside), a settings line holding a line end, a
// character Windows-1252 cannot hold.
struct LibraryEntry {
  std::string Name;
  std::string Content;
};
std::string WriteLibraryBytes(const std::vector<std::string>& settingsLines,
                              const std::vector<LibraryEntry>& files);

// The same in pieces, for a writer that streams the files one by one: the head (the name
// chunk and the settings chunk), then for each name in its order the file's chunk length and
// its bytes.
std::string WriteLibraryHead(const std::vector<std::string>& settingsLines,
                             const std::vector<std::string>& names);
std::string ChunkLength(std::size_t size);

}  // namespace kalvaro
