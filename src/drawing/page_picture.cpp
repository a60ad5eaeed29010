#include "drawing/page_picture.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "model/errors.h"

namespace kalvaro {
namespace {

constexpr int kDpi = 96;

bool EndsWith(const std::string& path, const char* ending) {
  std::string lower = path;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.ends_with(ending);
}

void WritePng(const std::string& path, QSize size, const std::function<void(QPainter&)>& paint) {
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) throw FileError(path, "a picture of this size cannot be made");
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    paint(painter);
  }
  if (!image.save(QString::fromStdString(path), "PNG")) throw FileError(path, "cannot be written");
}

void WriteSvg(const std::string& path, QSize size, const std::function<void(QPainter&)>& paint) {
  QSvgGenerator svg;
  svg.setFileName(QString::fromStdString(path));
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setResolution(kDpi);
  QPainter painter;
  if (!painter.begin(&svg)) throw FileError(path, "cannot be written");
  paint(painter);
  if (!painter.end()) throw FileError(path, "cannot be written");
}

void WritePdf(const std::string& path, QSize size, const std::function<void(QPainter&)>& paint) {
  QPdfWriter pdf(QString::fromStdString(path));
  pdf.setResolution(kDpi);
  QSizeF points(size.width() * 72.0 / kDpi, size.height() * 72.0 / kDpi);
  pdf.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait,
                                QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  if (!painter.begin(&pdf)) throw FileError(path, "cannot be written");
  paint(painter);
  if (!painter.end()) throw FileError(path, "cannot be written");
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
  try {
    WriteFormat(path, format, size, paint);
  } catch (...) {
    // The vector writers have begun the file by then: a picture cut short is no picture.
    // A PNG is written only once painted, so an older file of that name stays.
    std::error_code ignored;
    if (format != PictureFormat::Png) std::filesystem::remove(std::filesystem::path(path), ignored);
    throw;
  }
}

}  // namespace kalvaro
