/*
 * Runs a paint callback on a PNG image, an SVG generator or a PDF writer and returns the encoded
 * bytes, which can then go to a file. Each encoder collects its device's output in a memory buffer
 * and ends the painter before it reads that buffer. SVG and PDF bytes then pass through further
 * text steps that add what Qt's writers leave out. The encoders do not check the size limits
 * themselves, so a size from outside has to go through CheckedPictureSize first.
 */
#include "drawing/page_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QSvgGenerator>
#include <string_view>

#include "drawing/pdf_language.h"
#include "drawing/svg_groups.h"
#include "drawing/svg_head.h"
#include "drawing/svg_pixel_grid.h"
#include "model/files/atomic_file_writer.h"
#include "model/text/ascii.h"
#include "model/text/errors.h"
#include "model/text/utf8_path.h"

namespace kalvaro {
namespace {

bool EndsWith(const std::string& path, const char* ending) {
  return EndsWithAsciiFolded(path, ending);
}

// A picture larger than this would take gigabytes before anything is drawn.
constexpr std::int64_t kMaxPixels = 100'000'000;
// Both limits hold together: 32,000 x 3,125 is exactly 100,000,000 pixels and passes, while 32,000
// x 3,126 keeps to the side limit but fails on the total.
constexpr std::int64_t kMaxSide = 32'000;

// The view borrows the array's memory, so it is valid only while the array lives and stays
// unchanged.
std::string_view View(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

std::string EncodePng(const std::string& path, QSize size,
                      const std::function<void(QPainter&)>& paint) {
  // RGB32 takes four bytes a pixel, so the largest total allowed needs about 400 MB. Qt returns a
  // null image when it cannot allocate that.
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) throw FileError(path, "a picture of this size cannot be made");
  // A new QImage holds uninitialised memory, so what paint leaves bare would otherwise be random.
  image.fill(Qt::white);
  {
    // The inner scope ends the painter before the image is encoded.
    QPainter painter(&image);
    paint(painter);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw FileError(path, "cannot be encoded as PNG");
  return std::string(View(bytes));
}

// A picture without a title of its own is named after its file: "top" for "out/top.svg".
PictureLabel LabelOf(const std::string& path, const PictureLabel& label) {
  // A given title is used unchanged, even if it ends like a file name.
  if (!label.Title.empty()) return label;
  const std::size_t slash = path.find_last_of('/');
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  const std::size_t dot = name.find_last_of('.');
  // Only the last ending goes, so "a.b.svg" gives "a.b"; a leading dot is kept, so ".svg" stays
  // whole instead of becoming empty.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return {name};
}

// Qt's writer gives a group per change of the painter's state and lines centred on whole
// coordinates; the markup is tidied in the UTF-8 bytes it writes, one pass for each.
std::string EncodeSvg(const std::string& path, QSize size,
                      const std::function<void(QPainter&)>& paint, const PictureLabel& label) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    // A view box equal to the size makes one drawing unit one pixel.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(kPictureDpi);
    QPainter painter;
    if (!painter.begin(&svg)) throw FileError(path, "cannot be drawn as SVG");
    paint(painter);
    // Ended by hand, because the painter's destructor would drop a failure without a word. The
    // generator completes its document here, so the bytes must not be read earlier.
    if (!painter.end()) throw FileError(path, "cannot be drawn as SVG");
  }
  return WithSvgHead(AlignSvgStrokes(JoinSvgGroups(View(bytes))), size, label);
}

std::string EncodePdf(const std::string& path, QSize size,
                      const std::function<void(QPainter&)>& paint, const PictureLabel& label) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // Resolution and layout are set before the painter begins, as the first page is made then.
    QPdfWriter pdf(&buffer);
    pdf.setResolution(kPictureDpi);
    pdf.setTitle(QString::fromStdString(label.Title));
    pdf.setCreator(QString::fromStdString(PictureCreator()));
    // A point is 1/72 inch, so 960 x 480 pixels at 96 per inch become 720 x 360 points.
    QSizeF points(size.width() * 72.0 / kPictureDpi, size.height() * 72.0 / kPictureDpi);
    // Without margins the painter's origin is the corner of the page.
    pdf.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&pdf)) throw FileError(path, "cannot be drawn as PDF");
    paint(painter);
    if (!painter.end()) throw FileError(path, "cannot be drawn as PDF");
  }
  return WithPdfLanguage(std::string(View(bytes)), kPictureLanguage);
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(const std::string& path) {
  if (EndsWith(path, ".png")) return PictureFormat::Png;
  if (EndsWith(path, ".svg")) return PictureFormat::Svg;
  if (EndsWith(path, ".pdf")) return PictureFormat::Pdf;
  return std::nullopt;
}

std::string EncodePicture(const std::string& path, PictureFormat format, QSize size,
                          const std::function<void(QPainter&)>& paint, const PictureLabel& label) {
  switch (format) {
    case PictureFormat::Png:
      return EncodePng(path, size, paint);
    case PictureFormat::Svg:
      return EncodeSvg(path, size, paint, LabelOf(path, label));
    case PictureFormat::Pdf:
      return EncodePdf(path, size, paint, LabelOf(path, label));
  }
  // Reached only by a value that is none of the enumerators; the result is then empty.
  return {};
}

// The picture is made in memory and written whole, so that a failure leaves an older file of
// that name as it was and the message gives the system's reason.
void WritePicture(const std::string& path, PictureFormat format, QSize size,
                  const std::function<void(QPainter&)>& paint, const PictureLabel& label) {
  WriteFileAtomically(PathFromUtf8(path), EncodePicture(path, format, size, paint, label));
}

QSize CheckedPictureSize(std::int64_t width, std::int64_t height, const std::string& input) {
  // The sides are tested before the product, so the multiplication sees at most 32,000 x 32,000
  // and cannot overflow; the casts to int below rely on the same bound.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      width * height > kMaxPixels)
    throw Error(input + ": the picture would be " + std::to_string(width) + " x " +
                std::to_string(height) + " pixels; it must be 1 to " + std::to_string(kMaxSide) +
                " on each side and at most " + std::to_string(kMaxPixels) + " in all");
  return QSize(static_cast<int>(width), static_cast<int>(height));
}

}  // namespace kalvaro
