#include "viewer/sheet/zoom_gesture.h"

#include "model/symbols/units.h"

namespace kalvaro {
namespace {

constexpr int kNotch = 120;

}  // namespace

int ZoomGesture::WheelSteps(int angle) {
  // A turn the other way starts afresh instead of first undoing what was left over.
  if ((angle > 0 && angle_ < 0) || (angle < 0 && angle_ > 0)) angle_ = 0;
  angle_ += angle;
  const int steps = angle_ / kNotch;
  angle_ -= steps * kNotch;
  return steps;
}

int ZoomGesture::PinchSteps(qreal change, std::int32_t zoom) {
  if (zoom <= 0) return 0;
  scale_ *= 1 + change;
  const qreal larger = static_cast<qreal>(zoom + kZoomBase) / zoom;
  if (scale_ >= larger) {
    scale_ /= larger;
    return 1;
  }
  if (zoom <= kZoomBase) {
    // Closing the fingers further at the smallest zoom must not delay the next spread.
    if (scale_ < 1) scale_ = 1;
  } else {
    const qreal smaller = static_cast<qreal>(zoom - kZoomBase) / zoom;
    if (scale_ <= smaller) {
      scale_ /= smaller;
      return -1;
    }
  }
  return 0;
}

void ZoomGesture::Reset() {
  angle_ = 0;
  scale_ = 1;
}

}  // namespace kalvaro
