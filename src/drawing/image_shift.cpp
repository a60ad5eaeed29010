#include "drawing/image_shift.h"

#include <QImage>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace kalvaro {

void ShiftImage(QImage& image, QPoint offset) {
  const int w = image.width(), h = image.height();
  const int dx = offset.x(), dy = offset.y();
  if (std::abs(dx) >= w || std::abs(dy) >= h || image.depth() != 32 || (dx == 0 && dy == 0)) return;
  constexpr std::ptrdiff_t kBytes = 4;
  const auto rowBytes = static_cast<std::size_t>(w - std::abs(dx)) * kBytes;
  const std::ptrdiff_t from = (dx < 0 ? -dx : 0) * kBytes, to = (dx > 0 ? dx : 0) * kBytes;
  // Rows move towards where they go, so a row is read before it is overwritten.
  auto moveRow = [&](int y) {
    std::memmove(image.scanLine(y) + to, image.constScanLine(y - dy) + from, rowBytes);
  };
  if (dy > 0) {
    for (int y = h - 1; y >= dy; --y)
      moveRow(y);
  } else {
    for (int y = 0; y < h + dy; ++y)
      moveRow(y);
  }
}

}  // namespace kalvaro
