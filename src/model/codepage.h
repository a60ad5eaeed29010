#pragma once

#include <string>
#include <string_view>

namespace kalvaro {

// Files hold Windows-1252 bytes; everything the program prints or shows is UTF-8. Bytes that
// Windows-1252 leaves undefined are kept as the control characters of the same value.
std::string Cp1252ToUtf8(std::string_view bytes);

// The Unicode code unit of one Windows-1252 byte (every byte has one, all in the first plane).
char16_t Cp1252CodeUnit(unsigned char byte);

// The Windows-1252 byte of a code unit; '?' for a character the page cannot hold.
char Cp1252Byte(char16_t unit);

}  // namespace kalvaro
