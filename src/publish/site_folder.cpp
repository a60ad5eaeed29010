#include "publish/site_folder.h"

#include <system_error>

#include "model/atomic_file_writer.h"
#include "model/errors.h"
#include "model/file_system_ops.h"
#include "model/utf8_path.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace kalvaro {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFreshPrefix = ".kalvaro-site-";
constexpr const char* kOldPrefix = ".kalvaro-site-old-";
constexpr const char* kMarkerText =
    "This folder is a library site written by Kalvaro. The next site export into it\n"
    "replaces the whole folder.\n";

[[noreturn]] void Fail(const fs::path& path, const std::string& problem) {
  throw FileError(PathToUtf8(path), problem);
}

bool IsEmptyFolder(const fs::path& folder) {
  std::error_code error;
  const bool empty = fs::is_empty(folder, error);
  if (error) Fail(folder, ReasonOf(error));
  return empty;
}

// A folder made for others to read, as the user's mask allows; the fresh folder is made
// private first so that nobody sees a half site.
void OpenToReaders(const fs::path& folder) {
#ifndef _WIN32
  const mode_t mask = ::umask(0);
  ::umask(mask);
  std::error_code error;
  fs::permissions(folder, static_cast<fs::perms>(0755 & ~mask), error);
#else
  (void)folder;
#endif
}

}  // namespace

SiteFolder::SiteFolder(fs::path target) : target_(std::move(target)) {
  parent_ = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
  if (target_.filename().empty()) {
    target_ = target_.parent_path();
    parent_ = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
  }
  CheckTarget();
  if (std::error_code error = FileSystem().MakeFolders(parent_)) Fail(parent_, ReasonOf(error));
  std::error_code error;
  fresh_ = FileSystem().MakeUniqueFolder(parent_, kFreshPrefix, error);
  if (fresh_.empty()) Fail(parent_, "no folder for the site can be made here: " + ReasonOf(error));
}

SiteFolder::~SiteFolder() {
  if (!committed_ && !fresh_.empty()) FileSystem().RemoveAll(fresh_);
}

void SiteFolder::CheckTarget() const {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(target_, error);
  if (status.type() == fs::file_type::not_found) return;
  if (error) Fail(target_, ReasonOf(error));
  if (status.type() == fs::file_type::symlink)
    Fail(target_, "is a symbolic link; give the folder it leads to");
  if (status.type() != fs::file_type::directory) Fail(target_, "is not a folder");
  if (IsEmptyFolder(target_)) return;
  if (fs::is_regular_file(target_ / kMarkerName, error)) return;
  Fail(target_,
       "holds files that no site export wrote; give a new or an empty folder, so that "
       "none of them is lost");
}

void SiteFolder::Write(const std::string& relative, std::string_view bytes) const {
  WriteOptions options;
  options.removeLeftovers = false;  // the folder is new: nothing was left in it
  WriteFileAtomically(fresh_ / PathFromUtf8(relative), bytes, options);
}

void SiteFolder::MakeFolder(const std::string& relative) const {
  const fs::path folder = fresh_ / PathFromUtf8(relative);
  if (std::error_code error = FileSystem().MakeFolders(folder)) Fail(folder, ReasonOf(error));
}

void SiteFolder::Commit() {
  Write(kMarkerName, kMarkerText);
  OpenToReaders(fresh_);
  CheckTarget();  // the target may have changed while the site was written
  MoveIntoPlace();
  committed_ = true;
}

// An earlier site is moved aside before the new one takes its name, and removed only once
// the new one is in place; when the new one cannot move in, the earlier one moves back.
void SiteFolder::MoveIntoPlace() {
  std::error_code error;
  const bool exists = fs::symlink_status(target_, error).type() != fs::file_type::not_found;
  if (!exists) {
    if (std::error_code moved = FileSystem().Rename(fresh_, target_))
      Fail(target_, ReasonOf(moved));
    return;
  }
  const fs::path old = FileSystem().MakeUniqueFolder(parent_, kOldPrefix, error);
  if (old.empty()) Fail(parent_, "the earlier site cannot be moved aside: " + ReasonOf(error));
  if (std::error_code aside = FileSystem().Rename(target_, old)) {
    FileSystem().RemoveAll(old);
    Fail(target_, ReasonOf(aside));
  }
  if (std::error_code moved = FileSystem().Rename(fresh_, target_)) {
    FileSystem().Rename(old, target_);
    Fail(target_, ReasonOf(moved));
  }
  FileSystem().RemoveAll(old);
}

}  // namespace kalvaro
