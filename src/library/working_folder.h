#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "model/files/file_name_index.h"

namespace kalvaro {

// The private folder that holds the open library unpacked: made fresh at start (unique,
// readable by its owner only, never a folder that existed before) and removed at close.
// It holds a lock naming this process (see folder_lock.h), so that a program started later
// can remove the folder when this one was killed; making one removes such leftovers first.
// Files inside are named as the library names them, in UTF-8 (a library's Windows-1252 name
// "Caf\xE9.mod" is the file "Café.mod" here); a name is looked up without regard to case, and
// there is one file per name whatever its case.
class WorkingFolder final {
 public:
  // Under the system temp folder.
  WorkingFolder();
  // Under parent; FileError when no folder can be made there.
  explicit WorkingFolder(const std::filesystem::path& parent);
  ~WorkingFolder();
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // The path of a file inside; FileError when name is not a plain file name.
  std::filesystem::path FilePath(std::string_view name) const;

  // The stored name of the file name stands for: "counter" finds "Counter"; a text with a
  // folder part, "." or ".." finds nothing.
  std::optional<std::string> FindFile(std::string_view name) const;
  bool HasFile(std::string_view name) const { return FindFile(name).has_value(); }

  // The ordinary files (no subfolders, no links), sorted by name without regard to case.
  FileNameIndex List() const;
  // The names of everything else here (links, folders, special files): a library cannot
  // hold them, so a save must not quietly leave them out.
  std::vector<std::string> OtherEntries() const;

  // FileError when name finds no file or the file cannot be read.
  std::string ReadFile(std::string_view name) const;
  // Creates or replaces the file of that name; a file whose name differs only in case is
  // replaced by it. FileError when it cannot be written; the folder is then as it was. A link
  // of that name is replaced, never written through.
  void WriteFile(std::string_view name, std::string_view bytes);
  // The same for many writes in a row, with a listing taken once and kept up to date.
  void WriteFile(std::string_view name, std::string_view bytes, FileNameIndex& listing);
  // Deletes the file stored under exactly that name; the system's error when it could not.
  std::error_code RemoveFile(const std::string& storedName);
  // Changes whenever a file is written or removed here, so that what was read from the
  // files can tell it is out of date.
  std::uint64_t Generation() const { return generation_; }

  // Takes staged's folder in place of this one, whose folder staged then holds (and removes
  // when it goes): what a whole unpack wrote replaces what was here in one step, and whoever
  // keeps this object sees the new files. Generation() changes.
  void TakeOver(WorkingFolder& staged);

  // Empties and removes the folder, once. Nothing happens when the folder at Path() is no
  // longer the one made here (removed and replaced by someone else).
  void Remove();
  bool IsRemoved() const { return removed_; }

 private:
  bool StillOurs() const;

  std::filesystem::path path_;
  bool removed_ = false;
  std::uint64_t generation_ = 0;
  int handle_ = -1;  // keeps the folder's identity while it exists (where the system has one)
};

}  // namespace kalvaro
