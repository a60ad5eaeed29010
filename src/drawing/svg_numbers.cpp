/*
 * Turns number texts and coordinate lists into doubles and writes them back. ReadPointList records
 * each number with the span it came from; a caller then changes only the values, and
 * AppendPointList copies the text between the spans as it was. Reading and writing both try a
 * cheap path first and fall back on std::from_chars and std::to_chars.
 */
#include "drawing/svg_numbers.h"

#include <charconv>
#include <cmath>

namespace kalvaro {
namespace {

bool StartsNumber(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool Separates(char c, bool path) {
  // Command letters separate numbers only in path data, so "M10,20 L30,20" reads as four numbers
  // there; an H or V makes ReadPointList return false.
  return c == ' ' || c == ',' || c == '\n' || c == '\t' || c == '\r' ||
         (path && (c == 'M' || c == 'L' || c == 'C' || c == 'Z'));
}

// Most numbers in a drawing are short decimals: whole pixels, halves, font metrics. Their
// digits as one integer divided by a power of ten are exact, and a division rounds
// correctly, so these skip the general conversion; anything longer takes it.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

const char* ReadShortDecimal(const char* at, const char* end, double& value) {
  const char* p = at;
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  long long digits = 0;
  int count = 0, fraction = -1;
  for (; p < end; ++p) {
    if (*p >= '0' && *p <= '9') {
      // Fifteen digits stay below 2^53, so the integer is exact in a double, and fraction cannot
      // pass 15, the last index of kPowersOfTen. "12.25" gives digits 1225 and fraction 2, thus
      // 1225 / 100.
      if (++count > 15) return nullptr;
      digits = digits * 10 + (*p - '0');
      if (fraction >= 0) ++fraction;
    } else if (*p == '.' && fraction < 0) {
      fraction = 0;
    } else {
      break;
    }
  }
  // No digit at all, or an exponent after the digits, is left to from_chars; value is still
  // untouched here.
  if (count == 0 || (p < end && (*p == 'e' || *p == 'E'))) return nullptr;
  value = static_cast<double>(digits) / kPowersOfTen[fraction < 0 ? 0 : fraction];
  if (negative) value = -value;
  return p;
}

const char* ReadNumber(const char* at, const char* end, double& value) {
  if (const char* stop = ReadShortDecimal(at, end, value)) return stop;
  const auto [stop, error] = std::from_chars(at, end, value);
  return error == std::errc() ? stop : nullptr;
}

// Whole and half numbers, as pixel centres mostly are, are written without the general
// conversion.
bool AppendHalves(std::string& out, double value) {
  const double twice = value * 2;
  // NaN fails the first test and infinity the second; below 1e15 the cast to long long cannot
  // overflow.
  if (twice != std::floor(twice) || std::abs(twice) >= 1e15) return false;
  const auto halves = static_cast<long long>(twice);
  // The sign is written apart because whole / 2 would lose it for -0.5: halves is -1 and whole 1,
  // giving "-", "0" and ".5".
  if (halves < 0) out += '-';
  const unsigned long long whole = static_cast<unsigned long long>(halves < 0 ? -halves : halves);
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, whole / 2);
  out.append(digits, result.ptr);
  if (whole % 2 != 0) out += ".5";
  return true;
}

}  // namespace

std::optional<double> SvgNumber(std::string_view text) {
  double value = 0;
  const char* end = ReadNumber(text.data(), text.data() + text.size(), value);
  if (end == nullptr || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void AppendSvgNumber(std::string& out, double value) {
  if (value == 0) value = 0;  // no "-0"
  if (AppendHalves(out, value)) return;
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

bool ReadPointList(std::string_view list, bool path, std::vector<NumberSpan>& numbers) {
  numbers.clear();
  std::size_t i = 0;
  while (i < list.size()) {
    if (Separates(list[i], path)) {
      ++i;
      continue;
    }
    if (!StartsNumber(list[i])) return false;
    double value = 0;
    const char* end = ReadNumber(list.data() + i, list.data() + list.size(), value);
    if (end == nullptr) return false;
    const auto stop = static_cast<std::size_t>(end - list.data());
    numbers.push_back({i, stop, value});
    i = stop;
  }
  return numbers.size() % 2 == 0;
}

void AppendPointList(std::string& out, std::string_view list,
                     const std::vector<NumberSpan>& numbers) {
  std::size_t copied = 0;
  for (const NumberSpan& number : numbers) {
    // Spans must ascend and come from this same list: the subtraction is unsigned and would wrap
    // otherwise.
    out.append(list.substr(copied, number.Start - copied));
    AppendSvgNumber(out, number.Value);
    copied = number.End;
  }
  out.append(list.substr(copied));
}

}  // namespace kalvaro
