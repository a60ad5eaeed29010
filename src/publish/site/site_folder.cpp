#include "publish/site/site_folder.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <system_error>

#include "model/files/atomic_file_writer.h"
#include "model/files/file_bytes.h"
#include "model/files/file_system_ops.h"
#include "model/files/folder_lock.h"
#include "model/files/leftover_sweep.h"
#include "model/files/temporary_files.h"
#include "model/text/errors.h"
#include "model/text/utf8_path.h"
#include "publish/site/site_plan.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace kalvaro {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFreshPrefix = ".kalvaro-site-";
constexpr std::string_view kOldPrefix = ".kalvaro-site-old-";
constexpr const char* kMarkerText =
    "This folder is a library site written by Kalvaro. The next site export into it\n"
    "replaces the whole folder, unless it holds files that are not listed here.\n";
constexpr std::string_view kFilesHeading = "Files it wrote:";
constexpr std::size_t kNamedFiles = 5;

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

bool HasRandomTail(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix) || name.size() != prefix.size() + 6) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0; });
}

// The files an earlier export listed in its marker; nullopt for a marker that lists none.
std::optional<std::set<std::string>> ListedFiles(const fs::path& marker) {
  std::string text;
  try {
    text = ReadWholeFile(marker);
  } catch (const FileError&) {
    return std::nullopt;
  }
  const std::size_t heading = text.find(kFilesHeading);
  if (heading == std::string::npos) return std::nullopt;
  std::set<std::string> files;
  std::size_t at = text.find('\n', heading);
  while (at != std::string::npos && at + 1 < text.size()) {
    const std::size_t end = text.find('\n', at + 1);
    files.insert(text.substr(at + 1, end == std::string::npos ? end : end - at - 1));
    at = end;
  }
  return files;
}

// Every file in the site, at any depth, that known does not list: links count as files, and
// are not followed.
std::vector<std::string> FilesNotIn(const fs::path& site, const std::set<std::string>& known) {
  std::vector<std::string> foreign;
  std::error_code error;
  for (fs::recursive_directory_iterator it(site, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_directory(error) && !it->is_symlink(error)) continue;
    std::string relative = PathToUtf8(it->path().lexically_relative(site));
    std::replace(relative.begin(), relative.end(), '\\', '/');
    if (relative == SiteFolder::kMarkerName || relative == kFolderLockName ||
        known.contains(relative))
      continue;
    foreign.push_back(relative);
  }
  if (error) Fail(site, "cannot be listed: " + ReasonOf(error));
  std::sort(foreign.begin(), foreign.end());
  return foreign;
}

// Where an export that kept no list of its files put them: the index and its companions, and
// one page per model in the model folder.
bool IsUnlistedSiteFile(const std::string& relative) {
  static const std::set<std::string> kIndexFiles = {"index.html", "site.css", "site.js",
                                                    "search-index.json", "search-index.js"};
  if (kIndexFiles.contains(relative)) return true;
  const std::string folder = std::string(kSiteModelFolder) + "/";
  return relative.starts_with(folder) && relative.ends_with(".html") &&
         relative.find('/', folder.size()) == std::string::npos;
}

std::string NamedList(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size() && i < kNamedFiles; ++i)
    list += (i == 0 ? "" : ", ") + QuoteForMessage(names[i]);
  if (names.size() > kNamedFiles)
    list += ", and " + std::to_string(names.size() - kNamedFiles) + " more";
  return list;
}

}  // namespace

bool SiteFolder::IsWorkFolderName(const char* name) {
  return HasRandomTail(name, kFreshPrefix) || HasRandomTail(name, kOldPrefix);
}

// The fresh folder holds the lock of this process: when the process is killed outright, the
// next export into the same parent folder knows the folder for a leftover and removes it.
SiteFolder::SiteFolder(fs::path target) : target_(std::move(target)) {
  parent_ = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
  if (target_.filename().empty()) {
    target_ = target_.parent_path();
    parent_ = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
  }
  CheckTarget();
  if (std::error_code error = FileSystem().MakeFolders(parent_)) Fail(parent_, ReasonOf(error));
  RemoveLeftoverFolders(parent_, &SiteFolder::IsWorkFolderName);
  std::error_code error;
  fresh_ = FileSystem().MakeUniqueFolder(parent_, kFreshPrefix, error);
  if (fresh_.empty()) Fail(parent_, "no folder for the site can be made here: " + ReasonOf(error));
  registration_ = TemporaryFiles::RegisterFolder(fresh_);
  if (std::error_code locked = WriteFolderLock(fresh_)) {
    FileSystem().RemoveAll(fresh_);
    fresh_.clear();
    Fail(parent_, "no folder for the site can be made here: " + ReasonOf(locked));
  }
}

