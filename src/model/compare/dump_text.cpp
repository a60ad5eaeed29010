/*
 * Turns values into one-line text that dumps print and difference code also compares, so two
 * values that read alike here count as equal there. Lists of numbers go through ListText, which
 * puts blanks between the items inside brackets; flags are written by their own loop. No function
 * keeps state between calls.
 */
#include "model/compare/dump_text.h"

#include <cstdio>

namespace kalvaro {
namespace {

template <typename T, typename Format>
std::string ListText(const std::vector<T>& values, Format format) {
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i)
    text += (i > 0 ? " " : "") + format(values[i]);
  return text + "]";
}

// 17 significant digits tell any two finite doubles apart: 0.1 becomes 0.10000000000000001. The
// longest result, such as -1.7976931348623157e+308, has 24 characters and fits the buffer.
std::string RealText(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    // As a signed char a byte from 0x80 up would be negative and pass for a control character;
    // unsigned, it is copied as it is.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string HexBytes(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    char digits[4];
    // Without the cast a negative char would be widened to an int and print as more than two
    // digits.
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
    text += (text.empty() ? "" : " ") + std::string(digits);
  }
  return text;
}

std::string PointText(const UnitPoint& point) {
  return "(" + std::to_string(point.X) + ", " + std::to_string(point.Y) + ")";
}

std::string PointText(const PixelPoint& point) {
  return "(" + std::to_string(point.X) + ", " + std::to_string(point.Y) + ")";
}

std::string NumberList(const std::vector<std::int32_t>& values) {
  return ListText(values, [](std::int32_t value) { return std::to_string(value); });
}

std::string NumberList(const std::vector<double>& values) {
  return ListText(values, RealText);
}

std::string FlagList(const std::vector<bool>& flags) {
  std::string text = "[";
  for (std::size_t i = 0; i < flags.size(); ++i)
    text += std::string(i > 0 ? " " : "") + (flags[i] ? "1" : "0");
  return text + "]";
}

std::string OrientationText(const Orientation& orientation) {
  std::string text;
  // Words keep the order of the calls below: MirrorX with SwapAxes gives "mirror X, swap axes".
  auto add = [&](bool on, const char* word) {
    if (on) text += (text.empty() ? "" : ", ") + std::string(word);
  };
  add(orientation.MirrorX, "mirror X");
  add(orientation.MirrorY, "mirror Y");
  add(orientation.SwapAxes, "swap axes");
  return text.empty() ? "upright" : text;
}

}  // namespace kalvaro
