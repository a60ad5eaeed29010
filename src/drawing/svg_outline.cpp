/*
 * Works out how a group draws its outlines by laying what its tag sets over the enclosing group's
 * SvgOutline, and tells from the result whether they sit on pixel centres and where those lie.
 * Within asks Find for the tag's settings, and Find runs Read only for a text it does not hold.
 * The kept tags are views, so the markup has to outlive the reader.
 */
#include "drawing/svg_outline.h"

#include <cmath>

#include "drawing/svg_numbers.h"
#include "drawing/svg_tags.h"

namespace kalvaro {
namespace {

// Enough for the pens of a page; more only costs a new reading now and then.
constexpr std::size_t kKnownTags = 16;

// "matrix(a,b,c,d,e,f)", as Qt writes every group's transform.
bool ReadMatrix(std::string_view text, double (&m)[6]) {
  if (!text.starts_with("matrix(") || !text.ends_with(")")) return false;
  text = text.substr(7, text.size() - 8);
  for (double& value : m) {
    const std::size_t comma = text.find(',');
    const std::optional<double> number = SvgNumber(text.substr(0, comma));
    // Fewer than six numbers end here, as the emptied text holds none; more than six leave text
    // for the final check.
    if (!number) return false;
    value = *number;
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return text.empty();
}

}  // namespace

bool OnPixelGrid(const SvgOutline& outline) {
  return outline.Stroked && outline.Plain && outline.Width >= 1 &&
         std::fmod(outline.Width, 2.0) == 1.0;
}

bool DashedByPixels(const SvgOutline& outline) {
  return OnPixelGrid(outline) && outline.Dashed && outline.Width == 1;
}

double PixelCentre(double v, double shift) {
  // With v = 10 and shift = 0.25 the picture coordinate is 10.25 and its pixel centre 10.5, so the
  // result is 10.25 in v's units.
  return std::floor(v + shift) + 0.5 - shift;
}

SvgOutline SvgOutlineReader::Within(const SvgOutline& outer, std::string_view tag) {
  const Settings& settings = Find(tag);
  SvgOutline outline = outer;
  outline.Stroked = settings.Stroked.value_or(outer.Stroked);
  outline.Width = settings.Width.value_or(outer.Width);
  outline.Dashed = settings.Dashed.value_or(outer.Dashed);
  outline.DashOffset = settings.DashOffset.value_or(outer.DashOffset);
  outline.PaintedFill = settings.PaintedFill.value_or(outer.PaintedFill);
  if (settings.Moved) {
    // One scaled or turned group makes everything nested in it not plain. Shifts can simply be
    // added because plain groups keep a scale of 1.
    outline.Plain = outer.Plain && settings.Plain;
    outline.Dx += settings.Dx;
    outline.Dy += settings.Dy;
  }
  return outline;
}

const SvgOutlineReader::Settings& SvgOutlineReader::Find(std::string_view tag) {
  for (const auto& [text, settings] : known_)
    if (text == tag) return settings;
  // The returned reference holds only until the next call, which may grow known_ or overwrite the
  // entry.
  if (known_.size() < kKnownTags) return known_.emplace_back(tag, Read(tag)).second;
  auto& entry = known_[next_];
  // Entries are replaced in turn: the 17th distinct tag takes entry 0, the 18th entry 1.
  next_ = (next_ + 1) % kKnownTags;
  entry = {tag, Read(tag)};
  return entry.second;
}

SvgOutlineReader::Settings SvgOutlineReader::Read(std::string_view tag) {
  Settings settings;
  SvgAttributes attributes(tag);
  while (attributes.Next()) {
    const std::string_view name = attributes.Name(), value = attributes.Value();
    if (name == "fill") {
      settings.PaintedFill = value.starts_with("url(");
    } else if (name == "stroke") {
      settings.Stroked = value != "none";
    } else if (name == "stroke-width") {
      // An unreadable width counts as 0, which overrides the outer width and fails OnPixelGrid.
      settings.Width = SvgNumber(value).value_or(0);
    } else if (name == "stroke-dasharray") {
      settings.Dashed = value != "none";
    } else if (name == "stroke-dashoffset") {
      settings.DashOffset = SvgNumber(value).value_or(0);
    } else if (name == "transform") {
      double m[6];
      settings.Moved = true;
      // m is looked at only once ReadMatrix has filled it; any other form of transform leaves
      // Plain false and the shifts 0.
      settings.Plain = ReadMatrix(value, m) && m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 1;
      if (settings.Plain) {
        settings.Dx = m[4];
        settings.Dy = m[5];
      }
    }
  }
  return settings;
}

}  // namespace kalvaro
