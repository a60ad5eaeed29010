#pragma once

#include <QtGlobal>
#include <cstdint>

namespace kalvaro {

// Turns Ctrl+wheel turns and touchpad pinches into zoom steps. Small turns and pinches add up
// until they make a step, so a touchpad's fine deltas zoom as a wheel's notches do.
class ZoomGesture {
 public:
  // Steps in (positive) or out (negative) for a turn of angle units, 120 a notch.
  int WheelSteps(int angle);
  // +1, -1 or 0 for a pinch's change of scale (0.1 spreads the fingers by a tenth) at a zoom:
  // a step is taken once the fingers have spread or closed as far as the step magnifies.
  int PinchSteps(qreal change, std::int32_t zoom);
  // A new gesture begins: what the last one left over does not count.
  void Reset();

 private:
  int angle_ = 0;
  qreal scale_ = 1;
};

}  // namespace kalvaro
