#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvaro {

// The numbers of SVG markup as Qt's writer gives them, for the passes that move them.

// A number that is the whole of text, or none.
std::optional<double> SvgNumber(std::string_view text);

// Appends the shortest form that reads back as value.
void AppendSvgNumber(std::string& out, double value);

// A number in a list of them, where it stands.
struct NumberSpan {
  std::size_t Start, End;
  double Value;
};

// The numbers of a points list ("10,20 30,20 ") or, with path, of path data of absolute
// moves, lines and curves ("M10,20 L30,20 C..."), as Qt writes them: every number a
// coordinate, x and y in turn. False for anything else (other path commands, a lone x).
bool ReadPointList(std::string_view list, bool path, std::vector<NumberSpan>& numbers);

// The list with each number replaced by its span's value, separators as they stood.
void AppendPointList(std::string& out, std::string_view list,
                     const std::vector<NumberSpan>& numbers);

}  // namespace kalvaro
