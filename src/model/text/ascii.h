#pragma once

#include <string>
#include <string_view>

namespace kalvaro {

// Plain ASCII, whatever the locale says: a program's locale may count other bytes as letters
// or change them, and file names and endings are compared the same everywhere.
constexpr char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool AsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

inline std::string AsciiLowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    c = AsciiLower(c);
  return lower;
}

// Whether text ends with ending (given in lower case), letter case aside.
inline bool EndsWithAsciiFolded(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() &&
         AsciiLowered(text.substr(text.size() - ending.size())) == ending;
}

}  // namespace kalvaro
