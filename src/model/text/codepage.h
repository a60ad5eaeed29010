#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kalvaro {

// Files hold Windows-1252 bytes; inside the program every text is UTF-8. A text is decoded
// where its file is read and encoded where a file is written, so that every byte comes back
// as it was: the five bytes Windows-1252 leaves undefined are kept as the control characters
// of the same value.
std::string Cp1252ToUtf8(std::string_view bytes);
// The same in place; a text of ASCII alone is left as it is, at the cost of one scan.
void DecodeCp1252InPlace(std::string& text);

// The Windows-1252 bytes of a UTF-8 text; nothing when the text holds a character the page
// cannot hold, or bytes that are not UTF-8.
std::optional<std::string> Utf8ToCp1252(std::string_view text);
// The same with "?" for each such character: for texts the user typed, cut down to what the
// file can carry.
std::string Utf8ToCp1252Replacing(std::string_view text);
bool FitsCp1252(std::string_view text);

// The Unicode code unit of one Windows-1252 byte (every byte has one, all in the first plane).
char16_t Cp1252CodeUnit(unsigned char byte);
// The Windows-1252 byte of a code point; nothing for a character the page cannot hold.
std::optional<char> Cp1252Byte(char32_t codePoint);

}  // namespace kalvaro
