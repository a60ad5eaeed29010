#pragma once

#include <string>
#include <vector>

#include "model/formats/library_file.h"
#include "publish/publish_source.h"

namespace kalvaro {

// One entry of the book in tree order: a group, or a model with a chapter of its own.
struct BookEntry {
  int Depth = 0;
  std::string Title;                    // a group's text; a model's name without ".mod"
  std::string GroupPath;                // the groups above it, "Gates / Combinational"
  const LibraryChunk* Model = nullptr;  // the packed file; nullptr for a group
};

// The entries of the library's tree: an entry whose text names a packed file (letter case
// aside) is a model, any other a group, as the tree shows them. A library without a tree
// gives every packed model file (*.mod) at the top level, in the library's order. A model
// filed twice has two chapters.
std::vector<BookEntry> BookEntries(const PublishSource& source);

}  // namespace kalvaro
