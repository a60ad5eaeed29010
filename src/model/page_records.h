#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "model/symbol_element.h"

namespace kalvaro {

// The pins of one component, in element order; filled when the page is laid out.
struct ComponentPins {
  std::int32_t LastPin = -1;
  std::vector<UnitPoint> PinPoints;  // outer ends
  std::vector<bool> PinStates;
  std::vector<std::int32_t> PinElements;
  std::vector<std::int32_t> PinTypes;
};

// Value texts of one component: each list has VarCount + 1 entries, the last one spare.
struct ValueTexts {
  std::int32_t VarCount = 0;
  std::vector<std::string> VarTexts;
  std::vector<bool> VarShown;
  std::vector<UnitPoint> VarPoints;  // relative to the component
};

struct Orientation {
  bool MirrorX = false;
  bool MirrorY = false;
  bool SwapAxes = false;
  friend bool operator==(const Orientation&, const Orientation&) = default;
};

// One component placed on a sheet.
struct PlacedComponent {
  std::string Name;
  std::int32_t SymbolIndex = 0;
  UnitPoint Position;
  UnitPoint Extent;
  PixelRect Bounds;  // at the zoom of the layout
  std::int32_t ElementCount = 0;
  std::vector<SymbolElement> Elements;  // the component's own copy, oriented
  bool TextsHidden = false;
  Orientation Orientation;
  ComponentPins Pins;
  std::int32_t KindCode = 0;
  ValueTexts Vars;
};

// One wire of a sheet; LinePoints has LastLinePoint + 1 entries.
struct Wire {
  std::int32_t LastLinePoint = -1;
  std::vector<PixelPoint> LinePoints;
  bool IsBus = false;
};

}  // namespace kalvaro
