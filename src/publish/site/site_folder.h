#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kalvaro {

// Where a site is written: a fresh hidden folder beside the target that only this user may
// enter, into which every file goes whole (atomic writer); Commit() puts the folder in the
// target's place. Until then the target stays as it was, and a folder dropped without
// Commit() (a cancel, a fault, an interrupt) is removed with all it holds, so no half site is
// ever seen. A fresh folder that a killed export left is removed by the next export into the
// same parent folder. Where the system can swap two folders in one step, the target is at
// every instant the earlier site or the new one.
//
// A target is replaced only when it is empty or a site of an earlier export (it holds the
// marker file that Commit() writes, which lists the files that export wrote): a folder of the
// user's, or a file the user added to a site, is never deleted.
class SiteFolder final {
 public:
  // FileError naming target when it is a file, a link, a folder of other files, or when the
  // fresh folder cannot be made.
  explicit SiteFolder(std::filesystem::path target);
  ~SiteFolder();
  SiteFolder(const SiteFolder&) = delete;
  SiteFolder& operator=(const SiteFolder&) = delete;

  // relative: a path inside the site, "/" between folders, every folder made beforehand.
  // May be called from several threads at once. A FileError names the file in the target.
  void Write(const std::string& relative, std::string_view bytes) const;
  void MakeFolder(const std::string& relative) const;
  // Puts the site in place; FileError (the target as it was) when it cannot.
  void Commit();

  // The file that marks a folder as a site that a later export may replace.
  static constexpr const char* kMarkerName = ".kalvaro-site";
  // Whether name is one of the hidden folders an export makes beside its target.
  static bool IsWorkFolderName(const char* name);

 private:
  void CheckTarget() const;
  void MoveIntoPlace();
  void SwapByRenames();

  std::filesystem::path target_;
  std::filesystem::path parent_;
  std::filesystem::path fresh_;
  int registration_ = -1;
  bool committed_ = false;
  mutable std::mutex writtenMutex_;
  mutable std::vector<std::string> written_;
};

}  // namespace kalvaro
