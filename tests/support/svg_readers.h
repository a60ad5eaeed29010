#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSize>
#include <QStringList>
#include <cstdlib>
#include <string>

namespace kalvaro::testing {

// rsvg-convert, GNOME's SVG reader (librsvg), stands for the other programs that show
// Kalvaro's SVG pictures: file managers, image viewers, converters.
inline bool HasRsvgConvert() {
  return std::system("rsvg-convert --version > /dev/null 2>&1") == 0;
}

inline const char* kNoRsvgConvert =
    "rsvg-convert (librsvg2-bin) is not installed: scripts/install-deps installs it";

// The picture rsvg-convert draws of svg at size, over white; a null image when it fails.
inline QImage RsvgPicture(const std::string& svg, QSize size) {
  QProcess rsvg;
  rsvg.start("rsvg-convert", {"--width", QString::number(size.width()), "--height",
                              QString::number(size.height()), "--background-color", "white"});
  if (!rsvg.waitForStarted()) return {};
  rsvg.write(svg.data(), static_cast<qint64>(svg.size()));
  rsvg.closeWriteChannel();
  if (!rsvg.waitForFinished(60'000) || rsvg.exitCode() != 0) return {};
  return QImage::fromData(rsvg.readAllStandardOutput(), "PNG")
      .convertToFormat(QImage::Format_RGB32);
}

// The pixels where some colour channel of the two pictures differs by more than a tenth
// (26 of 255): more than antialiasing at an edge that both draw in the same place.
inline int DifferingPixels(const QImage& a, const QImage& b) {
  const QImage first = a.convertToFormat(QImage::Format_RGB32);
  const QImage second = b.convertToFormat(QImage::Format_RGB32);
  int differing = 0;
  for (int y = 0; y < first.height(); ++y) {
    const auto* p = reinterpret_cast<const QRgb*>(first.constScanLine(y));
    const auto* q = reinterpret_cast<const QRgb*>(second.constScanLine(y));
    for (int x = 0; x < first.width(); ++x) {
      if (std::abs(qRed(p[x]) - qRed(q[x])) > 26 || std::abs(qGreen(p[x]) - qGreen(q[x])) > 26 ||
          std::abs(qBlue(p[x]) - qBlue(q[x])) > 26)
        ++differing;
    }
  }
  return differing;
}

}  // namespace kalvaro::testing
