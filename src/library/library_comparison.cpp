/*
 * Reads the other library file, images the session's open one, and diffs the two.
 */
#include "library/library_comparison.h"

#include "library/library_session.h"
#include "library/open_library_image.h"

namespace kalvaro {

LibraryComparison CompareWithLibrary(const LibrarySession& session, const std::string& otherPath) {
  LibraryComparison comparison{
      otherPath, ReadLibraryFile(otherPath), OpenLibraryImage(session), {}};
  // The diff works on the images already in the struct, so it comes last.
  comparison.Diff =
      DiffLibraries(comparison.Other, comparison.Open, otherPath,
                    session.LibraryPath().empty() ? "the open library" : session.LibraryPath());
  return comparison;
}

}  // namespace kalvaro
