#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/formats/tree_file.h"

namespace kalvaro {

// Edits of a model tree kept as its lines in tree order (see TreeLine): an entry's subtree is
// the run of deeper lines after it. Lines stay flat, as the tree file keeps them, so that no
// depth of nesting can exhaust the stack.
inline constexpr std::size_t kTreeTop = static_cast<std::size_t>(-1);  // the tree's root

// The index just past the entry's subtree; the end of the lines for the root.
std::size_t SubtreeEnd(const std::vector<TreeLine>& lines, std::size_t entry);

// The child of parent with that text; kTreeTop when there is none.
std::size_t FindChild(const std::vector<TreeLine>& lines, std::size_t parent,
                      const std::string& text);

// The entry at the end of a path of texts from the root ("Gates", "Small"); kTreeTop for an
// empty path or a path that leads nowhere, found says which.
std::size_t FindPath(const std::vector<TreeLine>& lines, const std::vector<std::string>& path,
                     bool& found);

// A new last child of parent; its index.
std::size_t AppendChild(std::vector<TreeLine>& lines, std::size_t parent, const std::string& text);

// The entry at the end of the path, made where it is missing, each part after its siblings.
std::size_t EnsurePath(std::vector<TreeLine>& lines, const std::vector<std::string>& path);

// Adds every entry of more under the root of into: an entry whose parent in into already has
// a child of the same text becomes that child (groups of the same path become one, an entry
// already there is not added twice), the others come after their new siblings, in order.
// The paths of the entries added ("Gates/Mux2.mod"), in order.
std::vector<std::string> MergeTree(std::vector<TreeLine>& into, const std::vector<TreeLine>& more);

// The entry and its subtree, the entry made a top-level one.
std::vector<TreeLine> Subtree(const std::vector<TreeLine>& lines, std::size_t entry);

// "A/B" as the path "A", "B"; an empty text is the empty path.
std::vector<std::string> SplitGroupPath(const std::string& text);
std::string JoinGroupPath(const std::vector<std::string>& path);

}  // namespace kalvaro
