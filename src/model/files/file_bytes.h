#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace kalvaro {

// The whole file in one read; FileError naming the path when it cannot be read (a missing or
// unreadable file) or is not a regular file (a folder, a device, a named pipe, a socket):
// those are refused before a byte is read, and a named pipe never blocks the caller.
std::string ReadWholeFile(const std::filesystem::path& path);
// What a file that is not a regular file is, in words: "a named pipe", "a socket", ...
const char* SpecialFileKind(std::filesystem::file_type type);

// The same into a buffer the caller keeps, so that many files cost one allocation.
void ReadWholeFileInto(const std::filesystem::path& path, std::string& bytes);

// A file's first count bytes (fewer when it is shorter) and its size, with the same checks
// and errors, for readers that need only a file's beginning.
struct FileStart {
  std::string Bytes;
  std::uint64_t Size = 0;
};
FileStart ReadFileStart(const std::filesystem::path& path, std::size_t count);

}  // namespace kalvaro
