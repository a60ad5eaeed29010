#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kalvaro {

class WorkingFolder;

// Where the program keeps the bytes of files that edits replaced or removed, so that undo
// and redo can put them back byte for byte. The files lie in a private folder of their own,
// made as a working folder is (unique, readable by its owner only, locked, removed at close)
// the first time something is kept; nothing is kept in memory.
class KeptFiles final {
 public:
  // parent: the folder the private folder goes into (the working folder's parent).
  explicit KeptFiles(std::filesystem::path parent);
  ~KeptFiles();
  KeptFiles(const KeptFiles&) = delete;
  KeptFiles& operator=(const KeptFiles&) = delete;

  // Keeps bytes and returns the key to read them back by; FileError when they cannot be
  // written (nothing is kept then).
  std::string Keep(std::string_view bytes);
  // FileError when the key names nothing kept.
  std::string Read(const std::string& key) const;
  // What an edit that changed nothing kept: the folder goes with its last file.
  void Drop(const std::string& key);
  // Removes everything kept and the private folder; the next Keep makes a fresh one.
  void Clear();
  // The private folder; empty while nothing is kept.
  std::filesystem::path Path() const;

 private:
  std::filesystem::path parent_;
  std::unique_ptr<WorkingFolder> folder_;
  std::uint64_t next_ = 0;
  std::size_t count_ = 0;
};

}  // namespace kalvaro
