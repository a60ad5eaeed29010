#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/symbols/geometry.h"
#include "model/symbols/page_records.h"

namespace kalvaro {

// How dumps and difference reports write values. Each item is one line, so a text is
// written in double quotes with '"', '\' and every control character escaped: a line end
// inside a text never splits a line, and the same text always reads the same.
std::string Quoted(std::string_view text);
// Bytes as two hex digits each, separated by blanks.
std::string HexBytes(std::string_view bytes);
std::string PointText(const UnitPoint& point);   // "(10, 20)"
std::string PointText(const PixelPoint& point);  // "(10, 20)"
// "[3 5 7]"; reals with as many digits as tell them apart.
std::string NumberList(const std::vector<std::int32_t>& values);
std::string NumberList(const std::vector<double>& values);
std::string FlagList(const std::vector<bool>& flags);  // "[1 0 1]"
// "upright", or what applies of "mirror X", "mirror Y", "swap axes", joined by ", ".
std::string OrientationText(const Orientation& orientation);

}  // namespace kalvaro
