#include "publish/site/svg_tap_targets.h"

#include <regex>
#include <utility>

namespace kalvaro {
namespace {

// A sub-model link as DrawSitePage opens it, and the part area that comes first in it.
const std::regex kLinkedArea(
    R"re(<a class="sub" href="[^"]*">(?=<rect class="hit" id="c\d+" x="(-?\d+)" y="(-?\d+)" width="(\d+)" height="(\d+)"))re");

// The span and start of an area grown to the least size about the same centre.
std::pair<long, long> Grown(long start, long size) {
  if (size >= kLeastTapTarget) return {start, size};
  return {start - (kLeastTapTarget - size) / 2, kLeastTapTarget};
}

std::string Pad(const std::smatch& link) {
  const long width = std::stol(link[3]);
  const long height = std::stol(link[4]);
  if (width >= kLeastTapTarget && height >= kLeastTapTarget) return {};
  const auto [x, w] = Grown(std::stol(link[1]), width);
  const auto [y, h] = Grown(std::stol(link[2]), height);
  return "<rect class=\"pad\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
         "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"/>";
}

}  // namespace

std::string WithTapTargets(const std::string& svg) {
  std::string out;
  out.reserve(svg.size());
  auto copied = svg.cbegin();
  for (std::sregex_iterator it(svg.cbegin(), svg.cend(), kLinkedArea), end; it != end; ++it) {
    const std::smatch& link = *it;
    out.append(copied, link[0].second);
    out += Pad(link);
    copied = link[0].second;
  }
  out.append(copied, svg.cend());
  return out;
}

}  // namespace kalvaro
