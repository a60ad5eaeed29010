#include "publish/site/svg_text.h"

#include <string>

#include "drawing/page_picture.h"

namespace kalvaro {
namespace {

// Removes the first element of that name, which Qt's writer fills with its own texts: inside
// a page, the title would name every part of the drawing under the pointer.
void DropElement(std::string& svg, const std::string& name) {
  const std::size_t start = svg.find("<" + name + ">");
  const std::size_t end = svg.find("</" + name + ">", start);
  if (start == std::string::npos || end == std::string::npos) return;
  std::size_t stop = end + name.size() + 3;
  if (stop < svg.size() && svg[stop] == '\n') ++stop;
  svg.erase(start, stop - start);
}

// The writer gives the size in millimetres; pixels make the page show it at the size the
// window would, and let a style sheet shrink it to a narrow screen.
std::string SvgStart(QSize size) {
  return "<svg width=\"" + std::to_string(size.width()) + "\" height=\"" +
         std::to_string(size.height()) + "\"";
}

}  // namespace

std::string SvgMarkup(QSize size, const std::function<void(QPainter&)>& paint,
                      const std::string& source) {
  std::string joined = EncodePicture(source, PictureFormat::Svg, size, paint);
  const std::size_t start = joined.find("<svg");
  const std::size_t sized = joined.find(" viewBox", start);
  if (start == std::string::npos || sized == std::string::npos) return joined;
  std::string markup = SvgStart(size) + joined.substr(sized);
  DropElement(markup, "title");
  DropElement(markup, "desc");
  return markup;
}

}  // namespace kalvaro
