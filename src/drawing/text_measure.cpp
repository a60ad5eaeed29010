#include "drawing/text_measure.h"

#include "model/units.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace kalvaro {

int FontPixelSize(int points, int logicalDpiY) {
  return static_cast<int>(MulDiv(points, logicalDpiY, 72));
}

TextMeasure MakeTextMeasure(int logicalDpiY) {
  return [logicalDpiY](const std::string& fontName, int points, const std::string& text) {
    QFont font(QString::fromStdString(fontName));
    // A size of 0 or less would make Qt warn and keep its default; nothing is drawn then.
    int pixels = FontPixelSize(points, logicalDpiY);
    if (pixels <= 0) return TextSize{0, 0};
    font.setPixelSize(pixels);
    QFontMetrics metrics(font);
    QString shown = QString::fromStdString(text);
    return TextSize{metrics.horizontalAdvance(shown), metrics.height()};
  };
}

}  // namespace kalvaro
