#pragma once

#include <optional>
#include <string>

#include "model/formats/library_file.h"

namespace kalvaro {

// What opening the library left out, told in one notice: "Some files of the library were
// skipped:" then one line per file, its name and why. Nothing when every file was taken.
std::optional<std::string> SkippedFilesNotice(const LibraryImage& image);

}  // namespace kalvaro
