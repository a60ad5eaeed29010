#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/library_file.h"
#include "model/tree_file.h"

namespace kalvaro::cli {

// The packed file of that name, letter case aside; nullptr when the library has none.
const LibraryChunk* FindPackedFile(const LibraryImage& image, std::string_view name);

// The library's tree file read as the program reads it; nothing when the library packs none.
std::optional<TreeReadResult> ReadPackedTree(const LibraryImage& image, const std::string& path);

// Whether the name ends in ".mod", letter case aside.
bool IsModelFileName(std::string_view name);

// The whole file with one read; FileError naming the path when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// Writes a new file beside target and renames it over target, so that target is either as it
// was or complete: a failed or interrupted write never leaves half a file. A symbolic link at
// target is replaced, never followed, so nothing is written outside target's folder.
void WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes);

}  // namespace kalvaro::cli
