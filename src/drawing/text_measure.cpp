#include "drawing/text_measure.h"

#include "model/symbols/units.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <string>
#include <unordered_map>

namespace kalvaro {

int FontPixelSize(int points, int logicalDpiY) {
  return static_cast<int>(MulDiv(points, logicalDpiY, 72));
}

namespace {

constexpr std::size_t kMeasuredLimit = 16384;

TextSize Measure(const std::string& fontName, int pixels, const std::string& text) {
  QFont font(QString::fromStdString(fontName));
  font.setPixelSize(pixels);
  QFontMetrics metrics(font);
  return TextSize{metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

}  // namespace

// A page measures the same few texts (pin names, labels) for every component; finding the
// font and shaping the text costs far more than looking the size up. Sizes are kept per
// thread, so pages laid out side by side share nothing.
TextMeasure MakeTextMeasure(int logicalDpiY) {
  return [logicalDpiY](const std::string& fontName, int points, const std::string& text) {
    // A size of 0 or less would make Qt warn and keep its default; nothing is drawn then.
    const int pixels = FontPixelSize(points, logicalDpiY);
    if (pixels <= 0) return TextSize{0, 0};
    thread_local std::unordered_map<std::string, TextSize> measured;
    std::string key = fontName;
    key += '\0';
    key += std::to_string(pixels);
    key += '\0';
    key += text;
    if (auto found = measured.find(key); found != measured.end()) return found->second;
    if (measured.size() >= kMeasuredLimit) measured.clear();
    const TextSize size = Measure(fontName, pixels, text);
    measured.emplace(std::move(key), size);
    return size;
  };
}

}  // namespace kalvaro
