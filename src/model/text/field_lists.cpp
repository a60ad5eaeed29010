/*
 * Cuts delimited text into slots the caller provides, and takes port names and labels apart
 * character by character. The splitters reuse the caller's strings and stop when the slots run
 * out, so surplus fields are ignored.
 */
#include "model/text/field_lists.h"

#include <cstdint>

namespace kalvaro {
namespace {

void StoreField(std::string& slot, std::string_view piece) {
  if (piece.empty())
    slot.assign("0");
  else
    slot.assign(piece);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::size_t SplitFields(std::string_view text, std::span<std::string> fields) {
  if (fields.empty()) return 0;
  std::size_t slot = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      // The text after the last comma skips StoreField and so may stay empty: "a,,b" gives "a",
      // "0", "b", while an empty text writes one empty slot.
      fields[slot].assign(text.substr(start));
      return slot + 1;
    }
    StoreField(fields[slot], text.substr(start, comma - start));
    if (++slot == fields.size()) return slot;
    start = comma + 1;
  }
}

std::size_t SplitRecords(std::string_view text, std::span<std::string> fields) {
  std::size_t slot = 0;
  std::size_t start = 0;
  while (slot < fields.size()) {
    std::size_t semicolon = text.find(';', start);
    // An unterminated rest is not a field: "1;;2" writes "1" and "0" and returns 2.
    if (semicolon == std::string_view::npos) break;
    StoreField(fields[slot++], text.substr(start, semicolon - start));
    start = semicolon + 1;
  }
  return slot;
}

std::string StripDigits(std::string_view text) {
  std::string stem;
  for (char c : text)
    if (!IsDigit(c)) stem += c;
  return stem;
}

std::string KeepDigits(std::string_view text) {
  // The leading zero keeps the result a number when there are no digits: "RA12" gives "012", "RA"
  // gives "0".
  std::string digits = "0";
  for (char c : text)
    if (IsDigit(c)) digits += c;
  return digits;
}

PortLabel SplitPortLabel(std::string_view label) {
  PortLabel result{"", "0"};
  for (char c : label) {
    if (c == '/' || c == '\\')
      result.Inversion = "1";
    else if (c != '^')
      result.Label += c;
  }
  return result;
}

}  // namespace kalvaro
