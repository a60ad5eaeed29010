#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kalvaro {

// One packed file of a library: its name and where its bytes lie in the library's bytes.
struct TLibraryChunk {
  std::string Name;
  std::size_t Offset = 0;
  std::size_t Size = 0;
};

// A model library read whole and checked: chunks behind 8-byte little-endian lengths, the
// file names first, then the nine settings lines, then one chunk per name. Chunks point into
// Bytes, so nothing is copied until a file is written out.
struct TLibraryImage {
  std::string Bytes;
  std::vector<std::string> SettingsLines;
  std::vector<TLibraryChunk> Files;       // in the order of the names; names are plain, see below
  std::vector<std::string> SkippedNames;  // names with a folder part, "." or "..": never written

  std::string_view Content(const TLibraryChunk& chunk) const {
    return std::string_view(Bytes).substr(chunk.Offset, chunk.Size);
  }
};

// A name that can be a file of the working folder: not empty, no "\", "/" or ":", not "."
// or "..", no NUL or line end.
bool IsPlainFileName(std::string_view name);

// Checks every length, the name list, and the settings (nine lines, numbers where numbers
// belong) before returning: a damaged library throws FormatError naming source and fault.
// Names that differ only in letter case name one file (the later chunk wins), as on the
// system the libraries come from.
TLibraryImage ReadLibraryBytes(std::string bytes, const std::string& source);
TLibraryImage ReadLibraryFile(const std::string& path);  // FileError when unreadable

// Writes the library format: names and settings lines each followed by CR LF.
struct TLibraryEntry {
  std::string Name;
  std::string Content;
};
std::string WriteLibraryBytes(const std::vector<std::string>& settingsLines,
                              const std::vector<TLibraryEntry>& files);

}  // namespace kalvaro
