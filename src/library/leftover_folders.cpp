#include "library/leftover_folders.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "library/folder_lock.h"

#if defined(__unix__) || defined(__APPLE__)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define KALVARO_LEFTOVER_SWEEP 1
#endif

namespace kalvaro {

bool IsWorkingFolderName(const char* name) {
  const std::string_view text(name);
  const std::string_view pattern(kWorkingFolderTemplate);
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool alphanumeric =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (pattern[i] == 'X' ? !alphanumeric : c != pattern[i]) return false;
  }
  return true;
}

#ifdef KALVARO_LEFTOVER_SWEEP

namespace {

// A working folder holds plain files only; anything deeper is somebody's doing and is
// removed only this far down, so the sweep never runs out of handles or stack.
constexpr int kMaxDepth = 16;

class Handle final {
 public:
  explicit Handle(int handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ >= 0) ::close(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  int Get() const { return handle_; }

 private:
  int handle_;
};

// A folder opened by name inside another without following a link.
int OpenFolderAt(int parentHandle, const char* name) {
  return ::openat(parentHandle, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The names in an open folder, taken before anything in it is removed.
std::vector<std::string> NamesIn(int folderHandle) {
  std::vector<std::string> names;
  const int listed = ::dup(folderHandle);
  if (listed < 0) return names;
  DIR* folder = ::fdopendir(listed);
  if (folder == nullptr) {
    ::close(listed);
    return names;
  }
  while (const dirent* entry = ::readdir(folder)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  }
  ::closedir(folder);
  return names;
}

// unlinkat removes a link itself, never what it points at; only real folders are entered.
bool RemoveTree(int parentHandle, const char* name, int depth) {
  if (::unlinkat(parentHandle, name, 0) == 0) return true;
  if (depth >= kMaxDepth) return false;
  {
    const Handle folder(OpenFolderAt(parentHandle, name));
    if (folder.Get() < 0) return false;
    for (const std::string& inner : NamesIn(folder.Get()))
      RemoveTree(folder.Get(), inner.c_str(), depth + 1);
  }
  return ::unlinkat(parentHandle, name, AT_REMOVEDIR) == 0;
}

bool IsLeftover(int parentHandle, const std::string& name) {
  const Handle folder(OpenFolderAt(parentHandle, name.c_str()));
  if (folder.Get() < 0) return false;
  struct stat status {};
  if (::fstat(folder.Get(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != ::geteuid())
    return false;
  return IsLockOfAGoneProcess(folder.Get());
}

}  // namespace

std::size_t RemoveLeftoverWorkingFolders(const std::filesystem::path& parent) {
  const Handle parentFolder(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (parentFolder.Get() < 0) return 0;
  std::size_t removed = 0;
  for (const std::string& name : NamesIn(parentFolder.Get())) {
    if (!IsWorkingFolderName(name.c_str()) || !IsLeftover(parentFolder.Get(), name)) continue;
    if (RemoveTree(parentFolder.Get(), name.c_str(), 0)) ++removed;
  }
  return removed;
}

#else

std::size_t RemoveLeftoverWorkingFolders(const std::filesystem::path&) {
  return 0;
}

#endif

}  // namespace kalvaro
