#pragma once

#include <cstddef>
#include <filesystem>

namespace kalvaro {

// The name a working folder gets under its parent: "kalvaro-" and six letters or digits.
inline constexpr const char* kWorkingFolderTemplate = "kalvaro-XXXXXX";
inline constexpr const char* kWorkingFolderPrefix = "kalvaro-";
bool IsWorkingFolderName(const char* name);

// Removes the working folders that killed programs left under parent, each with a copy of
// every model of its library. Only a folder that has a working folder's name, is a folder
// (not a link to one) of this user, and holds a lock naming a process that is gone is
// removed; links inside are removed, never followed. Returns how many were removed.
std::size_t RemoveLeftoverWorkingFolders(const std::filesystem::path& parent);

}  // namespace kalvaro
