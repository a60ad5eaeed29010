#include "drawing/image_shift.h"

#include <QImage>
#include <cstdlib>
#include <cstring>

namespace kalvaro {

void ShiftImage(QImage& image, QPoint offset) {
  const int w = image.width(), h = image.height();
  const int dx = offset.x(), dy = offset.y();
  if (std::abs(dx) >= w || std::abs(dy) >= h || image.depth() != 32 || (dx == 0 && dy == 0)) return;
  constexpr int kBytes = 4;
  const auto rowBytes = static_cast<std::size_t>(w - std::abs(dx)) * kBytes;
  const int from = dx < 0 ? -dx : 0, to = dx > 0 ? dx : 0;
  // Rows move towards where they go, so a row is read before it is overwritten.
  auto moveRow = [&](int y) {
    const uchar* source = image.constScanLine(y - dy) + from * kBytes;
    std::memmove(image.scanLine(y) + to * kBytes, source, rowBytes);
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
