#include "drawing/svg_pixel_grid.h"

#include <optional>
#include <vector>

#include "drawing/svg_outline.h"
#include "drawing/svg_shapes.h"
#include "drawing/svg_tags.h"

namespace kalvaro {
namespace {

// The group's tag with flat ends for its dashes.
std::string WithoutCaps(std::string_view tag) {
  SvgAttributes attributes(tag);
  while (attributes.Next()) {
    if (attributes.Name() != "stroke-linecap") continue;
    return std::string(tag.substr(0, attributes.ValueAt())) + "butt" +
           std::string(tag.substr(attributes.ValueEnd()));
  }
  return "<g stroke-linecap=\"butt\"" + std::string(tag.substr(2));
}

std::string_view TagName(std::string_view tag) {
  const std::size_t end = tag.find_first_of(" \t\r\n/>", 1);
  return tag.substr(1, (end == std::string_view::npos ? tag.size() : end) - 1);
}

std::optional<SvgShape> ShapeOf(std::string_view name) {
  if (name == "polyline" || name == "polygon") return SvgShape::Points;
  if (name == "path") return SvgShape::Path;
  if (name == "rect") return SvgShape::Rect;
  if (name == "circle" || name == "ellipse") return SvgShape::Round;
  if (name == "line") return SvgShape::Line;
  return std::nullopt;
}

// Elements whose content is never drawn where it stands: patterns, masks, clip paths.
bool HidesContent(std::string_view name) {
  return name == "defs" || name == "clipPath" || name == "mask" || name == "pattern" ||
         name == "marker" || name == "symbol";
}

// One pass over the markup that copies it, with the outlines of the groups it is in.
class StrokeAligner {
 public:
  explicit StrokeAligner(std::string_view svg) : svg_(svg) {
    out_.reserve(svg.size() + svg.size() / 16);
  }

  std::string Run() {
    for (std::size_t i = svg_.find('<'); i != std::string_view::npos; i = svg_.find('<', i))
      i = Tag(i);
    out_.append(svg_.substr(copied_));
    return std::move(out_);
  }

 private:
  // Reads the tag at at when it matters here, and gives where the next tag is looked for.
  // Texts, their content and shapes that stay are passed over by their names alone: no '<'
  // stands inside a tag or a text.
  std::size_t Tag(std::size_t at) {
    const bool closing = svg_.compare(at, 2, "</") == 0;
    const std::string_view name = TagName(svg_.substr(closing ? at + 1 : at));
    const std::optional<SvgShape> shape = ShapeOf(name);
    const bool hides = HidesContent(name), group = !hides && hidden_ == 0 && name == "g";
    const bool moves = shape && !closing && hidden_ == 0 && OnPixelGrid(groups_.back());
    if (!hides && !group && !moves) return at + 1;
    const std::size_t end = TagEnd(svg_, at);
    const std::string_view tag = svg_.substr(at, end - at);
    const bool empty = tag.ends_with("/>");
    if (hides) {
      hidden_ += closing ? -1 : (empty ? 0 : 1);
    } else if (group) {
      Group(tag, at, end, closing, empty);
    } else {
      Keep(at);
      if (!shapes_.Align(tag, name, *shape, groups_.back(), out_)) out_.append(tag);
      copied_ = end;
    }
    return end;
  }

  void Group(std::string_view tag, std::size_t at, std::size_t end, bool closing, bool empty) {
    if (closing) {
      if (groups_.size() > 1) groups_.pop_back();
      return;
    }
    const SvgOutline outline = outlines_.Within(groups_.back(), tag);
    if (!empty) groups_.push_back(outline);
    if (!DashedByPixels(outline)) return;
    Keep(at);
    out_ += WithoutCaps(tag);
    copied_ = end;
  }

  // Copies what lies between the last change and at.
  void Keep(std::size_t at) { out_.append(svg_.substr(copied_, at - copied_)); }

  std::string_view svg_;
  std::string out_;
  std::size_t copied_ = 0;
  std::vector<SvgOutline> groups_{SvgOutline{}};
  SvgOutlineReader outlines_;
  SvgShapeAligner shapes_;
  int hidden_ = 0;  // depth inside elements whose content is not drawn in place
};

}  // namespace

std::string AlignSvgStrokes(std::string_view svg) {
  return StrokeAligner(svg).Run();
}

}  // namespace kalvaro
