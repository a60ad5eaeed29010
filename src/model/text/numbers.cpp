/*
 * Parses integers and booleans from text without exceptions, returning nothing for malformed
 * input. TryStrToInt strips blanks, sign and base prefix itself and leaves the bare digits to
 * Digits. TryStrToBool tries the two words, then an integer, then a decimal fraction.
 */
#include "model/text/numbers.h"

#include <charconv>
#include <limits>

namespace kalvaro {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Only text is folded, so word must be given in lower case.
bool EqualsNoCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

std::optional<std::int64_t> Digits(std::string_view text, int base) {
  if (text.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // This cap is wider than the result type; it keeps the later negation inside 64 bits, and the
  // caller makes the exact range check.
  if (magnitude > (std::uint64_t{1} << 32)) return std::nullopt;
  return static_cast<std::int64_t>(magnitude);
}

}  // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ')
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::string_view rest = text.substr(i);
  int base = 10;
  // The prefix comes after the sign, so "-$10" is -16. A prefix without digits leaves an empty
  // rest, which Digits refuses.
  if (rest.starts_with('$')) {
    base = 16;
    rest.remove_prefix(1);
  } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
    base = 16;
    rest.remove_prefix(2);
  }
  // from_chars takes no sign of its own: a second sign is an error here too.
  if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) return std::nullopt;
  std::optional<std::int64_t> magnitude = Digits(rest, base);
  if (!magnitude) return std::nullopt;
  std::int64_t value = negative ? -*magnitude : *magnitude;
  // Checking after the sign is applied lets "-2147483648" pass while "2147483648" fails.
  // Hexadecimal does not wrap to negative either: "$FFFFFFFF" is refused.
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<bool> TryStrToBool(std::string_view text) {
  if (EqualsNoCase(text, "true")) return true;
  if (EqualsNoCase(text, "false")) return false;
  if (auto number = TryStrToInt(text)) return *number != 0;
  // Decimal fractions too, with the blanks and sign integers allow; no "nan" or "inf".
  std::string_view rest = text;
  while (rest.starts_with(' '))
    rest.remove_prefix(1);
  // The sign can be dropped because the result depends on zero or not: "-0.5" is true, "-0.0" is
  // false. Whole numbers too large for 32 bits also arrive here and count as true.
  if (rest.starts_with('+') || rest.starts_with('-')) rest.remove_prefix(1);
  if (rest.empty() || !(IsDigit(rest[0]) || rest[0] == '.')) return std::nullopt;
  double real = 0;
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), real);
  if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
  return real != 0;
}

}  // namespace kalvaro
