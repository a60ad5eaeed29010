#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kalvaro {

// Tree texts and file names in libraries are Windows-1252 bytes; the tree shows them as
// Unicode. Decoding then encoding gives back the same bytes, the five bytes the page leaves
// undefined included, so that a library round-trips unchanged. A character the page cannot
// hold (typed by the user) is written as "?".
QString DecodeCp1252(std::string_view bytes);
std::string EncodeCp1252(const QString& text);

}  // namespace kalvaro
