#pragma once

#include <cstddef>
#include <filesystem>

namespace kalvaro {

// Removes the folders that killed programs left under parent: a folder whose name isOurs
// accepts, that is a folder (not a link to one) of this user, and that holds the lock of a
// process that is gone (see folder_lock.h). Links inside are removed, never followed, and a
// tree of any depth is removed with a bounded number of open folders. Returns how many
// folders were removed.
std::size_t RemoveLeftoverFolders(const std::filesystem::path& parent, bool (*isOurs)(const char*));

}  // namespace kalvaro
