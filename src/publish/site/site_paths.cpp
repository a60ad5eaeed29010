#include "publish/site/site_paths.h"

#include <array>

#include "model/text/ascii.h"

namespace kalvaro {
namespace {

// Short enough that the name, a suffix for uniqueness and ".html" stay well under the 255
// bytes every file system allows, and that a deep site folder stays under Windows' 260.
constexpr std::size_t kMaxStem = 80;

bool SafeCharacter(char c) {
  return AsciiLetterOrDigit(c) || c == '-' || c == '_' || c == '.';
}

// Windows opens a device, not a file, for these names whatever their ending.
bool ReservedOnWindows(const std::string& stem) {
  static const std::array<std::string_view, 4> kDevices = {"con", "prn", "aux", "nul"};
  const std::string lower = AsciiLowered(stem.substr(0, stem.find('.')));
  for (std::string_view device : kDevices)
    if (lower == device) return true;
  const bool numbered = lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt"));
  return numbered && lower[3] >= '0' && lower[3] <= '9';
}

}  // namespace

std::string SafeFileStem(std::string_view name) {
  std::string stem;
  for (char c : name.substr(0, kMaxStem))
    stem += SafeCharacter(c) ? c : '_';
  if (stem.empty()) stem = "_";
  if (stem.front() == '.') stem.front() = '_';
  if (stem.back() == '.') stem.back() = '_';
  if (ReservedOnWindows(stem)) stem.insert(0, "_");
  return stem;
}

std::string SitePageNames::Add(std::string_view modelName) {
  const std::string stem = SafeFileStem(modelName);
  std::string unique = stem;
  for (int n = 2; !taken_.insert(AsciiLowered(unique)).second; ++n)
    unique = stem + "_" + std::to_string(n);
  return unique + ".html";
}

std::string PercentEncodePath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (AsciiLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 15];
    }
  }
  return encoded;
}

}  // namespace kalvaro
