#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/text/errors.h"

namespace kalvaro {

// Integers as the files write them: leading blanks, an optional sign, then decimal digits
// (or hexadecimal after "$" or "0x"), nothing after; the value must fit 32 bits signed.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// Booleans of pin flags: "True" or "False" in any letter case, or a number that is true
// unless it is zero.
std::optional<bool> TryStrToBool(std::string_view text);

// The place is built only when the conversion fails, so hot parsers pay nothing for it.
template <class PlaceFn>
std::int32_t StrToInt(std::string_view text, PlaceFn&& place) {
  if (auto value = TryStrToInt(text)) return *value;
  throw FormatError("", place(), QuoteForMessage(std::string(text)) + " is not an integer");
}

template <class PlaceFn>
bool StrToBool(std::string_view text, PlaceFn&& place) {
  if (auto value = TryStrToBool(text)) return *value;
  throw FormatError("", place(),
                    QuoteForMessage(std::string(text)) + " is neither a number nor True or False");
}

}  // namespace kalvaro
