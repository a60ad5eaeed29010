#pragma once

#include <cstdint>
#include <optional>

#include "model/formats/where_used.h"

namespace kalvaro {

class WorkingFolder;

// The where-used index of the library in a working folder. It is read when first asked for
// and read again only when a file of the folder was written or removed since: opening a
// library, an import, and a Save or Refresh that deleted files all go through the folder,
// while the commands that only change the tree leave the files, and so the index, alone.
class WhereUsedIndex final {
 public:
  // folder must outlive the index.
  explicit WhereUsedIndex(const WorkingFolder& folder) : folder_(folder) {}

  const WhereUsed& Current();

 private:
  const WorkingFolder& folder_;
  std::optional<std::uint64_t> readAt_;  // the folder's generation when last read
  WhereUsed index_;
};

}  // namespace kalvaro
