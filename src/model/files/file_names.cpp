/*
 * Checks, folds and orders file names. Equality and keys work on single bytes, while the order
 * reads both names as UTF-8 and compares one sort key per character.
 */
#include "model/files/file_names.h"

#include <cstdint>
#include <optional>

#include "model/text/ascii.h"
#include "model/text/codepage.h"
#include "model/text/utf8.h"

namespace kalvaro {
namespace {

// Names sort as their Windows-1252 bytes do, the order the libraries were always written in;
// characters the page cannot hold, and bytes that are not UTF-8, come after all of them.
std::uint32_t SortKey(const Utf8Char& c, char firstByte) {
  // The keys form three bands: page bytes up to 0xFF, other characters from 0x100, broken bytes
  // from 0x200000, above the 0x1100FF that the last code point gives. The euro sign is byte 0x80
  // and so sorts before U+0416, whose key is 0x516.
  if (!c.Valid) return 0x200000u + static_cast<unsigned char>(firstByte);
  if (const std::optional<char> byte = Cp1252Byte(c.CodePoint))
    return static_cast<unsigned char>(AsciiLower(*byte));
  return 0x100u + c.CodePoint;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("\\/:\r\n\0", 6)) == std::string_view::npos;
}

std::string FileNameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    c = AsciiLower(c);
  return key;
}

bool SameFileName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

bool FileNameLess(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const Utf8Char x = ReadUtf8Char(a, i);
    const Utf8Char y = ReadUtf8Char(b, j);
    const std::uint32_t xKey = SortKey(x, a[i]);
    const std::uint32_t yKey = SortKey(y, b[j]);
    if (xKey != yKey) return xKey < yKey;
    i += x.Size;
    j += y.Size;
  }
  // When one name runs out first, it is the lesser: "a" comes before "ab".
  if (i < a.size() || j < b.size()) return j < b.size();
  // With all keys equal the raw bytes decide, so names that differ only in case keep a fixed
  // order.
  return a < b;
}

bool HasModelExtension(std::string_view name) {
  constexpr std::string_view kExtension = ".mod";
  // The length is tested first, since the subtraction would wrap around for a shorter name.
  return name.size() >= kExtension.size() &&
         SameFileName(name.substr(name.size() - kExtension.size()), kExtension);
}

}  // namespace kalvaro
