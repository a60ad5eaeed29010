/*
 * Builds the open library in memory by packing the folder's files, the tree's lines and the
 * settings into library bytes, then reading those bytes back into an image. OpenLibrarySource
 * wraps that image with a path, title, tree and settings for publishing. The overloads that take
 * lines never touch the session's tree model.
 */
#include "library/open_library_image.h"

#include <QFileInfo>

#include "library/library_session.h"
#include "model/files/file_name_index.h"
#include "model/files/file_names.h"
#include "model/formats/tree_file.h"
#include "model/formats/view_settings.h"

namespace kalvaro {
namespace {

std::string SourceName(const LibrarySession& session) {
  return session.LibraryPath().empty() ? "the open library" : session.LibraryPath();
}

}  // namespace

// The tree file is written from the tree on show, not taken from the folder.
LibraryImage OpenLibraryImage(const LibrarySession& session) {
  return OpenLibraryImage(session, session.Tree().Lines());
}

LibraryImage OpenLibraryImage(const LibrarySession& session, const std::vector<TreeLine>& tree) {
  std::vector<LibraryEntry> files;
  bool hasTree = false;
  const FileNameIndex listing = session.Folder().List();
  for (const std::string& name : listing.Names()) {
    // The folder's own tree file keeps its name and position in the listing, but its content is
    // replaced by the given lines.
    if (SameFileName(name, kTreeFileName)) {
      hasTree = true;
      files.push_back({name, WriteTreeText(tree)});
    } else {
      files.push_back({name, session.Folder().ReadFile(name)});
    }
  }
  // Without a tree file in the folder, one is added last, so the image has a tree either way.
  if (!hasTree) files.push_back({kTreeFileName, WriteTreeText(tree)});
  return ReadLibraryBytes(WriteLibraryBytes(SettingsLines(session.Settings()), files),
                          SourceName(session));
}

PublishSource OpenLibrarySource(const LibrarySession& session) {
  return OpenLibrarySource(session, session.Tree().Lines());
}

PublishSource OpenLibrarySource(const LibrarySession& session, const std::vector<TreeLine>& tree) {
  PublishSource source;
  source.Path = SourceName(session);
  // Only the last suffix is dropped: "Pumps.v2.mtr" gives the title "Pumps.v2".
  source.Title = session.LibraryPath().empty()
                     ? std::string("Untitled")
                     : QFileInfo(QString::fromStdString(session.LibraryPath()))
                           .completeBaseName()
                           .toStdString();
  source.Library = OpenLibraryImage(session, tree);
  // The same lines went into the image, so both agree.
  source.Tree = tree;
  source.Settings = session.Settings();
  return source;
}

}  // namespace kalvaro
