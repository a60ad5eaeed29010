#include "publish/site/svg_text.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QSvgGenerator>
#include <string>
#include <string_view>

#include "drawing/svg_groups.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

constexpr int kDpi = 96;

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
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(kDpi);
    QPainter painter;
    if (!painter.begin(&svg)) throw FileError(source, "cannot be drawn as SVG");
    paint(painter);
    if (!painter.end()) throw FileError(source, "cannot be drawn as SVG");
  }
  std::string joined =
      JoinSvgGroups(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  const std::size_t start = joined.find("<svg");
  const std::size_t sized = joined.find(" viewBox", start);
  if (start == std::string::npos || sized == std::string::npos) return joined;
  std::string markup = SvgStart(size) + joined.substr(sized);
  DropElement(markup, "title");
  DropElement(markup, "desc");
  return markup;
}

}  // namespace kalvaro
