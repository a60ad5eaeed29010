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
#include <algorithm>
#include <cctype>
#include <string_view>

#include "drawing/svg_groups.h"
#include "model/atomic_file_writer.h"
#include "model/errors.h"
#include "model/utf8_path.h"

namespace kalvaro {
namespace {

constexpr int kDpi = 96;

bool EndsWith(const std::string& path, const char* ending) {
  std::string lower = path;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.ends_with(ending);
}

// The picture is made in memory and written whole, so that a failure leaves an older file of
// that name as it was and the message gives the system's reason.
void WriteBytes(const std::string& path, std::string_view bytes) {
  WriteFileAtomically(PathFromUtf8(path), bytes);
}

std::string_view View(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

void WritePng(const std::string& path, QSize size, const std::function<void(QPainter&)>& paint) {
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) throw FileError(path, "a picture of this size cannot be made");
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    paint(painter);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw FileError(path, "cannot be encoded as PNG");
  WriteBytes(path, View(bytes));
}

void WriteSvg(const std::string& path, QSize size, const std::function<void(QPainter&)>& paint) {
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
    if (!painter.begin(&svg)) throw FileError(path, "cannot be drawn as SVG");
    paint(painter);
    if (!painter.end()) throw FileError(path, "cannot be drawn as SVG");
  }
  WriteBytes(path, JoinSvgGroups(View(bytes)));
}

void WritePdf(const std::string& path, QSize size, const std::function<void(QPainter&)>& paint) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(kDpi);
    QSizeF points(size.width() * 72.0 / kDpi, size.height() * 72.0 / kDpi);
    pdf.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&pdf)) throw FileError(path, "cannot be drawn as PDF");
    paint(painter);
    if (!painter.end()) throw FileError(path, "cannot be drawn as PDF");
  }
  WriteBytes(path, View(bytes));
}

void WriteFormat(const std::string& path, PictureFormat format, QSize size,
                 const std::function<void(QPainter&)>& paint) {
  switch (format) {
    case PictureFormat::Png:
      return WritePng(path, size, paint);
    case PictureFormat::Svg:
      return WriteSvg(path, size, paint);
    case PictureFormat::Pdf:
      return WritePdf(path, size, paint);
  }
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(const std::string& path) {
  if (EndsWith(path, ".png")) return PictureFormat::Png;
  if (EndsWith(path, ".svg")) return PictureFormat::Svg;
  if (EndsWith(path, ".pdf")) return PictureFormat::Pdf;
  return std::nullopt;
}

void WritePicture(const std::string& path, PictureFormat format, QSize size,
                  const std::function<void(QPainter&)>& paint) {
  WriteFormat(path, format, size, paint);
}

}  // namespace kalvaro
