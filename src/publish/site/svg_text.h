#pragma once

#include <QSize>
#include <functional>
#include <string>

class QPainter;

namespace kalvaro {

// Runs paint on an SVG picture of size pixels made in memory, with Qt's redundant groups
// joined, and gives back the markup from "<svg" on (no XML prolog), ready to stand inside
// an HTML page. A FileError naming source when the picture cannot be drawn.
std::string SvgMarkup(QSize size, const std::function<void(QPainter&)>& paint,
                      const std::string& source);

}  // namespace kalvaro
