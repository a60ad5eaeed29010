/*
 * Decodes and encodes UTF-8 one code point at a time, and builds two cleaners of doubtful text on
 * top of that. ShowableUtf8 steps by the size each decoded character reports, which is 1 for an
 * invalid byte, so the walk always moves on. PrintableText cleans the text that way first, so its
 * own walk meets only well-formed characters.
 */
#include "model/text/utf8.h"

namespace kalvaro {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The sequence a lead byte starts: how many bytes in all, the bits the lead carries, and the
// smallest code point that needs that many bytes (anything below is overlong).
struct Lead {
  std::size_t Size;
  char32_t Bits;
  char32_t Smallest;
};

// Size 0 marks a byte that cannot lead: a continuation byte or 0xF8 and above. ASCII is dealt with
// before the call.
Lead LeadOf(unsigned char byte) {
  if (byte >= 0xC0 && byte < 0xE0) return {2, byte & 0x1Fu, 0x80};
  if (byte >= 0xE0 && byte < 0xF0) return {3, byte & 0x0Fu, 0x800};
  if (byte >= 0xF0 && byte < 0xF8) return {4, byte & 0x07u, 0x10000};
  return {0, 0, 0};
}

}  // namespace

Utf8Char ReadUtf8Char(std::string_view text, std::size_t offset) {
  const auto first = static_cast<unsigned char>(text[offset]);
  if (first < 0x80) return {first, 1, true};
  const Lead lead = LeadOf(first);
  // The subtraction cannot wrap, because offset lies inside text. The empty result is invalid with
  // size 1, so a caller resumes at the very next byte.
  if (lead.Size == 0 || text.size() - offset < lead.Size) return {};
  char32_t codePoint = lead.Bits;
  for (std::size_t i = 1; i < lead.Size; ++i) {
    const auto next = static_cast<unsigned char>(text[offset + i]);
    if (!IsContinuation(next)) return {};
    // Each step makes room for six more bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    codePoint = (codePoint << 6) | (next & 0x3Fu);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  // C0 80 decodes to 0, which is below the 0x80 a two-byte form needs, so it is refused as
  // overlong.
  if (codePoint < lead.Smallest || surrogate || codePoint > 0x10FFFF) return {};
  return {codePoint, lead.Size, true};
}

// The code point is encoded unchecked, so keeping out surrogates and values past 0x10FFFF is up to
// the caller.
void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

std::string ShowableUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = ReadUtf8Char(text, i);
    if (c.Valid)
      out.append(text.substr(i, c.Size));
    else
      AppendUtf8(out, kReplacement);
    i += c.Size;
  }
  return out;
}

std::string PrintableText(std::string_view text) {
  constexpr char kDigits[] = "0123456789abcdef";
  const std::string showable = ShowableUtf8(text);
  std::string out;
  out.reserve(showable.size());
  for (std::size_t i = 0; i < showable.size();) {
    const Utf8Char c = ReadUtf8Char(showable, i);
    // The highest control is 0x9F, so two hex digits are enough: 0x1B becomes "\x1b".
    const bool control = c.CodePoint < 0x20 || (c.CodePoint >= 0x7F && c.CodePoint <= 0x9F);
    if (control) {
      out += "\\x";
      out += kDigits[(c.CodePoint >> 4) & 0xF];
      out += kDigits[c.CodePoint & 0xF];
    } else {
      out.append(showable, i, c.Size);
    }
    i += c.Size;
  }
  return out;
}

}  // namespace kalvaro