SiteFolder::~SiteFolder() {
  if (!committed_ && !fresh_.empty()) FileSystem().RemoveAll(fresh_);
  TemporaryFiles::Unregister(registration_);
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
  const fs::path marker = target_ / kMarkerName;
  if (!fs::is_regular_file(marker, error))
    Fail(target_,
         "holds files that no site export wrote; give a new or an empty folder, so that "
         "none of them is lost");
  // A marker of an export that listed nothing (written before the list was kept): the files
  // such an export writes are known by their place.
  const std::optional<std::set<std::string>> listed = ListedFiles(marker);
  std::vector<std::string> foreign = FilesNotIn(target_, listed.value_or(std::set<std::string>{}));
  if (!listed) std::erase_if(foreign, &IsUnlistedSiteFile);
  if (foreign.empty()) return;
  Fail(target_, "holds files that no site export wrote (" + NamedList(foreign) +
                    "); move them out of it first, so that none of them is lost");
}

void SiteFolder::Write(const std::string& relative, std::string_view bytes) const {
  WriteOptions options;
  options.removeLeftovers = false;  // the folder is new: nothing was left in it
  try {
    WriteFileAtomically(fresh_ / PathFromUtf8(relative), bytes, options);
  } catch (const FileError& error) {
    // The user knows the site by its folder, not by the hidden one it is made in.
    const std::string message = error.what();
    const std::string hidden = PathToUtf8(fresh_ / PathFromUtf8(relative)) + ": ";
    if (!message.starts_with(hidden)) throw;
    throw FileError(PathToUtf8(target_ / PathFromUtf8(relative)), message.substr(hidden.size()));
  }
  const std::lock_guard lock(writtenMutex_);
  written_.push_back(relative);
}

void SiteFolder::MakeFolder(const std::string& relative) const {
  const fs::path folder = fresh_ / PathFromUtf8(relative);
  if (std::error_code error = FileSystem().MakeFolders(folder)) Fail(folder, ReasonOf(error));
}

void SiteFolder::Commit() {
  std::vector<std::string> files;
  {
    const std::lock_guard lock(writtenMutex_);
    files = written_;
  }
  std::sort(files.begin(), files.end());
  std::string marker = std::string(kMarkerText) + "\n" + std::string(kFilesHeading) + "\n";
  for (const std::string& file : files)
    marker += file + "\n";
  Write(kMarkerName, marker);
  OpenToReaders(fresh_);
  CheckTarget();  // the target may have changed while the site was written
  MoveIntoPlace();
  committed_ = true;
  FileSystem().Remove(target_ / kFolderLockName);
}

// The new site and the earlier one swap places in one step; the earlier one, now in the
// hidden folder, is removed after.
void SiteFolder::MoveIntoPlace() {
  std::error_code error;
  const bool exists = fs::symlink_status(target_, error).type() != fs::file_type::not_found;
  if (!exists) {
    if (std::error_code moved = FileSystem().Rename(fresh_, target_))
      Fail(target_, ReasonOf(moved));
    return;
  }
  const std::error_code swapped = FileSystem().Exchange(fresh_, target_);
  if (!swapped) {
    WriteFolderLock(fresh_);  // the earlier site, now hidden: swept when its removal stops
    FileSystem().RemoveAll(fresh_);
    return;
  }
  if (swapped != std::errc::function_not_supported) Fail(target_, ReasonOf(swapped));
  SwapByRenames();
}

// Without a swap in one step: an earlier site is moved aside before the new one takes its
// name, and removed only once the new one is in place; when the new one cannot move in, the
// earlier one moves back.
void SiteFolder::SwapByRenames() {
  std::error_code error;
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
