#pragma once

#include <filesystem>
#include <string>

namespace kalvaro {

// The whole file in one read; FileError naming the path when it cannot be read (a folder,
// a missing or unreadable file).
std::string ReadWholeFile(const std::filesystem::path& path);
// The same into a buffer the caller keeps, so that many files cost one allocation.
void ReadWholeFileInto(const std::filesystem::path& path, std::string& bytes);

}  // namespace kalvaro
