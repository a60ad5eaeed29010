#include "drawing/text_output.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QStaticText>
#include <QString>
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "model/units.h"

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

std::string FontKey(std::string_view fontName, int pixelSize, const FontStyle& style) {
  std::string key(fontName);
  key += '\0';
  key += std::to_string(pixelSize) + ',' + std::to_string(style.Weight) + ',' +
         char('0' + style.Italic) + char('0' + style.Underline) + char('0' + style.StrikeOut);
  return key;
}

struct CachedFont {
  QFont Font;
  QFontMetrics Metrics;
};

// Looks a key up in a cache that one paint thread owns, making the value on a miss. The cache
// is emptied when full, so a hostile page cannot grow it without end.
template <class Value, class Make>
const Value& Remembered(std::unordered_map<std::string, Value>& cache, std::string key,
                        std::size_t limit, Make make) {
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  if (cache.size() >= limit) cache.clear();
  return cache.emplace(std::move(key), make()).first->second;
}

std::string TextKey(const std::string& fontKey, std::string_view text) {
  std::string key = fontKey;
  key += '\1';
  key += text;
  return key;
}

// A page draws thousands of texts in a handful of faces and sizes: building a font and its
// metrics each time would cost more than drawing. Painting happens on one thread only.
const CachedFont& FindCachedFont(std::string_view fontName, int pixelSize, const FontStyle& style) {
  thread_local std::unordered_map<std::string, std::unique_ptr<CachedFont>> cache;
  return *Remembered(cache, FontKey(fontName, pixelSize, style), 512, [&] {
    QFont font = TextFont(std::string(fontName), pixelSize, style);
    return std::make_unique<CachedFont>(CachedFont{font, QFontMetrics(font)});
  });
}

// Laying a text out costs far more than drawing it, and pages repeat their texts (pin names,
// values, labels): each text is laid out once per font. Bounded, as for the fonts.
const QStaticText& LaidOutText(const std::string& fontKey, const CachedFont& cached,
                               std::string_view text) {
  thread_local std::unordered_map<std::string, QStaticText> cache;
  return Remembered(cache, TextKey(fontKey, text), 16384, [&] {
    QStaticText laidOut(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    laidOut.prepare(QTransform(), cached.Font);
    return laidOut;
  });
}

// Pin labels and names are measured before every drawing; their widths repeat like the texts.
int TextWidth(const std::string& fontKey, const CachedFont& cached, const std::string& text) {
  thread_local std::unordered_map<std::string, int> cache;
  return Remembered(cache, TextKey(fontKey, text), 16384,
                    [&] { return cached.Metrics.horizontalAdvance(QString::fromStdString(text)); });
}

void WriteText(QPainter& painter, const StyledText& text, const std::string& fontKey,
               const CachedFont& cached) {
  // Only the pen matters to what is drawn next; the font and the transparent background
  // stay, which spares a font change per text.
  const QPen oldPen = painter.pen();
  painter.setBackgroundMode(Qt::TransparentMode);
  if (painter.font() != cached.Font) painter.setFont(cached.Font);
  painter.setPen(QPen(text.Color));
  const QStaticText& laidOut = LaidOutText(fontKey, cached, text.Text);
  if (text.Angle % 360 == 0) {
    painter.drawStaticText(text.Corner, laidOut);
  } else {
    painter.save();
    painter.translate(text.Corner);
    // Qt turns clockwise on a y-down device; the angle is counter-clockwise.
    painter.rotate(-static_cast<double>(text.Angle % 360));
    // Turned texts are few (rulers, upright labels); laid-out text does not turn cleanly.
    painter.drawText(QPoint(0, cached.Metrics.ascent()), laidOut.text());
    painter.restore();
  }
  painter.setPen(oldPen);
}

}  // namespace

int TextPixelSize(std::int64_t points, int logicalDpiY) {
  // Sizes come from files: clamp before multiplying so that no product overflows.
  points = std::clamp<std::int64_t>(points, -kMaxPixelSize * 72, kMaxPixelSize * 72);
  const std::int64_t pixels = MulDiv(points, logicalDpiY, 72);
  if (pixels <= 0 || pixels > kMaxPixelSize) return 0;
  return static_cast<int>(pixels);
}

QFont TextFont(const std::string& fontName, int pixelSize, const FontStyle& style) {
  QFont font(QString::fromStdString(fontName));
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  font.setWeight(QtWeight(style.Weight));
  font.setItalic(style.Italic);
  font.setUnderline(style.Underline);
  font.setStrikeOut(style.StrikeOut);
  return font;
}

TextSize MeasureText(const QPainter& painter, const std::string& fontName, std::int64_t points,
                     const std::string& text) {
  const int pixels = TextPixelSize(points, DeviceDpiY(painter));
  if (pixels == 0) return {};
  const FontStyle regular;
  const CachedFont& cached = FindCachedFont(fontName, pixels, regular);
  return {TextWidth(FontKey(fontName, pixels, regular), cached, text), cached.Metrics.height()};
}

void TextOutRotated(QPainter& painter, int x, int y, int angle, const std::string& fontName,
                    const std::string& text, std::int64_t points, const QColor& color) {
  TextOutRotatedStyled(painter, {QPoint(x, y), angle, fontName, text, points, FontStyle{}, color});
}

void TextOutRotatedStyled(QPainter& painter, const StyledText& text) {
  if (text.Text.empty() || !painter.isActive()) return;
  const int pixels = TextPixelSize(text.Points, DeviceDpiY(painter));
  if (pixels == 0) return;
  WriteText(painter, text, FontKey(text.FontName, pixels, text.Style),
            FindCachedFont(text.FontName, pixels, text.Style));
}

}  // namespace kalvaro
