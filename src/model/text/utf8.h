#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kalvaro {

// One character of a UTF-8 text. Size is how many bytes it takes; a byte that starts no
// well-formed character (a stray continuation byte, a cut or overlong sequence, a surrogate,
// a code point past U+10FFFF) is one invalid character of size 1.
struct Utf8Char {
  char32_t CodePoint = 0;
  std::size_t Size = 1;
  bool Valid = false;
};

// The character that starts at offset, which must lie inside text.
Utf8Char ReadUtf8Char(std::string_view text, std::size_t offset);

void AppendUtf8(std::string& out, char32_t codePoint);

// A text that may not be UTF-8 (a file name on disk) made fit to print: each invalid byte
// becomes U+FFFD.
std::string ShowableUtf8(std::string_view text);

// The same fit for a terminal as well: a control character (C0, DEL, C1) would move the
// cursor, clear the screen or retitle the window, so each is written as "\x" and its two
// hex digits; everything else as it is.
std::string PrintableText(std::string_view text);

}  // namespace kalvaro
