#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kalvaro {

// The names of one folder or one library, looked up as on the system the libraries come from:
// "counter.MOD" finds "Counter.mod". Names that are not plain file names find nothing.
class FileNameIndex final {
 public:
  FileNameIndex() = default;
  // Of names that differ only in letter case, Find gives the first in FileNameLess order.
  explicit FileNameIndex(std::vector<std::string> names);

  // The stored name that name stands for, if any.
  std::optional<std::string> Find(std::string_view name) const;
  // Sorted by FileNameLess.
  const std::vector<std::string>& Names() const { return names_; }

  // Keeps the index true after its owner wrote or removed a file; an added name replaces a
  // stored one that differs from it only in letter case.
  void Added(const std::string& storedName);
  void Removed(const std::string& storedName);

 private:
  std::vector<std::string> names_;
  std::unordered_map<std::string, std::string> byKey_;
};

}  // namespace kalvaro
