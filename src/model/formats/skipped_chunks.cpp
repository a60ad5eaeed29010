/*
 * Lists the packed files that a library image left out, each with a reason worded for the user.
 * Replaced names are matched to the kept files through FileNameKey, so the reason can name the
 * survivor when its spelling differs.
 */
#include "model/formats/skipped_chunks.h"

#include <unordered_map>

#include "model/files/file_names.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

// The packed file each replaced name lost to: the one chunk of that file that was kept.
std::string ReplacedReason(const std::string& name,
                           const std::unordered_map<std::string, const std::string*>& kept) {
  const auto survivor = kept.find(FileNameKey(name));
  // With identical spelling, quoting the survivor would only repeat the name.
  if (survivor == kept.end() || *survivor->second == name)
    return "a later file of the same name replaces it";
  return "the later file " + QuoteForMessage(*survivor->second) +
         " replaces it (names that differ only in letter case are one file)";
}

}  // namespace

std::vector<SkippedChunk> SkippedChunks(const LibraryImage& image) {
  std::vector<SkippedChunk> skipped;
  for (const std::string& name : image.SkippedNames)
    skipped.push_back({SkipCause::NotPlainName, name,
                       "it is not a plain file name (a folder part, \":\" or a line end)"});
  if (image.ReplacedNames.empty()) return skipped;
  // The values point at names inside image.Files, so the map must not outlive the image.
  std::unordered_map<std::string, const std::string*> kept;
  for (const LibraryChunk& chunk : image.Files)
    kept.emplace(FileNameKey(chunk.Name), &chunk.Name);
  for (const std::string& name : image.ReplacedNames)
    skipped.push_back({SkipCause::Replaced, name, ReplacedReason(name, kept)});
  return skipped;
}

}  // namespace kalvaro
