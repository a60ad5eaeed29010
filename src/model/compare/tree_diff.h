#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/compare/difference.h"
#include "model/formats/tree_file.h"

namespace kalvaro {

// One version of a library's tree, with what tells its model entries (those whose text
// names a packed file) from its groups.
struct TreeVersion {
  const std::vector<TreeLine>& Lines;
  std::function<bool(std::string_view text)> NamesFile;
};

// Tree changes between two versions: model entries are matched by file name (letter case
// aside) and reported added, removed or moved to another group; groups are matched under
// their matched parent by text, else by the model entries they share, and reported added,
// removed or renamed. An entry's place is the path of its group texts joined by "/".
// renamedFiles maps the file name keys of files renamed from old to now: their entries pair
// up, and the rename is told by the file, not by the entry.
std::vector<Difference> DiffTrees(const TreeVersion& old, const TreeVersion& now,
                                  const std::map<std::string, std::string>& renamedFiles = {});

}  // namespace kalvaro
