#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/symbols/geometry.h"

namespace kalvaro {

// The kinds of drawing element, valued as kalvaro-cli prints them; the type codes of a page
// text differ (see the description parser). None marks a type code outside the format: such
// an element draws nothing.
enum class ElementKind : std::uint8_t {
  Text = 0,
  Rectangle = 1,
  Ellipse = 2,
  Arc = 4,
  Pin = 5,
  Polygon = 6,
  Polyline = 7,
  PinLabel = 8,
  None = 255,
};

// The numbered slots of an element as the format fills them. What a slot means depends on
// the element's kind, so code reads and writes them through the views below, which name
// them. The numbers are used where they are the output (kalvaro-cli's JSON) and for the few
// slots a kind carries without any use (a text's Value4 and flags).
struct ElementSlots {
  std::int32_t Value1 = 0;
  std::int32_t Value2 = 0;
  std::int32_t Value3 = 0;
  std::int32_t Value4 = 0;
  bool Flag1 = false;
  bool Flag2 = false;
  bool Flag3 = false;
  bool Flag4 = false;
  bool Flag5 = false;
};

// One drawing element of a parsed description, in pixels at the zoom of the parse. Points
// holds the points in use: a pin's and a pin label's two, an arc's three (Points[0] unused,
// then its start and end), a polyline's or polygon's own. The kinds drawn from their corners
// hold one point, at the origin until orientation moves it; nothing draws it.
struct SymbolElement {
  ElementKind Kind = ElementKind::Text;
  PixelPoint Corner1;
  PixelPoint Corner2;
  std::vector<PixelPoint> Points;
  ElementSlots Slots;
  std::vector<std::string> Texts;

  // The two colours that most kinds carry, by place, for code that recolours elements of any
  // kind: the first is a shape's fill, a text's picture colour and a pin label's colour; the
  // second a shape's line and a text's sheet colour. A pin keeps its bus range there.
  std::int32_t& FirstColor() { return Slots.Value1; }
  std::int32_t& SecondColor() { return Slots.Value2; }
  std::int32_t FirstColor() const { return Slots.Value1; }
  std::int32_t SecondColor() const { return Slots.Value2; }

  // Text k, or an empty text when the element has fewer.
  const std::string& TextAt(std::size_t k) const;
};

// The views give the slots of one kind their names. Each refers to an element it does not
// own; on a const element its accessors are read-only, on a mutable one they can be assigned.

// Rectangles, ellipses, polygons, polylines and arcs (an arc draws only its line colour).
template <class Element>
class ShapeView {
 public:
  explicit ShapeView(Element& element) : e_(element) {}
  auto& FillColor() const { return e_.Slots.Value1; }
  auto& LineColor() const { return e_.Slots.Value2; }
  auto& FillStyle() const { return e_.Slots.Value3; }  // index 0 ... 7: solid, clear, hatches
  auto& LineStyle() const { return e_.Slots.Value4; }  // index 0 ... 6: solid, dashes, clear

 private:
  Element& e_;
};

// One line of text with its top-left corner at Corner1.
template <class Element>
class TextView {
 public:
  explicit TextView(Element& element) : e_(element) {}
  auto& PictureColor() const { return e_.Slots.Value1; }  // in the preview and part pictures
  auto& SheetColor() const { return e_.Slots.Value2; }
  auto& PointSize() const { return e_.Slots.Value3; }  // grown with the zoom of the parse
  const std::string& FontName() const { return e_.TextAt(0); }
  const std::string& Text() const { return e_.TextAt(1); }

 private:
  Element& e_;
};

// Where a pin's port arrow points, by pin type.
enum class PortArrow { Inward, Outward, BothWays, None };

// Pin types 0 input, 1 output, 2 bidirectional; 4, 5, 6 the same as a bus; others none.
PortArrow PortArrowOf(std::int32_t pinType);

// A pin: a line from its outer end, where wires attach, to its inner end at the body, with
// the figures its flags ask for at the inner end.
template <class Element>
class PinView {
 public:
  explicit PinView(Element& element) : e_(element) {}
  auto& Type() const { return e_.Slots.Value3; }      // see PortArrowOf
  auto& PortFlag() const { return e_.Slots.Value4; }  // 1: a port, see IsPort
  auto& FirstBusIndex() const { return e_.Slots.Value1; }
  auto& LastBusIndex() const { return e_.Slots.Value2; }
  auto& InversionCircle() const { return e_.Slots.Flag1; }
  auto& ClockWedge() const { return e_.Slots.Flag2; }
  auto& ShowsName() const { return e_.Slots.Flag3; }
  auto& ShowsNumber() const { return e_.Slots.Flag4; }
  auto& NameBar() const { return e_.Slots.Flag5; }  // a bar over the shown name: active low
  const std::string& Name() const { return e_.TextAt(0); }
  const std::string& Number() const { return e_.TextAt(1); }

  // A port draws the arrow of its type and keeps a one pixel line.
  bool IsPort() const { return PortFlag() == 1; }
  // Bus types carry the range of their indexes.
  bool HasBusRange() const { return Type() >= 4; }
  // On the sheet a bus pin that is no port is drawn thick.
  bool IsThickOnSheet() const { return !IsPort() && Type() >= 3; }
  PortArrow Arrow() const { return PortArrowOf(Type()); }

 private:
  Element& e_;
};

// A pin label: a text beside the first point of a two-point guide line, on the side away
// from the second point.
template <class Element>
class PinLabelView {
 public:
  explicit PinLabelView(Element& element) : e_(element) {}
  auto& Color() const { return e_.Slots.Value1; }
  auto& PointSize() const { return e_.Slots.Value3; }  // grown with the zoom when drawn
  auto& Weight() const { return e_.Slots.Value4; }     // 400 regular, 700 bold
  auto& Italic() const { return e_.Slots.Flag1; }
  auto& Underline() const { return e_.Slots.Flag2; }
  auto& StrikeOut() const { return e_.Slots.Flag3; }
  const std::string& Text() const { return e_.TextAt(0); }
  const std::string& FontName() const { return e_.TextAt(1); }

 private:
  Element& e_;
};

}  // namespace kalvaro
