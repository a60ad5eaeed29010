/*
 * Answers where-used requests from a cached index, keyed by the folder's generation number.
 */
#include "library/where_used_index.h"

#include "library/working_folder.h"
#include "model/files/file_bytes.h"
#include "model/formats/where_used_reader.h"

namespace kalvaro {

const WhereUsed& WhereUsedIndex::Current() {
  const std::uint64_t generation = folder_.Generation();
  if (readAt_ == generation) return index_;
  index_ = ReadWhereUsed(folder_.List().Names(), [this](const std::string& name) {
    return ReadWholeFile(folder_.FilePath(name));
  });
  // Noted only after the read has succeeded, so a read that throws is tried again.
  readAt_ = generation;
  return index_;
}

}  // namespace kalvaro
