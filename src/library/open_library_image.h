#pragma once

#include "model/library_file.h"
#include "publish/publish_source.h"

namespace kalvaro {

class LibrarySession;

// The open library as a save would write it now (its working folder's files, its tree and
// settings), read back as a library is read, without writing anything.
LibraryImage OpenLibraryImage(const LibrarySession& session);

// The same, with the tree and settings, for publishing the open library.
PublishSource OpenLibrarySource(const LibrarySession& session);

}  // namespace kalvaro
