#pragma once

#include <optional>
#include <string>

#include "model/formats/library_file.h"
#include "model/formats/tree_file.h"

namespace kalvaro::cli {

// The library's tree file read as the program reads it; nothing when the library packs none.
std::optional<TreeReadResult> ReadPackedTree(const LibraryImage& image, const std::string& path);

}  // namespace kalvaro::cli
