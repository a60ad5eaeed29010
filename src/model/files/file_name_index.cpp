/*
 * Holds the names twice: a sorted list for listing and a map from folded key to stored name for
 * lookup. Added and Removed change both together.
 */
#include "model/files/file_name_index.h"

#include <algorithm>
#include <utility>

#include "model/files/file_names.h"

namespace kalvaro {

FileNameIndex::FileNameIndex(std::vector<std::string> names) : names_(std::move(names)) {
  // Sorting comes first because emplace keeps the first entry of a key: "A.mod" and "a.mod" both
  // stay in the list, but Find gives "A.mod".
  std::sort(names_.begin(), names_.end(), FileNameLess);
  for (const std::string& name : names_)
    byKey_.emplace(FileNameKey(name), name);
}

std::optional<std::string> FileNameIndex::Find(std::string_view name) const {
  if (!IsPlainFileName(name)) return std::nullopt;
  auto found = byKey_.find(FileNameKey(name));
  if (found == byKey_.end()) return std::nullopt;
  return found->second;
}

void FileNameIndex::Added(const std::string& storedName) {
  auto [place, inserted] = byKey_.emplace(FileNameKey(storedName), storedName);
  if (!inserted) {
    if (place->second == storedName) return;
    // A copy: removing the entry frees the name it holds.
    const std::string replaced = place->second;
    Removed(replaced);
    // The first emplace left the old entry untouched, so the new name goes in only after its
    // removal.
    byKey_.emplace(FileNameKey(storedName), storedName);
  }
  names_.insert(std::upper_bound(names_.begin(), names_.end(), storedName, FileNameLess),
                storedName);
}

void FileNameIndex::Removed(const std::string& storedName) {
  byKey_.erase(FileNameKey(storedName));
  std::erase(names_, storedName);
}

}  // namespace kalvaro
