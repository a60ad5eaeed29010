#include "drawing/svg_groups.h"

#include <vector>

#include "drawing/svg_tags.h"

namespace kalvaro {
namespace {

struct OpenGroup {
  std::string_view Tag;
  std::size_t Start;  // of the tag in the output
  std::size_t End;    // of the tag in the output
};

}  // namespace

std::string JoinSvgGroups(std::string_view svg) {
  std::string out;
  out.reserve(svg.size());
  std::vector<OpenGroup> open;
  OpenGroup closed{{}, 0, 0};  // the last group closed, and where its end tag went
  std::size_t closedAt = std::string::npos;
  auto onlySpaceFrom = [&out](std::size_t at) {
    return out.find_first_not_of(" \t\r\n", at) == std::string::npos;
  };
  std::size_t i = 0;
  while (i < svg.size()) {
    if (OpensGroup(svg, i)) {
      const std::size_t end = TagEnd(svg, i);
      const std::string_view tag = svg.substr(i, end - i);
      i = end;
      if (tag.ends_with("/>")) continue;  // a group with nothing in it
      if (closedAt != std::string::npos && closed.Tag == tag && onlySpaceFrom(closedAt + 4)) {
        out.resize(closedAt);  // the same attributes go on: one group
        open.push_back(closed);
        closedAt = std::string::npos;
      } else {
        // The last group closed may still go on after this one, should it be empty.
        open.push_back({tag, out.size(), out.size() + tag.size()});
        out.append(tag);
      }
    } else if (ClosesGroup(svg, i) && !open.empty()) {
      const OpenGroup group = open.back();
      open.pop_back();
      if (onlySpaceFrom(group.End)) {
        out.resize(group.Start);  // nothing drawn in it
      } else {
        closed = group;
        closedAt = out.size();
        out.append("</g>");
      }
      i += 4;
    } else {
      const std::size_t next = svg.find('<', i + 1);
      const std::size_t stop = next == std::string_view::npos ? svg.size() : next;
      out.append(svg.substr(i, stop - i));
      i = stop;
    }
  }
  return out;
}

}  // namespace kalvaro
