/*
 * Looks up the packed tree file and parses its text, labelled with the library path and packed
 * name.
 */
#include "cli/library_common.h"

namespace kalvaro::cli {

std::optional<TreeReadResult> ReadPackedTree(const LibraryImage& image, const std::string& path) {
  const LibraryChunk* tree = image.FindFile(kTreeFileName);
  if (tree == nullptr) return std::nullopt;
  return ReadTreeText(image.Content(*tree), path + ": " + tree->Name);
}

}  // namespace kalvaro::cli
