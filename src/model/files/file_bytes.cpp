#include "model/files/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "model/text/errors.h"
#include "model/text/utf8_path.h"

namespace kalvaro {
namespace {

std::string SystemReason() {
  return errno != 0 ? std::string(std::strerror(errno)) : std::string("input/output error");
}

[[noreturn]] void RefuseKind(const std::filesystem::path& path, std::filesystem::file_type type) {
  if (type == std::filesystem::file_type::directory)
    throw FileError(PathToUtf8(path), "is a folder, not a file");
  throw FileError(PathToUtf8(path),
                  std::string("is not a regular file (") + SpecialFileKind(type) + ")");
}

// A device such as /dev/zero never ends and a named pipe blocks the open itself until a
// writer comes: only a regular file is read. A path that cannot be looked at here is left to
// the open, which names the reason.
void CheckRegularByName(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  using std::filesystem::file_type;
  if (error || status.type() == file_type::regular || status.type() == file_type::not_found) return;
  RefuseKind(path, status.type());
}

#ifndef _WIN32

std::filesystem::file_type TypeOf(mode_t mode) {
  using std::filesystem::file_type;
  if (S_ISREG(mode)) return file_type::regular;
  if (S_ISDIR(mode)) return file_type::directory;
  if (S_ISFIFO(mode)) return file_type::fifo;
  if (S_ISSOCK(mode)) return file_type::socket;
  if (S_ISCHR(mode)) return file_type::character;
  if (S_ISBLK(mode)) return file_type::block;
  return file_type::unknown;
}

class FileHandle final {
 public:
  explicit FileHandle(int handle) : handle_(handle) {}
  ~FileHandle() { ::close(handle_); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int Get() const { return handle_; }

 private:
  int handle_;
};

// The name may have been replaced since it was looked at: the open cannot block (a pipe
// opens at once without a writer) and what was opened is looked at again.
int OpenRegularFile(const std::filesystem::path& path) {
  errno = 0;
  const int handle = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) throw FileError(PathToUtf8(path), "cannot be opened: " + SystemReason());
  struct stat status {};
  if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
    const auto type = TypeOf(status.st_mode);
    ::close(handle);
    RefuseKind(path, type);
  }
  return handle;
}

// Fewer bytes than asked only at the end of the file.
std::size_t ReadSome(int handle, char* into, std::size_t size, const std::filesystem::path& path) {
  for (;;) {
    errno = 0;
    const ssize_t got = ::read(handle, into, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw FileError(PathToUtf8(path), "cannot be read: " + SystemReason());
  }
}

void ReadOpened(int handle, const std::filesystem::path& path, std::string& bytes) {
  struct stat status {};
  bytes.resize(::fstat(handle, &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t got = ReadSome(handle, bytes.data() + done, bytes.size() - done, path);
    if (got == 0) throw FileError(PathToUtf8(path), "cannot be read whole");
    done += got;
  }
  // A file that grew since its size was taken is read to its end.
  char more[4096];
  while (const std::size_t got = ReadSome(handle, more, sizeof more, path))
    bytes.append(more, got);
}

#endif

}  // namespace

const char* SpecialFileKind(std::filesystem::file_type type) {
  using std::filesystem::file_type;
  switch (type) {
    case file_type::directory:
      return "a folder";
    case file_type::symlink:
      return "a link";
    case file_type::fifo:
      return "a named pipe";
    case file_type::socket:
      return "a socket";
    case file_type::character:
      return "a character device";
    case file_type::block:
      return "a block device";
    default:
      break;
  }
  return "a special file";
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::string bytes;
  ReadWholeFileInto(path, bytes);
  return bytes;
}

#ifndef _WIN32

void ReadWholeFileInto(const std::filesystem::path& path, std::string& bytes) {
  CheckRegularByName(path);
  const FileHandle handle(OpenRegularFile(path));
  ReadOpened(handle.Get(), path, bytes);
}

FileStart ReadFileStart(const std::filesystem::path& path, std::size_t count) {
  CheckRegularByName(path);
  const FileHandle handle(OpenRegularFile(path));
  FileStart start;
  struct stat status {};
  if (::fstat(handle.Get(), &status) == 0) start.Size = static_cast<std::uint64_t>(status.st_size);
  start.Bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(count, start.Size)));
  std::size_t done = 0;
  while (done < start.Bytes.size()) {
    const std::size_t got =
        ReadSome(handle.Get(), start.Bytes.data() + done, start.Bytes.size() - done, path);
    if (got == 0) break;
    done += got;
  }
  start.Bytes.resize(done);
  return start;
}

#else

void ReadWholeFileInto(const std::filesystem::path& path, std::string& bytes) {
  CheckRegularByName(path);
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(PathToUtf8(path), "cannot be opened: " + SystemReason());
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  bytes.resize(error ? 0 : static_cast<std::size_t>(size));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<std::size_t>(in.gcount()) != bytes.size())
    throw FileError(PathToUtf8(path), "cannot be read whole");
  // A file that grew since its size was taken is read to its end.
  char more[4096];
  while (in.read(more, sizeof more) || in.gcount() > 0)
    bytes.append(more, static_cast<std::size_t>(in.gcount()));
}

FileStart ReadFileStart(const std::filesystem::path& path, std::size_t count) {
  FileStart start;
  start.Bytes = ReadWholeFile(path);
  start.Size = start.Bytes.size();
  if (start.Bytes.size() > count) start.Bytes.resize(count);
  return start;
}

#endif

}  // namespace kalvaro
