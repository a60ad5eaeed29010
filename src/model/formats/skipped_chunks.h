#pragma once

#include <string>
#include <vector>

#include "model/formats/library_file.h"

namespace kalvaro {

// A packed file that reading the library left out, with the reason in words for the user:
// a name that is not plain (it could land outside the folder), or an earlier chunk that a
// later chunk of the same file replaced (names differing only in letter case are one file).
enum class SkipCause { NotPlainName, Replaced };

struct SkippedChunk {
  SkipCause Cause = SkipCause::NotPlainName;
  std::string Name;
  std::string Reason;  // a clause that follows the name, e.g. "a later file ... replaces it"
};

// In the order of the library: first the names that are not plain, then the replaced ones.
std::vector<SkippedChunk> SkippedChunks(const LibraryImage& image);

}  // namespace kalvaro
