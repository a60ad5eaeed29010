/*
 * Tells a working folder's name from other names by the template, and passes that test to the
 * shared leftover sweep.
 */
#include "library/leftover_folders.h"

#include <string_view>

#include "model/files/leftover_sweep.h"

namespace kalvaro {

bool IsWorkingFolderName(const char* name) {
  const std::string_view text(name);
  const std::string_view pattern(kWorkingFolderTemplate);
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool alphanumeric =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    // An X takes any letter or digit, other characters only themselves: "kalvaro-a1B2c3" passes,
    // "kalvaro-a1B2c_" does not.
    if (pattern[i] == 'X' ? !alphanumeric : c != pattern[i]) return false;
  }
  return true;
}

std::size_t RemoveLeftoverWorkingFolders(const std::filesystem::path& parent) {
  return RemoveLeftoverFolders(parent, &IsWorkingFolderName);
}

}  // namespace kalvaro
