#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/geometry.h"

namespace kalvaro {

// Element kinds as the parser stores them; the type codes of the text differ (see the
// description parser). ekNone marks a type code outside the format: it draws nothing.
enum ElementKind : std::uint8_t {
  ekText = 0,
  ekRectangle = 1,
  ekEllipse = 2,
  ekArc = 4,
  ekPin = 5,
  ekPolygon = 6,
  ekPolyline = 7,
  ekPinLabel = 8,
  ekNone = 255,
};

// One drawing element of a parsed description, in pixels at the zoom of the parse.
struct SymbolElement {
  std::uint8_t Kind = ekText;
  PixelPoint Corner1;
  PixelPoint Corner2;
  std::vector<PixelPoint> Points;
  std::int32_t LastPoint = 0;
  std::int32_t Value1 = 0;
  std::int32_t Value2 = 0;
  std::int32_t Value3 = 0;
  std::int32_t Value4 = 0;
  bool Flag1 = false;
  bool Flag2 = false;
  bool Flag3 = false;
  bool Flag4 = false;
  bool Flag5 = false;
  std::vector<std::string> Texts;
};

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
