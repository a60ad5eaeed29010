#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/text/errors.h"

namespace kalvaro {

// One entry of the model tree in tree order (an entry, then its subtree, then its next
// sibling), with its depth in the tree: 0 for a top-level entry. The text is UTF-8.
struct TreeLine {
  int Depth = 0;
  std::string Text;
  friend bool operator==(const TreeLine&, const TreeLine&) = default;
};

struct TreeReadResult {
  std::vector<TreeLine> Lines;       // the entries read, depths made consistent
  std::optional<FormatError> Error;  // a level jump stops the reading; Lines keeps the rest
};

inline constexpr const char* kTreeFileName = "ListModel.tre";

// Reads the tree file, whose texts are Windows-1252: depth is the number of leading TABs or
// spaces; the first line is a top-level entry whatever its depth; a line two or more levels
// deeper than the previous entry is an error naming its line number, depth and text.
TreeReadResult ReadTreeText(std::string_view bytes, const std::string& source);

// One line per entry: Depth TABs, the text in Windows-1252, CR LF; a character the page
// cannot hold is written as "?". An empty tree is an empty text.
std::string WriteTreeText(const std::vector<TreeLine>& lines);

}  // namespace kalvaro
