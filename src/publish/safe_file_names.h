#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kalvaro {

// The longest file name in bytes that every common file system takes (255 bytes on POSIX
// systems; 255 UTF-16 units on Windows, which 255 bytes of UTF-8 never exceed).
inline constexpr std::size_t kMaxFileNameBytes = 255;

// A text of the library's (a tree entry, a model name) made into one file or folder name that
// every common system accepts and that stays inside its folder: the characters Windows
// forbids (<>:"/\|?*) and control characters become "_", trailing dots and spaces go, a
// name Windows reserves for a device (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, also
// before an ending: "nul.txt") gets "_" after the device name, and the name is cut at a
// character boundary to at most maxBytes bytes. Nothing left gives "_", so "." and ".."
// never come out.
std::string SafeFileName(std::string_view text, std::size_t maxBytes = kMaxFileNameBytes);

// The names handed out in one folder. Systems that ignore letter case (Windows, macOS) would
// put two names that differ only in case, or only in how an accented letter is composed,
// into one file: such a name gets " (2)", " (3)" ... before its endings instead.
class FolderNames final {
 public:
  // A safe stem for text such that the stem followed by each of endings ("" for a folder,
  // ".png", ".symbol.png") names nothing handed out before in this folder; those names are
  // now taken. Endings must be safe already.
  std::string Take(std::string_view text, const std::vector<std::string>& endings);

 private:
  bool Free(const std::string& stem, const std::vector<std::string>& endings) const;

  std::unordered_set<std::string> taken_;  // the names as a case-blind system compares them
};

}  // namespace kalvaro
