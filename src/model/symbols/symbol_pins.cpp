/*
 * Turns the outer end of each pin element into a ComponentPin that also carries the pin's type and
 * its index in the element list.
 */
#include "model/symbols/symbol_pins.h"

#include <cstddef>

#include "model/symbols/units.h"

namespace kalvaro {

std::vector<ComponentPin> SymbolPins(const std::vector<SymbolElement>& elements,
                                     std::int32_t zoom) {
  std::vector<ComponentPin> pins;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const SymbolElement& e = elements[i];
    if (e.Kind != ElementKind::Pin || e.Points.empty()) continue;
    ComponentPin pin;
    // At zoom 10 a pixel X of 42 gives Ceil(42 / 10) * 5 = 25; zoom is the divisor and must not be
    // 0.
    pin.End = UnitPoint{static_cast<std::int32_t>(ToGridUnits(e.Points[0].X, zoom)),
                        static_cast<std::int32_t>(ToGridUnits(e.Points[0].Y, zoom))};
    pin.Element = static_cast<std::int32_t>(i);
    pin.Type = PinView(e).Type();
    pins.push_back(pin);
  }
  return pins;
}

}  // namespace kalvaro
