// Feeds arbitrary bytes to the library reader. Whatever it accepts must write back into a
// library that reads as the same files and settings: every outcome is that, or a
// kalvaro::Error, never a crash, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/formats/library_file.h"
#include "model/text/errors.h"

namespace {

std::vector<kalvaro::LibraryEntry> Entries(const kalvaro::LibraryImage& image) {
  std::vector<kalvaro::LibraryEntry> entries;
  for (const kalvaro::LibraryChunk& chunk : image.Files)
    entries.push_back({chunk.Name, std::string(image.Content(chunk))});
  return entries;
}

bool SameFiles(const kalvaro::LibraryImage& a, const kalvaro::LibraryImage& b) {
  if (a.Files.size() != b.Files.size()) return false;
  for (std::size_t i = 0; i < a.Files.size(); ++i) {
    if (a.Files[i].Name != b.Files[i].Name) return false;
    if (a.Content(a.Files[i]) != b.Content(b.Files[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kalvaro::LibraryImage first;
  try {
    first = kalvaro::ReadLibraryBytes(std::string(reinterpret_cast<const char*>(data), size),
                                      "fuzz.mtr");
  } catch (const kalvaro::Error&) {
    return 0;
  }
  // No catch here: what was read must always be writable and readable again.
  const std::string written = kalvaro::WriteLibraryBytes(first.SettingsLines, Entries(first));
  const kalvaro::LibraryImage second = kalvaro::ReadLibraryBytes(written, "rewritten.mtr");
  if (second.SettingsLines != first.SettingsLines || !SameFiles(first, second) ||
      !second.SkippedNames.empty() || !second.ReplacedNames.empty() || second.TrailingBytes != 0)
    std::abort();
  return 0;
}
