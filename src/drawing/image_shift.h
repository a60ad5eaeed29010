#pragma once

#include <QPoint>

class QImage;

namespace kalvaro {

// Moves the image's pixels by offset (device pixels; positive is right and down) within the
// image. What the move uncovers keeps its old pixels, for the caller to paint over; what
// leaves the image is lost. Works on images of 32 bits per pixel.
void ShiftImage(QImage& image, QPoint offset);

}  // namespace kalvaro
