#include "drawing/text_output.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QString>
#include <algorithm>

#include "model/codepage.h"

namespace kalvaro {
namespace {

// Far beyond any readable text; keeps font engines away from absurd sizes a file may ask for.
constexpr std::int64_t kMaxPixelSize = 32767;

int DeviceDpiY(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  return device == nullptr ? 96 : device->logicalDpiY();
}

QFont::Weight QtWeight(std::int32_t weight) {
  // Qt's weights use the same scale as Windows' (100 thin ... 400 normal ... 900 black).
  if (weight <= 0) return QFont::Normal;
  return static_cast<QFont::Weight>(std::min(weight, 1000));
}

void WriteText(QPainter& painter, int x, int y, int angle, const QFont& font,
               const std::string& text, const QColor& color) {
  painter.save();
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setFont(font);
  painter.setPen(QPen(color));
  painter.translate(x, y);
  // Qt turns clockwise on a y-down device; the angle is counter-clockwise.
  painter.rotate(-static_cast<double>(angle % 360));
  painter.drawText(QPoint(0, QFontMetrics(font).ascent()),
                   QString::fromStdString(Cp1252ToUtf8(text)));
  painter.restore();
}

}  // namespace

int TextPixelSize(std::int64_t points, int logicalDpiY) {
  // Sizes come from files: clamp before multiplying so that no product overflows.
  points = std::clamp<std::int64_t>(points, -kMaxPixelSize * 72, kMaxPixelSize * 72);
  const std::int64_t product = points * logicalDpiY;
  const std::int64_t pixels = product >= 0 ? (product + 36) / 72 : -((-product + 36) / 72);
  if (pixels <= 0 || pixels > kMaxPixelSize) return 0;
  return static_cast<int>(pixels);
}

QFont TextFont(const std::string& fontName, int pixelSize, const TFontStyle& style) {
  QFont font(QString::fromStdString(Cp1252ToUtf8(fontName)));
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  font.setWeight(QtWeight(style.Weight));
  font.setItalic(style.Italic);
  font.setUnderline(style.Underline);
  font.setStrikeOut(style.StrikeOut);
  return font;
}

TTextSize MeasureText(const QPainter& painter, const std::string& fontName, std::int64_t points,
                      const std::string& text) {
  const int pixels = TextPixelSize(points, DeviceDpiY(painter));
  if (pixels == 0) return {};
  const QFontMetrics metrics(TextFont(fontName, pixels));
  return {metrics.horizontalAdvance(QString::fromStdString(Cp1252ToUtf8(text))), metrics.height()};
}

void TextOutRotated(QPainter& painter, int x, int y, int angle, const std::string& fontName,
                    const std::string& text, std::int64_t points, const QColor& color) {
  TextOutRotatedStyled(painter, x, y, points, fontName, text, false, false, false, 400, angle,
                       color);
}

void TextOutRotatedStyled(QPainter& painter, int x, int y, std::int64_t points,
                          const std::string& fontName, const std::string& text, bool strikeOut,
                          bool underline, bool italic, std::int32_t weight, int angle,
                          const QColor& color) {
  if (text.empty() || !painter.isActive()) return;
  const int pixels = TextPixelSize(points, DeviceDpiY(painter));
  if (pixels == 0) return;
  const TFontStyle style{weight, italic, underline, strikeOut};
  WriteText(painter, x, y, angle, TextFont(fontName, pixels, style), text, color);
}

}  // namespace kalvaro
