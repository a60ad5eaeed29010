#include "drawing/svg_shapes.h"

#include <cmath>
#include <optional>

#include "drawing/svg_tags.h"

namespace kalvaro {
namespace {

bool IsCoordinate(SvgShape shape, std::string_view name) {
  switch (shape) {
    case SvgShape::Points:
      return name == "points";
    case SvgShape::Path:
      return name == "d";
    case SvgShape::Rect:
      return name == "x" || name == "y" || name == "width" || name == "height";
    case SvgShape::Round:
      return name == "cx" || name == "cy";
    case SvgShape::Line:
      return name == "x1" || name == "y1" || name == "x2" || name == "y2";
  }
  return false;
}

bool IsAcross(std::string_view coordinate) {
  return coordinate.find('x') != std::string_view::npos || coordinate == "width";
}

struct Box {
  std::optional<double> X, Y, Width, Height;
};

Box ReadBox(std::string_view tag) {
  Box box;
  SvgAttributes attributes(tag);
  while (attributes.Next()) {
    const std::string_view name = attributes.Name();
    if (name == "x") box.X = SvgNumber(attributes.Value());
    if (name == "y") box.Y = SvgNumber(attributes.Value());
    if (name == "width") box.Width = SvgNumber(attributes.Value());
    if (name == "height") box.Height = SvgNumber(attributes.Value());
  }
  return box;
}

// The two edges of a box across or down: where it starts and where it ends.
std::pair<double, double> Edges(const Box& box, bool across) {
  return across ? std::pair(*box.X, *box.X + *box.Width) : std::pair(*box.Y, *box.Y + *box.Height);
}

// How far a shape's points move to their pixel centres: by one shift across and one down for
// all of them, or each by its own.
class Moves {
 public:
  void Add(double from, double to, bool across) {
    double& shift = across ? across_ : down_;
    bool& seen = across ? seenAcross_ : seenDown_;
    if (!seen) {
      shift = to - from;
      seen = true;
    } else if (to - from != shift) {
      alike_ = false;
    }
  }
  bool Alike() const { return alike_; }
  double Across() const { return across_; }
  double Down() const { return down_; }

