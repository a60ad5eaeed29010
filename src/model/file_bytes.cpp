/*
 * Reads a file into a string: a folder is refused first, then the buffer is sized from the file
 * system's figure and filled in one read.
 */
#include "model/file_bytes.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "model/errors.h"
#include "model/utf8_path.h"

namespace kalvaro {
namespace {

std::string SystemReason() {
  return errno != 0 ? std::string(std::strerror(errno)) : std::string("input/output error");
}

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::string bytes;
  ReadWholeFileInto(path, bytes);
  return bytes;
}

void ReadWholeFileInto(const std::filesystem::path& path, std::string& bytes) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    throw FileError(PathToUtf8(path), "is a folder, not a file");
  // Cleared so that SystemReason cannot report an error left by an earlier call.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(PathToUtf8(path), "cannot be opened: " + SystemReason());
  const auto size = std::filesystem::file_size(path, error);
  // An unknown size counts as 0, which leaves the whole content to the loop at the end.
  bytes.resize(error ? 0 : static_cast<std::size_t>(size));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<std::size_t>(in.gcount()) != bytes.size())
    throw FileError(PathToUtf8(path), "cannot be read whole");
  // A file that grew since its size was taken is read to its end.
  char more[4096];
  // A short last block makes read fail although gcount still holds its bytes: 5000 extra bytes
  // arrive as 4096 and 904.
  while (in.read(more, sizeof more) || in.gcount() > 0)
    bytes.append(more, static_cast<std::size_t>(in.gcount()));
}

}  // namespace kalvaro
