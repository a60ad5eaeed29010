#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace kalvaro {

// Every call that changes something on disk for the library layer and kalvaro-cli goes
// through here, so that a test can make any one of them fail the way a full or broken disk
// would, and check that nothing is lost or left behind. Each call hands back the system's
// own error, taken at once after the failing call, before anything else can change errno.
class FileSystemOps {
 public:
  virtual ~FileSystemOps() = default;

  // A new file for writing; nullptr (and error set) when one of that name exists already.
  virtual std::FILE* CreateNew(const std::filesystem::path& path, std::error_code& error);
  virtual std::error_code Write(std::FILE* file, std::string_view bytes);
  virtual std::error_code Flush(std::FILE* file);
  virtual std::error_code Sync(std::FILE* file);
  // The file is closed whatever comes back.
  virtual std::error_code Close(std::FILE* file);
  // Replaces to (a link at to included, never followed).
  virtual std::error_code Rename(const std::filesystem::path& from,
                                 const std::filesystem::path& to);
  // Swaps two paths in one step, so that each name holds one of the two at every instant
  // (two folders among them). Not supported (std::errc::function_not_supported) where the
  // system or the file system has no such call; the caller then renames twice.
  virtual std::error_code Exchange(const std::filesystem::path& first,
                                   const std::filesystem::path& second);
  // No error when nothing of that name exists.
  virtual std::error_code Remove(const std::filesystem::path& path);
  // The folder and any missing folders above it.
  virtual std::error_code MakeFolders(const std::filesystem::path& path);
  // A new folder inside parent that only this user may enter, named prefix and six random
  // letters; empty (and error set) when none can be made.
  virtual std::filesystem::path MakeUniqueFolder(const std::filesystem::path& parent,
                                                 std::string_view prefix, std::error_code& error);
  // The folder and everything in it; no error when nothing of that name exists.
  virtual std::error_code RemoveAll(const std::filesystem::path& path);
  // The bytes still free for this user on the disk that holds path.
  virtual std::uintmax_t FreeSpace(const std::filesystem::path& path, std::error_code& error);
};

// The calls in use: the system's, unless a test put others in place.
FileSystemOps& FileSystem();
// For tests: ops must outlive their use; nullptr gives the system's calls back.
void UseFileSystemOps(FileSystemOps* ops);

// The system's reason for a failure, as a message shows it ("No space left on device").
std::string ReasonOf(const std::error_code& error);

}  // namespace kalvaro
