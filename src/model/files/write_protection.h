#pragma once

#include <filesystem>
#include <string>

namespace kalvaro {

// Whether path is a file its owner took the write permission from (chmod a-w). A write
// replaces files by a rename, which the folder's permission allows whatever the file's own,
// so such a file is replaced only when the user says so.
bool IsWriteProtected(const std::filesystem::path& path);

// The question the window asks before replacing such a file, naming it.
std::string ReplaceWriteProtectedQuestion(const std::string& path);

}  // namespace kalvaro
