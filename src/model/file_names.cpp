/*
 * Checks and compares file names byte by byte, folding only A to Z, so the result does not depend
 * on the locale. Equality and key share that fold: two names are the same exactly when their keys
 * are equal.
 */
#include "model/file_names.h"

#include <algorithm>

namespace kalvaro {
namespace {

char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The length is given because the set ends in a NUL, where a view of the bare literal would
  // stop.
  return name.find_first_of(std::string_view("\\/:\r\n\0", 6)) == std::string_view::npos;
}

std::string FileNameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    c = FoldAscii(c);
  return key;
}

bool SameFileName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

bool FileNameLess(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Unsigned, so that bytes from 0x80 up sort after ASCII even where char is signed.
    const auto x = static_cast<unsigned char>(FoldAscii(a[i]));
    const auto y = static_cast<unsigned char>(FoldAscii(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Names equal but for case still get a fixed order: "A.mod" before "a.mod".
  return a < b;
}

bool HasModelExtension(std::string_view name) {
  constexpr std::string_view kExtension = ".mod";
  return name.size() >= kExtension.size() &&
         SameFileName(name.substr(name.size() - kExtension.size()), kExtension);
}

}  // namespace kalvaro
