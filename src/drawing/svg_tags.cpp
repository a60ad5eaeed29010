#include "drawing/svg_tags.h"

#include <algorithm>

namespace kalvaro {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

bool OpensGroup(std::string_view svg, std::size_t i) {
  return svg.compare(i, 2, "<g") == 0 && i + 2 < svg.size() &&
         (IsSpace(svg[i + 2]) || svg[i + 2] == '>' || svg[i + 2] == '/');
}

bool ClosesGroup(std::string_view svg, std::size_t i) {
  return svg.compare(i, 4, "</g>") == 0;
}

// A '>' ends the tag when the quotes before it pair up; one inside a value does not.
std::size_t TagEnd(std::string_view svg, std::size_t i) {
  bool quoted = false;
  while (i < svg.size()) {
    const std::size_t close = svg.find('>', i);
    if (close == std::string_view::npos) return svg.size();
    quoted ^= std::count(svg.begin() + static_cast<std::ptrdiff_t>(i),
                         svg.begin() + static_cast<std::ptrdiff_t>(close), '"') %
                  2 !=
              0;
    if (!quoted) return close + 1;
    i = close + 1;
  }
  return svg.size();
}

SvgAttributes::SvgAttributes(std::string_view tag) : tag_(tag) {
  while (at_ < tag_.size() && !IsSpace(tag_[at_]) && tag_[at_] != '>' && tag_[at_] != '/')
    ++at_;
}

// Between attributes stand spaces and line ends only; anything that is not name="value"
// ends the list.
bool SvgAttributes::Next() {
  const std::size_t size = tag_.size();
  std::size_t at = at_;
  while (at < size && IsSpace(tag_[at]))
    ++at;
  const std::size_t name = at;
  while (at < size && tag_[at] != '=' && tag_[at] != '>' && tag_[at] != '/' && !IsSpace(tag_[at]))
    ++at;
  if (at == name || at + 1 >= size || tag_[at] != '=' || tag_[at + 1] != '"') return false;
  const std::size_t equals = at;
  at += 2;
  const std::size_t value = at;
  while (at < size && tag_[at] != '"')
    ++at;
  if (at >= size) return false;
  name_ = name;
  equals_ = equals;
  value_ = value;
  end_ = at;
  at_ = at + 1;
  return true;
}

}  // namespace kalvaro
