/*
 * Converts through std::u8string both ways, because std::filesystem reads char8_t text as UTF-8
 * whatever the platform's narrow encoding is.
 */
#include "model/text/utf8_path.h"

namespace kalvaro {

std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace kalvaro
