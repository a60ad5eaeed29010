/*
 * Manages a uniquely named folder that holds an unpacked library. Construction clears leftovers,
 * makes the folder and locks it; where the system allows, an open handle then remembers which
 * folder it was, and Remove() checks that before deleting. File names pass through FilePath(),
 * which refuses whatever is not a plain file name. Writes and removals raise a counter by which
 * readers notice that their data is out of date.
 */
#include "library/working_folder.h"

#include <QDir>
#include <QString>
#include <system_error>
#include <utility>

#include "library/leftover_folders.h"
#include "model/files/atomic_file_writer.h"
#include "model/files/file_bytes.h"
#include "model/files/file_names.h"
#include "model/files/file_system_ops.h"
#include "model/files/folder_lock.h"
#include "model/text/errors.h"
#include "model/text/utf8_path.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define KALVARO_FOLDER_HANDLE 1
#endif

namespace kalvaro {
namespace {

std::filesystem::path ToPath(const QString& text) {
  // UTF-16 converts to the system's own path encoding without passing through a narrow code page.
  return std::filesystem::path(text.toStdU16String());
}

// The folders of killed programs go first: each holds a copy of every model of a library,
// and nothing else would ever remove them.
std::filesystem::path MakeFreshFolder(const std::filesystem::path& parent) {
  RemoveLeftoverWorkingFolders(parent);
  std::error_code error;
  std::filesystem::path path = FileSystem().MakeUniqueFolder(parent, kWorkingFolderPrefix, error);
  if (path.empty()) {
    throw FileError(PathToUtf8(parent), "no working folder can be made here: " + ReasonOf(error));
  }
  // A folder that cannot take its lock cannot take the library's files either.
  if (const std::error_code locked = WriteFolderLock(path)) {
    // No WorkingFolder exists yet whose destructor could remove the folder, so it has to go here.
    FileSystem().RemoveAll(path);
    throw FileError(PathToUtf8(parent), "no working folder can be made here: " + ReasonOf(locked));
  }
  return path;
}

bool IsOrdinaryFile(const std::filesystem::directory_entry& entry) {
  std::error_code error;
  // is_regular_file() follows links, so a link to a regular file passes the first test and needs
  // the second.
  return entry.is_regular_file(error) && !entry.is_symlink(error);
}

}  // namespace

WorkingFolder::WorkingFolder() : WorkingFolder(ToPath(QDir::tempPath())) {}

WorkingFolder::WorkingFolder(const std::filesystem::path& parent) : path_(MakeFreshFolder(parent)) {
#ifdef KALVARO_FOLDER_HANDLE
  // While the handle is open the folder's inode cannot be given to another folder, which makes the
  // comparison in StillOurs() reliable.
  handle_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
}

WorkingFolder::~WorkingFolder() {
  // The folder goes first, because StillOurs() needs the handle still open.
  Remove();
#ifdef KALVARO_FOLDER_HANDLE
  if (handle_ >= 0) ::close(handle_);
#endif
}

std::filesystem::path WorkingFolder::FilePath(std::string_view name) const {
  if (!IsPlainFileName(name)) {
    throw FileError(std::string(name), "is not a plain file name of the working folder");
  }
  return path_ / PathFromUtf8(name);
}

std::optional<std::string> WorkingFolder::FindFile(std::string_view name) const {
  if (!IsPlainFileName(name)) return std::nullopt;
  // The usual case costs one status call; only a miss lists the folder.
  std::error_code error;
  // symlink_status() does not follow links, so a link of this name counts as a miss, and List()
  // leaves it out too.
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(FilePath(name), error))) {
    return std::string(name);
  }
  return List().Find(name);
}

FileNameIndex WorkingFolder::List() const {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(path_, error), end; !error && it != end;
       it.increment(error)) {
    std::string name = PathToUtf8(it->path().filename());
    if (IsOrdinaryFile(*it) && IsPlainFileName(name)) names.push_back(std::move(name));
  }
  return FileNameIndex(std::move(names));
}

std::vector<std::string> WorkingFolder::OtherEntries() const {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(path_, error), end; !error && it != end;
       it.increment(error)) {
    if (!IsOrdinaryFile(*it)) names.push_back(PathToUtf8(it->path().filename()));
  }
  return names;
}

std::string WorkingFolder::ReadFile(std::string_view name) const {
  const std::optional<std::string> stored = FindFile(name);
  if (!stored) throw FileError(PathToUtf8(FilePath(name)), "no such file in the working folder");
  return ReadWholeFile(FilePath(*stored));
}

void WorkingFolder::WriteFile(std::string_view name, std::string_view bytes) {
  FileNameIndex listing = List();
  WriteFile(name, bytes, listing);
}

// The new file is in place before the one it replaces goes, so a failed write leaves the
// old one. Where the system ignores case the rename already replaced it.
void WorkingFolder::WriteFile(std::string_view name, std::string_view bytes,
                              FileNameIndex& listing) {
  // Raised before anything can throw, so readers look again even after a write that failed
  // partway.
  ++generation_;
  const std::filesystem::path target = FilePath(name);
  const std::string newName(name);
  WriteFileAtomically(target, bytes, {.removeLeftovers = false});
  if (std::optional<std::string> old = listing.Find(name); old && *old != newName) {
    std::error_code error;
    // Where case is ignored, "Counter" and "counter" are one file, and removing the old name would
    // delete the bytes just written. Only two separate files get past this test.
    if (!std::filesystem::equivalent(FilePath(*old), target, error) && !error) {
      if (const std::error_code removeError = RemoveFile(*old)) {
        // Takes the new file back, so that two names differing only in case do not stay side by
        // side.
        FileSystem().Remove(target);
        throw FileError(PathToUtf8(FilePath(*old)), "cannot be replaced: " + ReasonOf(removeError));
      }
    }
    listing.Removed(*old);
  }
  listing.Added(newName);
}

std::error_code WorkingFolder::RemoveFile(const std::string& storedName) {
  ++generation_;
  return FileSystem().Remove(FilePath(storedName));
}

void WorkingFolder::TakeOver(WorkingFolder& staged) {
  // Path, removed flag and handle describe one folder and must move together: a path paired with
  // the other folder's handle would fail StillOurs() and never be removed.
  std::swap(path_, staged.path_);
  std::swap(removed_, staged.removed_);
  std::swap(handle_, staged.handle_);
  // The counters are raised, not swapped. With this one at 5 and staged at 5, a swap would leave
  // 5, and a reader that had noted 5 would keep its old data.
  ++generation_;
  ++staged.generation_;
}

bool WorkingFolder::StillOurs() const {
#ifdef KALVARO_FOLDER_HANDLE
  struct stat held {};
  struct stat now {};
  if (handle_ < 0 || ::fstat(handle_, &held) != 0) return false;
  // lstat() looks at the path itself, so a link put in the folder's place shows its own inode and
  // does not match.
  if (::lstat(path_.c_str(), &now) != 0) return false;
  return held.st_dev == now.st_dev && held.st_ino == now.st_ino;
#else
  std::error_code error;
  return std::filesystem::is_directory(std::filesystem::symlink_status(path_, error));
#endif
}

void WorkingFolder::Remove() {
  if (removed_) return;
  // Set before the work, so the destructor does nothing after an explicit Remove().
  removed_ = true;
  if (!StillOurs()) return;
  FileSystem().RemoveAll(path_);
}

}  // namespace kalvaro
