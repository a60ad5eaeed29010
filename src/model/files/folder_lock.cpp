#include "model/files/folder_lock.h"

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <string>

#include "model/files/file_system_ops.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#define KALVARO_FOLDER_LOCK 1
#endif

namespace kalvaro {

#ifdef KALVARO_FOLDER_LOCK

namespace {

// Enough for any process id and a line end.
constexpr std::size_t kLockBytes = 32;

// A lock that is a link, a pipe or someone else's file is no lock of ours.
int OpenOwnLock(int folderHandle) {
  const int handle =
      ::openat(folderHandle, kFolderLockName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) return -1;
  struct stat status {};
  if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
    ::close(handle);
    return -1;
  }
  return handle;
}

pid_t ReadLockedProcess(int folderHandle) {
  const int handle = OpenOwnLock(folderHandle);
  if (handle < 0) return 0;
  char text[kLockBytes];
  const ssize_t got = ::read(handle, text, sizeof text);
  ::close(handle);
  if (got <= 0) return 0;
  long long pid = 0;
  const char* end = text + got;
  const auto [stop, error] = std::from_chars(text, end, pid);
  if (error != std::errc() || stop == text || pid <= 0 || pid != static_cast<pid_t>(pid)) return 0;
  if (stop != end && *stop != '\n') return 0;
  return static_cast<pid_t>(pid);
}

}  // namespace

std::error_code WriteFolderLock(const std::filesystem::path& folder) {
  FileSystemOps& files = FileSystem();
  std::error_code error;
  std::FILE* file = files.CreateNew(folder / kFolderLockName, error);
  if (file == nullptr) return error;
  error = files.Write(file, std::to_string(::getpid()) + "\n");
  const std::error_code closed = files.Close(file);
  return error ? error : closed;
}

bool IsLockOfAGoneProcess(int folderHandle) {
  const pid_t pid = ReadLockedProcess(folderHandle);
  if (pid <= 0) return false;
  // Signal 0 only asks whether the process exists; EPERM means it does, under another user.
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

#else

std::error_code WriteFolderLock(const std::filesystem::path&) {
  return {};
}

bool IsLockOfAGoneProcess(int) {
  return false;
}

#endif

}  // namespace kalvaro
