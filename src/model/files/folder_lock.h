#pragma once

#include <filesystem>
#include <system_error>

namespace kalvaro {

// The mark of a working folder in use: a file inside it holding the id of the process that
// made the folder. Its name holds ":", which no plain file name does, so no library file can
// take its place and no listing of the folder's files shows it.
inline constexpr const char* kFolderLockName = "kalvaro:lock";

// Writes the lock of this process into folder, or gives the system's reason why it cannot.
// A folder without its lock is never taken for a leftover; where processes cannot be told
// apart, no lock is written and none is needed.
std::error_code WriteFolderLock(const std::filesystem::path& folder);

// Whether the lock in the folder open as folderHandle names a process that no longer exists.
// False when there is no lock, when it is not a regular file of this user, when it holds no
// process id, and when that process lives (or lives under another user).
bool IsLockOfAGoneProcess(int folderHandle);

}  // namespace kalvaro
