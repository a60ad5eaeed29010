/*
 * Finds, adds, merges and cuts out entries of a tree held as a flat list, where depth alone tells
 * the nesting. SubtreeEnd gives the bounds the rest works with: FindChild uses it to hop from
 * sibling to sibling, and AppendChild inserts at it. Entries are known by index, so an insert
 * shifts every entry behind it, and only indexes before that point may be kept across one.
 */
#include "model/transfer/tree_edit.h"

namespace kalvaro {

std::size_t SubtreeEnd(const std::vector<TreeLine>& lines, std::size_t entry) {
  if (entry == kTreeTop) return lines.size();
  std::size_t end = entry + 1;
  // With depths 0, 1, 2, 1, 0, entry 1 ends at 3 and entry 0 at 4.
  while (end < lines.size() && lines[end].Depth > lines[entry].Depth)
    ++end;
  return end;
}

std::size_t FindChild(const std::vector<TreeLine>& lines, std::size_t parent,
                      const std::string& text) {
  const int depth = parent == kTreeTop ? 0 : lines[parent].Depth + 1;
  const std::size_t end = SubtreeEnd(lines, parent);
  for (std::size_t i = parent == kTreeTop ? 0 : parent + 1; i < end; i = SubtreeEnd(lines, i)) {
    // The depth test turns down a line that lies more than one level below parent.
    if (lines[i].Depth == depth && lines[i].Text == text) return i;
  }
  return kTreeTop;
}

std::size_t FindPath(const std::vector<TreeLine>& lines, const std::vector<std::string>& path,
                     bool& found) {
  std::size_t at = kTreeTop;
  // Stays true for an empty path, which is how a caller tells the root from a failed search.
  found = true;
  for (const std::string& text : path) {
    at = FindChild(lines, at, text);
    if (at == kTreeTop) {
      found = false;
      return kTreeTop;
    }
  }
  return at;
}

std::size_t AppendChild(std::vector<TreeLine>& lines, std::size_t parent, const std::string& text) {
  // The end of the parent's subtree is also the end of its last child's, so the new line becomes
  // the last sibling without splitting another entry's subtree.
  const std::size_t at = SubtreeEnd(lines, parent);
  const int depth = parent == kTreeTop ? 0 : lines[parent].Depth + 1;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), TreeLine{depth, text});
  return at;
}

// Once one part had to be made, the parts after it are made too, since a new entry has no children
// to find.
std::size_t EnsurePath(std::vector<TreeLine>& lines, const std::vector<std::string>& path) {
  std::size_t at = kTreeTop;
  for (const std::string& text : path) {
    const std::size_t child = FindChild(lines, at, text);
    at = child != kTreeTop ? child : AppendChild(lines, at, text);
  }
  return at;
}

// The entries of more are taken in tree order, each under the entry its parent became; a
// new entry goes after everything under its parent, which lies after that parent's own
// ancestors, so the places held for shallower entries stay where they are.
std::vector<std::string> MergeTree(std::vector<TreeLine>& into, const std::vector<TreeLine>& more) {
  std::vector<std::string> added;
  std::vector<std::size_t> placed;  // by depth: where the last entry of more at it went
  std::vector<std::string> path;    // the texts down to it
  for (const TreeLine& line : more) {
    const auto depth = static_cast<std::size_t>(line.Depth);
    // Cutting back to this depth forgets the places of the previous branch. After "Gates" and its
    // child "Mux2", a top-level "IO" empties both lists, and a child of "IO" then finds its parent
    // at placed[0].
    placed.resize(depth);
    path.resize(depth);
    path.push_back(line.Text);
    const std::size_t parent = depth == 0 ? kTreeTop : placed[depth - 1];
    const std::size_t same = FindChild(into, parent, line.Text);
    if (same != kTreeTop) {
      placed.push_back(same);
      continue;
    }
    placed.push_back(AppendChild(into, parent, line.Text));
    added.push_back(JoinGroupPath(path));
  }
  return added;
}

std::vector<TreeLine> Subtree(const std::vector<TreeLine>& lines, std::size_t entry) {
  std::vector<TreeLine> result;
  if (entry == kTreeTop) return lines;
  const int base = lines[entry].Depth;
  // Depths are counted from the entry: a group at depth 1 with a child at 2 comes out as 0 and 1.
  for (std::size_t i = entry; i < SubtreeEnd(lines, entry); ++i)
    result.push_back({lines[i].Depth - base, lines[i].Text});
  return result;
}

std::vector<std::string> SplitGroupPath(const std::string& text) {
  std::vector<std::string> path;
  std::size_t start = 0;
  // Empty parts are dropped, so "A//B/" gives "A", "B". The start may equal the size after a
  // trailing slash, where substr still gives an empty part.
  while (start <= text.size() && !text.empty()) {
    const std::size_t slash = text.find('/', start);
    const std::string part = text.substr(start, slash - start);
    if (!part.empty()) path.push_back(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return path;
}

std::string JoinGroupPath(const std::vector<std::string>& path) {
  std::string text;
  for (const std::string& part : path)
    text += (text.empty() ? "" : "/") + part;
  return text;
}

}  // namespace kalvaro
