#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kalvaro {

// Texts inside the program are UTF-8, and so are file names on disk: paths the user chose
// (dialogs, the command line) and the names of packed files turn into paths here and back.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace kalvaro
