#pragma once

#include <QSize>
#include <string>
#include <string_view>

#include "drawing/picture_label.h"

namespace kalvaro {

// SVG markup from Qt's writer with a head of Kalvaro's: the size in pixels (Qt gives it in
// millimetres rounded to thousandths, which readers then scale by a hair, blurring fill
// patterns), the language, the title of label, and Kalvaro and its version as the maker
// in the description. The title and the description stay plain <title> and <desc> elements.
// Markup without the "<svg" start comes back as it is.
std::string WithSvgHead(std::string_view svg, QSize size, const PictureLabel& label);

}  // namespace kalvaro
