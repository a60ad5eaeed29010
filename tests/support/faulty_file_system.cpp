/*
 * Stands in for the system's file calls and makes one chosen call fail, and lists folders so that
 * their state can be compared. The constructor registers the object with UseFileSystemOps, and the
 * destructor takes it out again. Counted operations ask Next first and go on to the real
 * FileSystemOps when it reports no error. FreeSpace stays outside the count and answers with a set
 * value if there is one.
 */
#include "support/faulty_file_system.h"

#include <algorithm>

#include "model/files/file_bytes.h"

namespace kalvaro::testing {

namespace fs = std::filesystem;

FaultyFileSystem::FaultyFileSystem() {
  UseFileSystemOps(this);
}

FaultyFileSystem::~FaultyFileSystem() {
  // No file call may reach the object once it is gone. An object registered earlier is not put
  // back, so two of these must not overlap.
  UseFileSystemOps(nullptr);
}

// FailAt(3, std::errc::io_error) lets two calls through and fails the third. A free space that was
// set stays set.
void FaultyFileSystem::FailAt(std::size_t call, std::errc error) {
  calls_ = 0;
  failAt_ = call;
  error_ = error;
  failed_ = false;
  failedCall_ = "";
}

std::error_code FaultyFileSystem::Next(const char* call) {
  // Counting comes before comparing, so the first call is number 1 and a failAt_ of 0 matches
  // none. The count passes failAt_ once, so later calls succeed.
  if (++calls_ != failAt_) return {};
  failed_ = true;
  failedCall_ = call;
  return std::make_error_code(error_);
}

std::FILE* FaultyFileSystem::CreateNew(const fs::path& path, std::error_code& error) {
  // An injected failure skips the real call, so no file appears on disk.
  error = Next("CreateNew");
  return error ? nullptr : FileSystemOps::CreateNew(path, error);
}

std::error_code FaultyFileSystem::Write(std::FILE* file, std::string_view bytes) {
  const std::error_code error = Next("Write");
  return error ? error : FileSystemOps::Write(file, bytes);
}

std::error_code FaultyFileSystem::Flush(std::FILE* file) {
  const std::error_code error = Next("Flush");
  return error ? error : FileSystemOps::Flush(file);
}

std::error_code FaultyFileSystem::Sync(std::FILE* file) {
  const std::error_code error = Next("Sync");
  return error ? error : FileSystemOps::Sync(file);
}

// A close that fails still lets the file go, as the system's does.
std::error_code FaultyFileSystem::Close(std::FILE* file) {
  // The injected error wins over the result of the real close.
  const std::error_code error = Next("Close");
  const std::error_code closed = FileSystemOps::Close(file);
  return error ? error : closed;
}

std::error_code FaultyFileSystem::Rename(const fs::path& from, const fs::path& to) {
  const std::error_code error = Next("Rename");
  return error ? error : FileSystemOps::Rename(from, to);
}

std::error_code FaultyFileSystem::Exchange(const fs::path& first, const fs::path& second) {
  const std::error_code error = Next("Exchange");
  return error ? error : FileSystemOps::Exchange(first, second);
}

std::error_code FaultyFileSystem::Remove(const fs::path& path) {
  const std::error_code error = Next("Remove");
  return error ? error : FileSystemOps::Remove(path);
}

std::error_code FaultyFileSystem::MakeFolders(const fs::path& path) {
  const std::error_code error = Next("MakeFolders");
  return error ? error : FileSystemOps::MakeFolders(path);
}

fs::path FaultyFileSystem::MakeUniqueFolder(const fs::path& parent, std::string_view prefix,
                                            std::error_code& error) {
  error = Next("MakeUniqueFolder");
  return error ? fs::path() : FileSystemOps::MakeUniqueFolder(parent, prefix, error);
}

std::error_code FaultyFileSystem::RemoveAll(const fs::path& path) {
  const std::error_code error = Next("RemoveAll");
  return error ? error : FileSystemOps::RemoveAll(path);
}

std::uintmax_t FaultyFileSystem::FreeSpace(const fs::path& path, std::error_code& error) {
  // This tests whether a value was set, not whether it is zero: a set 0 is answered as a full
  // disk.
  if (!freeSpace_) return FileSystemOps::FreeSpace(path, error);
  error.clear();
  return *freeSpace_;
}

std::vector<std::pair<std::string, std::string>> FolderContents(const fs::path& folder) {
  std::vector<std::pair<std::string, std::string>> contents;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_directory()) {
      // The slash tells an empty folder from an empty file, which would both have no bytes.
      contents.emplace_back(name + "/", "");
    } else {
      contents.emplace_back(name, ReadWholeFile(entry.path()));
    }
  }
  // Directory iteration has no fixed order; sorting makes two listings comparable with ==.
  std::sort(contents.begin(), contents.end());
  return contents;
}

std::vector<std::string> TemporaryLeftovers(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // ".a.kalvaro-1" and ".kalvaro-1" match, "a.kalvaro-1" does not. Folders are reported as well
    // as files.
    if (name.starts_with('.') && name.find(".kalvaro-") != std::string::npos)
      found.push_back(entry.path().string());
  }
  return found;
}

}  // namespace kalvaro::testing
