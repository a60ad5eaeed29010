/*
 * Converts between Windows-1252 bytes and UTF-8 through one table for bytes 0x80 to 0x9F, with the
 * other bytes equal to their code points. Decoding maps byte by byte and cannot fail. Both
 * encoding directions share Encode, which either gives up at the first character without a byte or
 * puts a replacement there. Pure ASCII is the same in both encodings, so it skips the conversion.
 */
#include "model/text/codepage.h"

#include <algorithm>
#include <array>

#include "model/text/utf8.h"

namespace kalvaro {
namespace {

// Code points of bytes 0x80 to 0x9F; the rest of the page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsAscii(std::string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Encodes text; each character the page cannot hold becomes replacement, or stops the
// encoding when there is none.
std::optional<std::string> Encode(std::string_view text, std::optional<char> replacement) {
  if (IsAscii(text)) return std::string(text);
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = ReadUtf8Char(text, i);
    // Malformed UTF-8 takes the same path as a character the page lacks, so it is replaced or ends
    // the encoding too.
    std::optional<char> byte = c.Valid ? Cp1252Byte(c.CodePoint) : std::nullopt;
    if (!byte) byte = replacement;
    if (!byte) return std::nullopt;
    bytes += *byte;
    i += c.Size;
  }
  return bytes;
}

}  // namespace

char16_t Cp1252CodeUnit(unsigned char byte) {
  return (byte >= 0x80 && byte < 0xA0) ? kHighControls[byte - 0x80] : char16_t{byte};
}

std::optional<char> Cp1252Byte(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
    return static_cast<char>(codePoint);
  // The table position gives the byte: U+20AC is entry 0 and becomes 0x80, U+0178 is entry 31 and
  // becomes 0x9F. U+0080 is not in the table and has no byte.
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == codePoint) return static_cast<char>(0x80 + i);
  return std::nullopt;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (char c : bytes)
    AppendUtf8(out, Cp1252CodeUnit(static_cast<unsigned char>(c)));
  return out;
}

void DecodeCp1252InPlace(std::string& text) {
  if (!IsAscii(text)) text = Cp1252ToUtf8(text);
}

std::optional<std::string> Utf8ToCp1252(std::string_view text) {
  return Encode(text, std::nullopt);
}

std::string Utf8ToCp1252Replacing(std::string_view text) {
  // With a replacement given, Encode has no path that returns nothing, so the dereference holds.
  return *Encode(text, '?');
}

bool FitsCp1252(std::string_view text) {
  return Utf8ToCp1252(text).has_value();
}

}  // namespace kalvaro
