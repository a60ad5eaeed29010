#pragma once

#include <string>

#include "model/compare/library_diff.h"
#include "model/formats/library_file.h"

namespace kalvaro {

class LibrarySession;

// The open library compared with another library file: the other one is the old version,
// the open one (its working folder, tree and settings as a save would write them) the new.
struct LibraryComparison {
  std::string OtherPath;
  LibraryImage Other;
  LibraryImage Open;
  LibraryDiff Diff;
};

// Reads the other library whole and compares; Error naming the file when it does not read.
LibraryComparison CompareWithLibrary(const LibrarySession& session, const std::string& otherPath);

}  // namespace kalvaro
