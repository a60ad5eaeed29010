#include "publish/safe_file_names.h"

#include <QString>
#include <algorithm>
#include <array>

#include "model/text/ascii.h"

namespace kalvaro {
namespace {

bool IsForbidden(unsigned char c) {
  constexpr std::string_view kWindowsForbids = "<>:\"/\\|?*";
  return c < 0x20 || c == 0x7F ||
         kWindowsForbids.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsReservedDevice(std::string_view base) {
  constexpr std::array<std::string_view, 4> kPlain = {"con", "prn", "aux", "nul"};
  const std::string lower = AsciiLowered(base);
  if (std::find(kPlain.begin(), kPlain.end(), lower) != kPlain.end()) return true;
  return lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) &&
         lower[3] >= '1' && lower[3] <= '9';
}

// A cut inside a UTF-8 sequence would leave a byte no system takes as a character.
void CutToBytes(std::string& name, std::size_t maxBytes) {
  if (name.size() <= maxBytes) return;
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
    --end;
  name.resize(end);
}

// Windows drops trailing dots and spaces, so "Gates." and "Gates" would be one folder there.
void DropTrailingDotsAndSpaces(std::string& name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' '))
    name.pop_back();
}

// A name that starts with a dot is hidden on Linux and macOS: a group ".old" would become a
// folder no file manager shows.
void AvoidHiddenNames(std::string& name) {
  for (std::size_t i = 0; i < name.size() && name[i] == '.'; ++i)
    name[i] = '_';
}

// Windows takes "CON", "con.txt" and "CON .png" alike for the device.
void AvoidDeviceNames(std::string& name) {
  std::size_t base = std::min(name.find('.'), name.size());
  std::size_t word = base;
  while (word > 0 && name[word - 1] == ' ')
    --word;
  if (IsReservedDevice(std::string_view(name).substr(0, word))) name.insert(word, "_");
}

std::string CaseBlindKey(const std::string& name) {
  return QString::fromStdString(name)
      .normalized(QString::NormalizationForm_C)
      .toCaseFolded()
      .toStdString();
}

}  // namespace

std::string SafeFileName(std::string_view text, std::size_t maxBytes) {
  std::string name;
  name.reserve(text.size());
  for (char c : text)
    name += IsForbidden(static_cast<unsigned char>(c)) ? '_' : c;
  CutToBytes(name, maxBytes);
  DropTrailingDotsAndSpaces(name);
  if (name.empty()) return "_";
  AvoidHiddenNames(name);
  AvoidDeviceNames(name);
  if (name.size() > maxBytes) {
    CutToBytes(name, maxBytes);
    DropTrailingDotsAndSpaces(name);
  }
  return name;
}

std::string FolderNames::Take(std::string_view text, const std::vector<std::string>& endings) {
  std::size_t longest = 0;
  for (const std::string& ending : endings)
    longest = std::max(longest, ending.size());
  for (int count = 1;; ++count) {
    const std::string suffix = count == 1 ? "" : " (" + std::to_string(count) + ")";
    const std::size_t room =
        kMaxFileNameBytes - std::min(kMaxFileNameBytes - 1, longest + suffix.size());
    std::string stem = SafeFileName(text, room) + suffix;
    if (!Free(stem, endings)) continue;
    for (const std::string& ending : endings)
      taken_.insert(CaseBlindKey(stem + ending));
    return stem;
  }
}

bool FolderNames::Free(const std::string& stem, const std::vector<std::string>& endings) const {
  return std::none_of(endings.begin(), endings.end(), [&](const std::string& ending) {
    return taken_.contains(CaseBlindKey(stem + ending));
  });
}

}  // namespace kalvaro
