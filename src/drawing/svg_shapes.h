#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drawing/svg_numbers.h"
#include "drawing/svg_outline.h"

namespace kalvaro {

// The shapes of Qt's SVG writer whose outlines can be put on pixel centres.
enum class SvgShape { Points, Path, Rect, Round, Line };

// Puts the outline of one shape tag onto the pixel centres the raster painter draws it on.
// A shape whose points all move alike (the usual case: whole coordinates, each half a pixel
// down and right) keeps its coordinates and is moved by a translation of its own, so that its
// numbers stay those of the drawing; any other, and one filled with a pattern (which the
// translation would move with it), has each coordinate moved. One-pixel dashes
// start where Qt starts them (see DashedByPixels).
class SvgShapeAligner {
 public:
  // Appends the shape's tag as it is to be drawn; false (and nothing appended) for a tag this
  // cannot read, or one that draws no outline after all.
  bool Align(std::string_view tag, std::string_view name, SvgShape shape, const SvgOutline& outline,
             std::string& out);

 private:
  struct Reading;

  bool Read(std::string_view tag, SvgShape shape, const SvgOutline& outline, Reading& reading);
  bool Rewrite(std::string_view tag, SvgShape shape, const SvgOutline& outline, bool reach,
               std::string& out);
  bool RewriteValue(SvgShape shape, std::string_view attribute, std::string_view value,
                    std::string_view tag, const SvgOutline& outline, bool reach, std::string& out);

  std::vector<NumberSpan> numbers_;
};

}  // namespace kalvaro
