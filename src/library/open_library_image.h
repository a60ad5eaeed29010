#pragma once

#include <vector>

#include "model/formats/library_file.h"
#include "model/formats/tree_file.h"
#include "publish/publish_source.h"

namespace kalvaro {

class LibrarySession;

// The open library as a save would write it now (its working folder's files, its tree and
// settings), read back as a library is read, without writing anything.
LibraryImage OpenLibraryImage(const LibrarySession& session);
LibraryImage OpenLibraryImage(const LibrarySession& session, const std::vector<TreeLine>& tree);

// The same, with the tree and settings, for publishing the open library. The tree is a Qt
// model: work off the window's thread passes its lines, read on the window's thread.
PublishSource OpenLibrarySource(const LibrarySession& session);
PublishSource OpenLibrarySource(const LibrarySession& session, const std::vector<TreeLine>& tree);

}  // namespace kalvaro
