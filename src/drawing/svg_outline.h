#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace kalvaro {

// How the outlines inside an SVG group are drawn, with what its enclosing groups give it.
struct SvgOutline {
  bool Stroked = false;
  double Width = 1;
  bool Dashed = false;
  double DashOffset = 0;
  // Filled with a pattern or gradient, which lies in the units of the shape it fills.
  bool PaintedFill = false;
  // Drawn at a scale of 1 without turning, moved by (Dx, Dy) pixels.
  bool Plain = true;
  double Dx = 0, Dy = 0;
};

// Whether the outline is one Kalvaro's raster painter puts on whole pixels: stroked, of an
// odd width, drawn at a scale of 1.
bool OnPixelGrid(const SvgOutline& outline);

// Whether it is also dashed one pixel wide. Qt counts such dashes in whole pixels from a
// line's first pixel (from the second on a closed outline, whose first pixel its last
// segment draws), caps left out.
bool DashedByPixels(const SvgOutline& outline);

// The centre of the pixel the raster painter draws coordinate v on, v and the centre in
// units that lie shift pixels from the picture's: floor(v) + 0.5 on the picture.
double PixelCentre(double v, double shift);

// Reads the outlines of group tags from Qt's writer. The writer repeats the same few tags
// all over a drawing (one per pen and brush it meets), so what a tag says is read once and
// kept, the tags found by their text within the markup they were read from.
class SvgOutlineReader {
 public:
  // The outline inside the group tag opens, within the group outer.
  SvgOutline Within(const SvgOutline& outer, std::string_view tag);

 private:
  // What one tag sets; what it leaves out comes from the enclosing group.
  struct Settings {
    std::optional<bool> Stroked, Dashed, PaintedFill;
    std::optional<double> Width, DashOffset;
    bool Moved = false, Plain = true;
    double Dx = 0, Dy = 0;
  };

  static Settings Read(std::string_view tag);
  const Settings& Find(std::string_view tag);

  std::vector<std::pair<std::string_view, Settings>> known_;
  std::size_t next_ = 0;  // the entry that a new tag replaces once known_ is full
};

}  // namespace kalvaro
