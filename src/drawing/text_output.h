#pragma once

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/symbols/symbol_orientation.h"

class QPainter;

namespace kalvaro {

// Windows font weights: 400 regular, 700 bold; 0 leaves the choice to the font (regular).
struct FontStyle {
  std::int32_t Weight = 400;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
};

// The pixel height a text of some points asks for on a device: MulDiv(points, dpi, 72),
// halves rounded away from zero. 0 when no text can be drawn (0 or fewer pixels, or more than
// any device can show).
int TextPixelSize(std::int64_t points, int logicalDpiY);

// The font a text is written in: the face (Windows-1252 bytes) at that pixel height, without
// internal leading, with the style.
QFont TextFont(const std::string& fontName, int pixelSize, const FontStyle& style = {});

// Width and cell height of a text in regular weight at a point size on the painter's device,
// as the renderers measure a text before placing it. Both 0 when the text cannot be drawn.
TextSize MeasureText(const QPainter& painter, const std::string& fontName, std::int64_t points,
                     const std::string& text);

// Writes a text (Windows-1252 bytes) in a colour with the top-left corner of its cell at
// (x, y), turned counter-clockwise by angle degrees about that corner: at 90 it runs upwards
// from (x, y) with the cell to the right of x. The background behind the text is never
// filled. The size is in points on the painter's device (its logical DPI), so a screen and a
// printer show it at the same physical size. The painter's pen and brush stay as they were;
// it keeps the text's font and a transparent background.
void TextOutRotated(QPainter& painter, int x, int y, int angle, const std::string& fontName,
                    const std::string& text, std::int64_t points, const QColor& color);

// A text of the styled form: the top-left corner of its cell, the angle it turns by about
// that corner, its face and text (Windows-1252 bytes), its size in points, style and colour.
struct StyledText {
  QPoint Corner;
  int Angle = 0;
  std::string_view FontName;
  std::string_view Text;
  std::int64_t Points = 0;
  FontStyle Style;
  QColor Color;
};

// The same with weight, italic, underline and strike-out (pin labels).
void TextOutRotatedStyled(QPainter& painter, const StyledText& text);

// Texts drawn while one lives leave their pen set, so that a run of texts of one colour sets
// it once; the pen from before comes back when it ends. On vector devices every pen change
// opens a new group.
class TextPenRun final {
 public:
  explicit TextPenRun(QPainter& painter);
  ~TextPenRun();
  TextPenRun(const TextPenRun&) = delete;
  TextPenRun& operator=(const TextPenRun&) = delete;

 private:
  QPainter& painter_;
  QPen pen_;
};

}  // namespace kalvaro
