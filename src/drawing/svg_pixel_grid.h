#pragma once

#include <string>
#include <string_view>

namespace kalvaro {

// Kalvaro draws its outlines without antialiasing, and the raster painter puts a line one
// pixel wide at coordinate x on the pixel from floor(x) to floor(x) + 1. A reader of SVG
// centres the line on x instead: at a whole coordinate it falls across two pixels and comes
// out as two pale half-lines. This moves the outlines of odd width in SVG markup from Qt's
// writer onto the pixel centres the raster painter uses (see SvgShapeAligner), and starts
// one-pixel dashes where it starts them, so that other readers show the picture as Kalvaro
// does. Fills, texts and images keep their places, and so does anything drawn at a scale
// other than 1 or inside definitions and clip paths, where there is no pixel to match.
std::string AlignSvgStrokes(std::string_view svg);

}  // namespace kalvaro
