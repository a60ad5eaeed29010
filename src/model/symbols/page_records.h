#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/symbols/component_elements.h"
#include "model/symbols/geometry.h"
#include "model/symbols/symbol_element.h"

namespace kalvaro {

// One pin of a component, taken from a pin element of its symbol when the page is laid out.
struct ComponentPin {
  UnitPoint End;  // the outer end on the grid, where wires meet the pin
  bool State = false;
  std::int32_t Element = 0;  // index of the pin element in the component's Elements
  std::int32_t Type = 0;     // the pin element's type
};

// One value text of a component, where it stands relative to the component, and whether the
// sheet shows it.
struct ValueText {
  std::string Text;
  bool Shown = false;
  UnitPoint Offset;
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
  PixelRect Bounds;            // at the zoom of the layout
  ComponentElements Elements;  // oriented; shared with components of the same symbol
  bool TextsHidden = false;
  kalvaro::Orientation Orientation;
  std::vector<ComponentPin> Pins;  // in element order
  std::int32_t KindCode = 0;
  std::vector<ValueText> Vars;
};

// One wire of a sheet: pixels of the zoom its page text was saved at until the page is laid
// out, of the layout's zoom after.
struct Wire {
  std::vector<PixelPoint> LinePoints;
  bool IsBus = false;
};

}  // namespace kalvaro
