#include "model/files/write_protection.h"

#include <system_error>

namespace kalvaro {

// A link is looked through: its file is what the user sees in a file manager.
bool IsWriteProtected(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error || status.type() != std::filesystem::file_type::regular) return false;
  return (status.permissions() & std::filesystem::perms::owner_write) ==
         std::filesystem::perms::none;
}

std::string ReplaceWriteProtectedQuestion(const std::string& path) {
  return "\"" + path + "\" is write-protected. Replace it anyway?";
}

}  // namespace kalvaro
