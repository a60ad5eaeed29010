#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/formats/page_text.h"
#include "model/symbols/geometry.h"
#include "model/symbols/page_records.h"

namespace kalvaro {

// What the page holds. Components and wires are laid out at Zoom: bounds, element
// coordinates and wire points are sheet pixels of that zoom.
struct PageData {
  std::vector<PlacedComponent> Components;
  std::vector<Wire> Wires;
  // Line k is the page description of every component whose SymbolIndex is k.
  std::vector<std::string> SymbolLines;
  // Per component, the sheet pixels its drawing may touch: the bounds widened by the texts,
  // labels and pin figures that the bounds leave out. The painter skips components whose
  // box misses the view; a component without an entry is always painted.
  std::vector<PixelRect> PaintBounds;
};

struct Page {
  PageState State;
  PageData Data;
  std::int32_t Zoom = 5;  // zoom of the last layout
};

}  // namespace kalvaro
