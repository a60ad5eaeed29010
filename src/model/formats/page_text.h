#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/symbols/page_records.h"

namespace kalvaro {

// How the page on show is seen: taken from the page header when a page is read, the scroll
// offsets changed afterwards by the view. Colours are 0x00BBGGRR words.
struct PageState {
  std::int32_t TextColor = 0;
  std::int32_t ScrollX = 0;        // sheet pixels hidden left of the view
  std::int32_t ScrollY = 0;        // sheet pixels hidden above the view
  std::int32_t SheetWidth = 800;   // description units
  std::int32_t SheetHeight = 800;  // description units
  bool ShowTexts = false;          // component texts in TextColor
  bool ShowValue = false;          // a part's last text in red
};

// A page text as its lines give it, before any layout: the state its header sets, the
// components and wires, and the symbol lines the components name. The wire points are
// pixels of the zoom the text was saved at, WireScale.
struct PageText {
  PageState State;
  std::int32_t WireScale = 0;
  std::vector<PlacedComponent> Components;
  std::vector<Wire> Wires;
  // Line k is the page description of every component whose SymbolIndex is k.
  std::vector<std::string> SymbolLines;
};

// Reads the lines of a schematic text: the header (the wire scale, the last component and
// wire indexes, colours, sheet size, scroll offsets, text mode), one line per component, one
// per wire, then the symbol lines. The header's counts are checked against the lines before
// anything is allocated, and every component must name a symbol line. Any fault throws
// FormatError naming the line (counted from 1) and the field.
PageText ReadPageText(const std::vector<std::string>& lines);

}  // namespace kalvaro
