/*
 * Turns the library's tree into the flat list of entries that the book is planned from, or lists
 * the packed model files when there is no tree. Entries point to the packed files without copying
 * them, so the source must outlive the list.
 */
#include "publish/book/book_entries.h"

#include <algorithm>

#include "model/text/ascii.h"

namespace kalvaro {
namespace {

bool EndsWithMod(const std::string& name) {
  return EndsWithAsciiFolded(name, ".mod");
}

std::string ModelTitle(const std::string& text) {
  return EndsWithMod(text) ? text.substr(0, text.size() - 4) : text;
}

std::string JoinPath(const std::vector<std::string>& groups) {
  std::string path;
  for (const std::string& group : groups)
    path += (path.empty() ? "" : " / ") + group;
  return path;
}

std::vector<BookEntry> UnfiledModels(const PublishSource& source) {
  std::vector<BookEntry> entries;
  for (const LibraryChunk& chunk : source.Library.Files)
    if (EndsWithMod(chunk.Name)) entries.push_back({0, ModelTitle(chunk.Name), {}, &chunk});
  return entries;
}

}  // namespace

std::vector<BookEntry> BookEntries(const PublishSource& source) {
  if (source.Tree.empty()) return UnfiledModels(source);
  std::vector<BookEntry> entries;
  // The texts of the entries above the current one, one per depth.
  std::vector<std::string> above;
  for (const TreeLine& line : source.Tree) {
    // Cuts the path back to the entry's ancestors: at depth 1 only the text at depth 0 stays. A
    // negative depth counts as 0, and a skipped level is filled with an empty text.
    above.resize(static_cast<std::size_t>(std::max(line.Depth, 0)));
    const LibraryChunk* model = source.Library.FindFile(line.Text);
    entries.push_back(
        {line.Depth, model ? ModelTitle(line.Text) : line.Text, JoinPath(above), model});
    above.push_back(line.Text);
  }
  return entries;
}

}  // namespace kalvaro
