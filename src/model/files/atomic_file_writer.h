#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kalvaro {

// Writes a file so that its target is either as it was or complete: the bytes go to a new
// hidden file beside the target, which is renamed over the target only at Commit(). A failed
// or interrupted write never leaves half a file, and a writer dropped before Commit() removes
// its file and leaves the target alone. A symbolic link at the target is replaced, never
// followed, so nothing is written outside the target's folder. An existing target keeps its
// permissions. Every failure is a FileError naming the target and the system's reason.
//
// Synced writes reach the disk before the rename, so that a power cut after a save cannot
// leave an empty file in place of the user's: libraries and extracted models are written so.
// The private working folder is rebuilt from its library at every open and need not be.
enum class Durability { Cached, Synced };

struct WriteOptions {
  Durability durability = Durability::Cached;
  // A program killed outright (no handler runs) leaves its hidden file behind; the next
  // write that succeeds removes such files of its target. Writers of many files into one
  // folder turn this off and call RemoveLeftovers once.
  bool removeLeftovers = true;
};

class AtomicFileWriter final {
 public:
  explicit AtomicFileWriter(std::filesystem::path target, WriteOptions options = {});
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::string_view bytes);
  void Commit();

 private:
  [[noreturn]] void Fail(const std::error_code& error);
  void Discard();

  std::filesystem::path target_;
  WriteOptions options_;
  std::filesystem::path temporary_;
  std::FILE* file_ = nullptr;
  int registration_ = -1;
};

// Whether a write replaces a file its owner made read-only (chmod a-w). The rename that puts
// the new file in place needs only the folder's permission, so without this a write-protected
// file would be replaced silently. On by default: the window asks the user before it writes.
// kalvaro-cli turns it off unless --force is given; a refused write is a FileError.
void SetWriteProtectedReplaced(bool replaced);

// One whole file written the same way.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         WriteOptions options = {});

// Removes from folder the hidden files that writes of the named targets left behind; a file
// that cannot be removed stays.
void RemoveLeftovers(const std::filesystem::path& folder,
                     const std::vector<std::filesystem::path>& targetNames);

// The start of the hidden file's name for a target; a random tail of 12 hex digits follows.
// Short enough that the whole name fits the longest file name the system allows.
std::filesystem::path::string_type TemporaryPrefix(const std::filesystem::path& targetName);

}  // namespace kalvaro
