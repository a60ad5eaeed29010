#pragma once

#include <string>
#include <string_view>

namespace kalvaro {

// Files hold Windows-1252 bytes; everything the program prints or shows is UTF-8. Bytes that
// Windows-1252 leaves undefined are kept as the control characters of the same value.
std::string Cp1252ToUtf8(std::string_view bytes);

}  // namespace kalvaro
