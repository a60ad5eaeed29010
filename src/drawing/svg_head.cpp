#include "drawing/svg_head.h"

#include "drawing/svg_tags.h"

namespace kalvaro {
namespace {

std::string XmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The end of the element of that name that follows i after white space (past its end tag),
// or i when none does.
std::size_t SkipElement(std::string_view svg, std::size_t i, std::string_view name) {
  const std::string open = "<" + std::string(name) + ">", close = "</" + std::string(name) + ">";
  const std::size_t start = svg.find_first_not_of(" \t\r\n", i);
  if (start == std::string_view::npos || svg.compare(start, open.size(), open) != 0) return i;
  const std::size_t end = svg.find(close, start);
  return end == std::string_view::npos ? i : end + close.size();
}

// The width and height come before the view box: the site puts its own in their place.
std::string Head(QSize size, const PictureLabel& label) {
  const std::string width = std::to_string(size.width()), height = std::to_string(size.height());
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"" + width +
         "\" height=\"" + height + "\"\n viewBox=\"0 0 " + width + " " + height +
         "\"\n xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
         " version=\"1.2\" baseProfile=\"tiny\" xml:lang=\"" +
         kPictureLanguage + "\" lang=\"" + kPictureLanguage + "\">\n<title>" +
         XmlEscaped(label.Title) + "</title>\n<desc>Drawn with " + XmlEscaped(PictureCreator()) +
         "</desc>";
}

}  // namespace

std::string WithSvgHead(std::string_view svg, QSize size, const PictureLabel& label) {
  const std::size_t start = svg.find("<svg");
  if (start == std::string_view::npos) return std::string(svg);
  std::size_t end = TagEnd(svg, start);
  end = SkipElement(svg, end, "title");
  end = SkipElement(svg, end, "desc");
  return Head(size, label) + std::string(svg.substr(end));
}

}  // namespace kalvaro
