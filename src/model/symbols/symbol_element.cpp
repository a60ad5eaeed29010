/*
 * Answers two lookups for the element views without failing: a missing text slot gives one shared
 * empty string, and pin types such as 3 or 7 give no arrow.
 */
#include "model/symbols/symbol_element.h"

namespace kalvaro {

const std::string& SymbolElement::TextAt(std::size_t k) const {
  static const std::string kNone;
  return k < Texts.size() ? Texts[k] : kNone;
}

PortArrow PortArrowOf(std::int32_t pinType) {
  switch (pinType) {
    case 0:
    case 4:
      return PortArrow::Inward;
    case 1:
    case 5:
      return PortArrow::Outward;
    case 2:
    case 6:
      return PortArrow::BothWays;
    default:
      return PortArrow::None;
  }
}

}  // namespace kalvaro