 private:
  double across_ = 0, down_ = 0;
  bool seenAcross_ = false, seenDown_ = false, alike_ = true;
};

// Moves point (an x and the y after it) half a pixel further from the point from.
void ReachPixelEdge(NumberSpan* point, const NumberSpan* from) {
  const double dx = point[0].Value - from[0].Value, dy = point[1].Value - from[1].Value;
  const double length = std::hypot(dx, dy);
  if (length == 0) return;
  point[0].Value += 0.5 * dx / length;
  point[1].Value += 0.5 * dy / length;
}

bool EndsWhereItStarts(const std::vector<NumberSpan>& numbers) {
  const std::size_t n = numbers.size();
  return n >= 4 && numbers[0].Value == numbers[n - 2].Value &&
         numbers[1].Value == numbers[n - 1].Value;
}

}  // namespace

struct SvgShapeAligner::Reading {
  Moves Moved;
  bool Closed = false;
  bool Transformed = false;  // the tag has a transform of its own
};

bool SvgShapeAligner::Align(std::string_view tag, std::string_view name, SvgShape shape,
                            const SvgOutline& outline, std::string& out) {
  Reading reading;
  if (!Read(tag, shape, outline, reading)) return false;
  const bool dashed = DashedByPixels(outline);
  // An open line's dashes reach the outer edges of its end pixels, as Qt's do.
  const bool reach = dashed && !reading.Closed && shape == SvgShape::Points;
  std::string added;
  // Moving a shape filled with a pattern would move the pattern too.
  const bool whole =
      reading.Moved.Alike() && !reading.Transformed && !reach && !outline.PaintedFill;
  if (whole && (reading.Moved.Across() != 0 || reading.Moved.Down() != 0)) {
    added = " transform=\"translate(";
    AppendSvgNumber(added, reading.Moved.Across());
    added += ',';
    AppendSvgNumber(added, reading.Moved.Down());
    added += ")\"";
  }
  // A closed outline's dashes start a pixel later than an open line's.
  if (dashed && reading.Closed) {
    added += " stroke-dashoffset=\"";
    AppendSvgNumber(added, outline.DashOffset - 0.5);
    added += '"';
  }
  const std::size_t start = out.size(), named = 1 + name.size();
  out.append(tag.substr(0, named)).append(added);
  if (whole) {
    out.append(tag.substr(named));
    return true;
  }
  if (Rewrite(tag.substr(named), shape, outline, reach, out)) return true;
  out.resize(start);
  return false;
}

// Reads where each coordinate's pixel centre lies, and whether the outline is closed: a box,
// a round shape, or a line that ends where it starts.
bool SvgShapeAligner::Read(std::string_view tag, SvgShape shape, const SvgOutline& outline,
                           Reading& reading) {
  const Box box = shape == SvgShape::Rect ? ReadBox(tag) : Box{};
  if (shape == SvgShape::Rect && !(box.X && box.Y && box.Width && box.Height)) return false;
  reading.Closed = shape == SvgShape::Rect || shape == SvgShape::Round;
  SvgAttributes attributes(tag);
  while (attributes.Next()) {
    const std::string_view name = attributes.Name(), value = attributes.Value();
    if (name == "stroke" && value == "none") return false;
    if (name == "transform") reading.Transformed = true;
    if (!IsCoordinate(shape, name)) continue;
    if (shape == SvgShape::Points || shape == SvgShape::Path) {
      if (!ReadPointList(value, shape == SvgShape::Path, numbers_)) return false;
      for (std::size_t k = 0; k < numbers_.size(); ++k) {
        const double v = numbers_[k].Value;
        reading.Moved.Add(v, PixelCentre(v, k % 2 == 0 ? outline.Dx : outline.Dy), k % 2 == 0);
      }
      reading.Closed = EndsWhereItStarts(numbers_);
    } else if (shape == SvgShape::Rect) {
      if (name == "width" || name == "height") continue;
      const bool across = name == "x";
      const auto [from, to] = Edges(box, across);
      const double shift = across ? outline.Dx : outline.Dy;
      reading.Moved.Add(from, PixelCentre(from, shift), across);
      reading.Moved.Add(to, PixelCentre(to, shift), across);
    } else {
      const std::optional<double> v = SvgNumber(value);
      if (!v) return false;
      const bool across = IsAcross(name);
      reading.Moved.Add(*v, PixelCentre(*v, across ? outline.Dx : outline.Dy), across);
    }
  }
  return true;
}

// Appends the tag (from after its name) with each coordinate moved to its pixel centre.
bool SvgShapeAligner::Rewrite(std::string_view tag, SvgShape shape, const SvgOutline& outline,
                              bool reach, std::string& out) {
  std::size_t copied = 0;
  SvgAttributes attributes(tag);
  while (attributes.Next()) {
    const std::string_view name = attributes.Name();
    if (!IsCoordinate(shape, name)) continue;
    out.append(tag.substr(copied, attributes.ValueAt() - copied));
    if (!RewriteValue(shape, name, attributes.Value(), tag, outline, reach, out)) return false;
    copied = attributes.ValueEnd();
  }
  out.append(tag.substr(copied));
  return true;
}

bool SvgShapeAligner::RewriteValue(SvgShape shape, std::string_view attribute,
                                   std::string_view value, std::string_view tag,
                                   const SvgOutline& outline, bool reach, std::string& out) {
  const bool across = IsAcross(attribute);
  const double shift = across ? outline.Dx : outline.Dy;
  if (shape == SvgShape::Points || shape == SvgShape::Path) {
    if (!ReadPointList(value, shape == SvgShape::Path, numbers_)) return false;
    for (std::size_t k = 0; k < numbers_.size(); ++k)
      numbers_[k].Value = PixelCentre(numbers_[k].Value, k % 2 == 0 ? outline.Dx : outline.Dy);
    if (reach && numbers_.size() >= 4) {
      const std::size_t n = numbers_.size();
      ReachPixelEdge(&numbers_[0], &numbers_[2]);
      ReachPixelEdge(&numbers_[n - 2], &numbers_[n - 4]);
    }
    AppendPointList(out, value, numbers_);
    return true;
  }
  if (shape == SvgShape::Rect) {
    // Both edges go to pixel centres; the size is what lies between them.
    const auto [from, to] = Edges(ReadBox(tag), across);
    const bool edge = attribute == "x" || attribute == "y";
    AppendSvgNumber(
        out, edge ? PixelCentre(from, shift) : PixelCentre(to, shift) - PixelCentre(from, shift));
    return true;
  }
  const std::optional<double> v = SvgNumber(value);
  if (!v) return false;
  AppendSvgNumber(out, PixelCentre(*v, shift));
  return true;
}

}  // namespace kalvaro
