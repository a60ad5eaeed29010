/*
 * Stores each kept byte string as a file of its own in a WorkingFolder made on demand, under a key
 * built from a counter, and uses count_ to tell when that folder can go.
 */
#include "library/kept_files.h"

#include <utility>

#include "library/working_folder.h"
#include "model/text/errors.h"

namespace kalvaro {

KeptFiles::KeptFiles(std::filesystem::path parent) : parent_(std::move(parent)) {}

KeptFiles::~KeptFiles() = default;

// A failed write leaves no folder that nothing is kept in.
std::string KeptFiles::Keep(std::string_view bytes) {
  if (!folder_) folder_ = std::make_unique<WorkingFolder>(parent_);
  // The counter never goes back, not even in Clear, so an old key cannot come to name newer bytes.
  std::string key = "kept-" + std::to_string(++next_);
  try {
    folder_->WriteFile(key, bytes);
  } catch (const FileError&) {
    if (count_ == 0) folder_.reset();
    throw;
  }
  ++count_;
  return key;
}

void KeptFiles::Drop(const std::string& key) {
  if (!folder_ || count_ == 0) return;
  folder_->RemoveFile(key);
  // The count falls whatever the key was, so a key may be dropped only once.
  if (--count_ == 0) folder_.reset();
}

std::string KeptFiles::Read(const std::string& key) const {
  if (!folder_) throw FileError(key, "was never kept");
  return folder_->ReadFile(key);
}

void KeptFiles::Clear() {
  folder_.reset();
  count_ = 0;
}

std::filesystem::path KeptFiles::Path() const {
  return folder_ ? folder_->Path() : std::filesystem::path();
}

}  // namespace kalvaro
