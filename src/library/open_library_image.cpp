#include "library/open_library_image.h"

#include <QFileInfo>

#include "library/library_session.h"
#include "model/file_name_index.h"
#include "model/file_names.h"
#include "model/tree_file.h"
#include "model/view_settings.h"

namespace kalvaro {
namespace {

std::string SourceName(const LibrarySession& session) {
  return session.LibraryPath().empty() ? "the open library" : session.LibraryPath();
}

}  // namespace

// The tree file is written from the tree on show, not taken from the folder.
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
  return ReadLibraryBytes(WriteLibraryBytes(SettingsLines(session.Settings()), files),
                          SourceName(session));
}

PublishSource OpenLibrarySource(const LibrarySession& session) {
  PublishSource source;
  source.Path = SourceName(session);
  source.Title = session.LibraryPath().empty()
                     ? std::string("Untitled")
                     : QFileInfo(QString::fromStdString(session.LibraryPath()))
                           .completeBaseName()
                           .toStdString();
  source.Library = OpenLibraryImage(session);
  source.Tree = session.Tree().Lines();
  source.Settings = session.Settings();
  return source;
}

}  // namespace kalvaro
