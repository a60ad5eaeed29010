/*
 * Builds the notice from what SkippedChunks reports for the image; each file puts its line break
 * first, so the text does not end in one.
 */
#include "library/skipped_files_notice.h"

#include <vector>

#include "model/formats/skipped_chunks.h"
#include "model/text/errors.h"

namespace kalvaro {

std::optional<std::string> SkippedFilesNotice(const LibraryImage& image) {
  const std::vector<SkippedChunk> skipped = SkippedChunks(image);
  if (skipped.empty()) return std::nullopt;
  std::string notice = "Some files of the library were skipped:";
  for (const SkippedChunk& chunk : skipped)
    notice += "\n" + QuoteForMessage(chunk.Name) + ": " + chunk.Reason;
  return notice;
}

}  // namespace kalvaro
