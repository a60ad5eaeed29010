#include "library/library_comparison.h"

#include "library/library_session.h"
#include "model/file_name_index.h"
#include "model/file_names.h"
#include "model/tree_file.h"
#include "model/view_settings.h"

namespace kalvaro {
namespace {

// The bytes a save would write now, without writing the tree file into the folder.
LibraryImage OpenLibraryImage(const LibrarySession& session) {
  std::vector<LibraryEntry> files;
  bool hasTree = false;
  const FileNameIndex listing = session.Folder().List();
  for (const std::string& name : listing.Names()) {
    if (SameFileName(name, kTreeFileName)) {
      hasTree = true;
      files.push_back({name, WriteTreeText(session.Tree().Lines())});
    } else {
      files.push_back({name, session.Folder().ReadFile(name)});
    }
  }
  if (!hasTree) files.push_back({kTreeFileName, WriteTreeText(session.Tree().Lines())});
  const std::string source =
      session.LibraryPath().empty() ? "the open library" : session.LibraryPath();
  return ReadLibraryBytes(WriteLibraryBytes(SettingsLines(session.Settings()), files), source);
}

}  // namespace

LibraryComparison CompareWithLibrary(const LibrarySession& session, const std::string& otherPath) {
  LibraryComparison comparison{
      otherPath, ReadLibraryFile(otherPath), OpenLibraryImage(session), {}};
  comparison.Diff =
      DiffLibraries(comparison.Other, comparison.Open, otherPath,
                    session.LibraryPath().empty() ? "the open library" : session.LibraryPath());
  return comparison;
}

}  // namespace kalvaro
