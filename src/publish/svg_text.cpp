/*
 * Runs a caller's painting through QSvgGenerator into a memory buffer, then joins the groups of
 * the finished document and cuts off what precedes its svg element.
 */
#include "publish/svg_text.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QSvgGenerator>
#include <string_view>

#include "drawing/svg_groups.h"
#include "model/errors.h"

namespace kalvaro {
namespace {

// The generator derives the millimetre size it writes from this resolution. CSS counts 96 pixels
// to an inch, so a width of 960 is written as 254 mm and a browser shows it as 960 pixels again.
constexpr int kDpi = 96;

}  // namespace

std::string SvgMarkup(QSize size, const std::function<void(QPainter&)>& paint,
                      const std::string& source) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // Declared inside the block so that the painter goes before the generator it paints on, and
    // both are gone before the bytes are read, also when paint throws.
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    // With the view box equal to the size, one painter unit is one pixel, and a page can scale the
    // drawing without changing its proportions.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(kDpi);
    QPainter painter;
    if (!painter.begin(&svg)) throw FileError(source, "cannot be drawn as SVG");
    paint(painter);
    // Ending the painter is what writes the collected document to the buffer, so a failure here
    // means the markup is not complete.
    if (!painter.end()) throw FileError(source, "cannot be drawn as SVG");
  }
  // The view only borrows from bytes, which therefore has to outlive this call.
  std::string joined =
      JoinSvgGroups(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  const std::size_t start = joined.find("<svg");
  // The check is needed because substr throws when its start is npos; text without an svg element
  // is returned whole.
  return start == std::string::npos ? joined : joined.substr(start);
}

}  // namespace kalvaro
