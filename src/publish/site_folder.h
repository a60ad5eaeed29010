#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kalvaro {

// Where a site is written: a fresh hidden folder beside the target that only this user may
// enter, into which every file goes whole (atomic writer); Commit() puts the folder in the
// target's place. Until then the target stays as it was, and a folder dropped without
// Commit() (a cancel, a fault) is removed with all it holds, so no half site is ever seen.
//
// A target is replaced only when it is empty or a site of an earlier export (it holds the
// marker file that Commit() writes): a folder of the user's is never deleted.
class SiteFolder final {
 public:
  // FileError naming target when it is a file, a link, a folder of other files, or when the
  // fresh folder cannot be made.
  explicit SiteFolder(std::filesystem::path target);
  ~SiteFolder();
  SiteFolder(const SiteFolder&) = delete;
  SiteFolder& operator=(const SiteFolder&) = delete;

  // relative: a path inside the site, "/" between folders, every folder made beforehand.
  // May be called from several threads at once.
  void Write(const std::string& relative, std::string_view bytes) const;
  void MakeFolder(const std::string& relative) const;
  // Puts the site in place; FileError (the target as it was) when it cannot.
  void Commit();

  // The file that marks a folder as a site that a later export may replace.
  static constexpr const char* kMarkerName = ".kalvaro-site";

 private:
  void CheckTarget() const;
  void MoveIntoPlace();

  std::filesystem::path target_;
  std::filesystem::path parent_;
  std::filesystem::path fresh_;
  bool committed_ = false;
};

}  // namespace kalvaro
