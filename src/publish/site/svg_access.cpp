#include "publish/site/svg_access.h"

#include "publish/site/html_text.h"

namespace kalvaro {
namespace {

// Where DrawSitePage's layer of part areas starts: everything before it was painted.
constexpr std::string_view kPartAreas = "<g class=\"hits\">";
constexpr std::string_view kSvgStart = "<svg";

// Gives the svg element a role and a name; false when svg holds no svg element.
bool Name(std::string& svg, const char* role, const std::string& label) {
  const std::size_t start = svg.find(kSvgStart);
  if (start == std::string::npos) return false;
  svg.insert(start + kSvgStart.size(),
             std::string(" role=\"") + role + "\" aria-label=\"" + HtmlEscape(label) + "\"");
  return true;
}

// Wraps what lies between the svg start tag and the part areas (or the end) in a group that
// assistive technology skips. A group with no other attribute paints nothing of its own, and
// the definitions it takes in are found by their ids as before.
void HidePainted(std::string& svg) {
  const std::size_t start = svg.find(kSvgStart);
  const std::size_t from = svg.find('>', start);
  if (from == std::string::npos) return;
  std::size_t to = svg.find(kPartAreas, from);
  if (to == std::string::npos) to = svg.rfind("</svg>");
  if (to == std::string::npos || to <= from) return;
  svg.insert(to, "</g>\n");
  svg.insert(from + 1, "\n<g aria-hidden=\"true\">");
}

}  // namespace

std::string NamedPageDrawing(std::string svg, const std::string& label) {
  // A group, unlike an image, keeps the links inside it reachable. (A figure would say the
  // same, but HTML checkers ask for the figure element in its place.)
  if (Name(svg, "group", label)) HidePainted(svg);
  return svg;
}

std::string NamedPicture(std::string svg, const std::string& label) {
  // An image's content is meant to be skipped, yet browsers still hand out its texts.
  if (Name(svg, "img", label)) HidePainted(svg);
  return svg;
}

}  // namespace kalvaro
