#include "model/files/leftover_sweep.h"

#include <cstring>
#include <string>
#include <vector>

#include "model/files/folder_lock.h"

#if defined(__unix__) || defined(__APPLE__)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define KALVARO_LEFTOVER_SWEEP 1
#endif

namespace kalvaro {

#ifdef KALVARO_LEFTOVER_SWEEP

namespace {

// Folders open at once while a tree is removed; folders deeper than this are moved up to
// the top of the tree first, so any depth is removed without running out of handles.
constexpr int kMaxDepth = 16;
// Passes over the top of the tree; each removes or moves up everything it can reach.
constexpr int kMaxPasses = 1000;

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
  // The copy shares its place in the listing with the folder's own handle: a second listing
  // of the same folder starts from the end unless it goes back to the start.
  ::rewinddir(folder);
  while (const dirent* entry = ::readdir(folder)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  }
  ::closedir(folder);
  return names;
}

class TreeRemoval final {
 public:
  explicit TreeRemoval(int topHandle) : top_(topHandle) {}

  // Empties the top folder; false when something in it stays.
  bool EmptyTop() {
    for (int pass = 0; pass < kMaxPasses; ++pass) {
      moved_ = false;
      for (const std::string& name : NamesIn(top_))
        Remove(top_, name.c_str(), 1);
      if (!moved_) return NamesIn(top_).empty();
    }
    return false;
  }

 private:
  // unlinkat removes a link itself, never what it points at; only real folders are entered.
  void Remove(int parentHandle, const char* name, int depth) {
    if (::unlinkat(parentHandle, name, 0) == 0) return;
    if (depth >= kMaxDepth) {
      MoveUp(parentHandle, name);
      return;
    }
    {
      const Handle folder(OpenFolderAt(parentHandle, name));
      if (folder.Get() < 0) return;
      for (const std::string& inner : NamesIn(folder.Get()))
        Remove(folder.Get(), inner.c_str(), depth + 1);
    }
    ::unlinkat(parentHandle, name, AT_REMOVEDIR);
  }

  // The folder goes to the top under a name of its own, to be removed in the next pass.
  void MoveUp(int parentHandle, const char* name) {
    const std::string moved = "deep-" + std::to_string(++count_);
    if (::renameat(parentHandle, name, top_, moved.c_str()) == 0) moved_ = true;
  }

  int top_;
  bool moved_ = false;
  unsigned long count_ = 0;
};

bool RemoveTree(int parentHandle, const char* name) {
  {
    const Handle folder(OpenFolderAt(parentHandle, name));
    if (folder.Get() < 0) return false;
    if (!TreeRemoval(folder.Get()).EmptyTop()) return false;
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

std::size_t RemoveLeftoverFolders(const std::filesystem::path& parent,
                                  bool (*isOurs)(const char*)) {
  const Handle parentFolder(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (parentFolder.Get() < 0) return 0;
  std::size_t removed = 0;
  for (const std::string& name : NamesIn(parentFolder.Get())) {
    if (!isOurs(name.c_str()) || !IsLeftover(parentFolder.Get(), name)) continue;
    if (RemoveTree(parentFolder.Get(), name.c_str())) ++removed;
  }
  return removed;
}

#else

std::size_t RemoveLeftoverFolders(const std::filesystem::path&, bool (*)(const char*)) {
  return 0;
}

#endif

}  // namespace kalvaro
