/*
 * Carries out disk calls through virtual methods and reports failures as error codes. Callers get
 * the object from FileSystem(), which gives the one set by UseFileSystemOps or else a shared
 * default. Calls on a C stream clear errno first and read it through LastError, while
 * std::filesystem calls fill the code themselves. For bytes to reach the disk, the order is Write,
 * Flush, Sync, Close.
 */
#include "model/files/file_system_ops.h"

#include <atomic>
#include <cerrno>
#include <string>

#ifdef _WIN32
#include <io.h>

#include <random>
#else
#include <stdlib.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <fcntl.h>
#include <stdio.h>
#endif

namespace kalvaro {
namespace {

// A call can fail and leave errno at 0; EIO stands in then, since a code of 0 would read as
// success.
std::error_code LastError() {
  const int code = errno;
  return std::error_code(code != 0 ? code : EIO, std::generic_category());
}

FileSystemOps& SystemOps() {
  static FileSystemOps ops;
  return ops;
}

// Null means the system's calls; the object pointed to is not owned.
std::atomic<FileSystemOps*> current{nullptr};

}  // namespace

// The "x" in the mode makes the test for an existing file and the creation one step, so two
// programs cannot both create the same name.
std::FILE* FileSystemOps::CreateNew(const std::filesystem::path& path, std::error_code& error) {
  errno = 0;
#ifdef _WIN32
  std::FILE* file = ::_wfopen(path.c_str(), L"wbx");
#else
  std::FILE* file = std::fopen(path.c_str(), "wbx");
#endif
  error = file != nullptr ? std::error_code() : LastError();
  return file;
}

std::error_code FileSystemOps::Write(std::FILE* file, std::string_view bytes) {
  errno = 0;
  // Success may only mean that the bytes are in the stream's buffer; a full disk can first show up
  // in Flush or Close.
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) return {};
  return LastError();
}

std::error_code FileSystemOps::Flush(std::FILE* file) {
  errno = 0;
  return std::fflush(file) == 0 ? std::error_code() : LastError();
}

// Only what has left the stream's buffer is synced, so Flush must come first.
std::error_code FileSystemOps::Sync(std::FILE* file) {
  errno = 0;
#ifdef _WIN32
  const bool synced = ::_commit(::_fileno(file)) == 0;
#else
  const bool synced = ::fsync(::fileno(file)) == 0;
#endif
  return synced ? std::error_code() : LastError();
}

std::error_code FileSystemOps::Close(std::FILE* file) {
  errno = 0;
  return std::fclose(file) == 0 ? std::error_code() : LastError();
}

std::error_code FileSystemOps::Rename(const std::filesystem::path& from,
                                      const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return error;
}

std::error_code FileSystemOps::Exchange(const std::filesystem::path& first,
                                        const std::filesystem::path& second) {
#ifdef __linux__
  if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0)
    return {};
  const std::error_code error = LastError();
  // EINVAL can come from a file system without the exchange flag and ENOSYS from a kernel without
  // the call; both become one code, so the caller has one case to test.
  if (error == std::errc::invalid_argument || error == std::errc::function_not_supported)
    return std::make_error_code(std::errc::function_not_supported);
  return error;
#else
  (void)first;
  (void)second;
  return std::make_error_code(std::errc::function_not_supported);
#endif
}

std::error_code FileSystemOps::Remove(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  return error;
}

std::error_code FileSystemOps::MakeFolders(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return error;
}

std::filesystem::path FileSystemOps::MakeUniqueFolder(const std::filesystem::path& parent,
                                                      std::string_view prefix,
                                                      std::error_code& error) {
#ifdef _WIN32
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring name(prefix.begin(), prefix.end());
    for (int i = 0; i < 6; ++i)
      name += static_cast<wchar_t>(L'a' + random() % 26);
    const std::filesystem::path path = parent / name;
    // False without an error means a folder of that name exists, so another name is tried.
    if (std::filesystem::create_directory(path, error)) return path;
    if (error) return {};
  }
  error = std::make_error_code(std::errc::file_exists);
  return {};
#else
  std::string pattern = (parent / std::string(prefix)).string() + "XXXXXX";
  errno = 0;
  // mkdtemp writes the chosen letters over the six X in pattern, which then holds the folder's
  // real path.
  if (::mkdtemp(pattern.data()) == nullptr) {
    error = LastError();
    return {};
  }
  error.clear();
  return std::filesystem::path(pattern);
#endif
}

std::error_code FileSystemOps::RemoveAll(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::remove_all(path, error);
  return error;
}

std::uintmax_t FileSystemOps::FreeSpace(const std::filesystem::path& path, std::error_code& error) {
  // On failure this is the largest value of the type, not 0, so error must be looked at first.
  return std::filesystem::space(path, error).available;
}

FileSystemOps& FileSystem() {
  FileSystemOps* ops = current.load();
  return ops != nullptr ? *ops : SystemOps();
}

void UseFileSystemOps(FileSystemOps* ops) {
  current.store(ops);
}

std::string ReasonOf(const std::error_code& error) {
  return error ? error.message() : std::string("input/output error");
}

}  // namespace kalvaro
