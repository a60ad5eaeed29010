#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace kalvaro {

// Both splitters write into slots the caller owns and leave the slots after the last field
// they reach untouched: stored files may rely on a short record taking the old values.
// Both return the number of slots they wrote.

// Fields separated by ",": an empty field before a "," becomes "0"; the last field is kept
// as it is, even when empty.
std::size_t SplitFields(std::string_view text, std::span<std::string> fields);

// Fields each ended by ";": an empty one becomes "0"; text after the last ";" is dropped.
std::size_t SplitRecords(std::string_view text, std::span<std::string> fields);

// The text without its digits: the stem of a port name.
std::string StripDigits(std::string_view text);

// "0" followed by the digits of the text: the index of a port name, as a number text.
std::string KeepDigits(std::string_view text);

struct PortLabel {
  std::string Label;      // without any "/", "\" or "^"
  std::string Inversion;  // "1" when the label held "/" or "\", else "0"
};

// Port labels carry marks: "/" and "\" ask for a bar over the name, "^" is dropped.
PortLabel SplitPortLabel(std::string_view label);

}  // namespace kalvaro
