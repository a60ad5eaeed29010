/*
 * Unpacks a colour word into a QColor: 0x00FF8000 gives red 0, green 128, blue 255.
 */
#include "drawing/colors.h"

namespace kalvaro {

QColor ColorFromWord(std::int32_t word) {
  const auto bits = static_cast<std::uint32_t>(word);
  return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                static_cast<int>((bits >> 16) & 0xFFu));
}

}  // namespace kalvaro
