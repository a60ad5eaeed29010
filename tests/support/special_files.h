#pragma once

#include <filesystem>

namespace kalvaro::testing {

// Special files for the tests of readers that must refuse them: a named pipe with no writer
// (opening it for reading waits for one) and a socket nobody listens on.
void MakeFifo(const std::filesystem::path& path);
void MakeSocket(const std::filesystem::path& path);

}  // namespace kalvaro::testing
