#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/nets/page_nets.h"
#include "model/symbols/page_records.h"

namespace kalvaro::testing {

struct PinFixture {
  UnitPoint End;  // relative to the component, already oriented, as a layout stores it
  std::string Name;
  std::int32_t Type = 0;
};

// A component whose symbol is nothing but its pins: pin i is element i, named in its texts.
inline PlacedComponent ComponentWithPins(UnitPoint at, const std::vector<PinFixture>& pins,
                                         std::int32_t kind = 102,
                                         std::vector<ValueText> vars = {}) {
  PlacedComponent c;
  c.Position = at;
  c.KindCode = kind;
  c.Vars = std::move(vars);
  std::vector<SymbolElement> elements;
  for (const PinFixture& fixture : pins) {
    SymbolElement element;
    element.Kind = ElementKind::Pin;
    element.Texts = {fixture.Name, "1"};
    ComponentPin pin;
    pin.End = fixture.End;
    pin.Element = static_cast<std::int32_t>(elements.size());
    pin.Type = fixture.Type;
    elements.push_back(std::move(element));
    c.Pins.push_back(pin);
  }
  c.Elements = ComponentElements(std::move(elements));
  return c;
}

inline Wire PlainWire(std::vector<PixelPoint> points) {
  return Wire{std::move(points), false};
}

inline Wire BusWire(std::vector<PixelPoint> points) {
  return Wire{std::move(points), true};
}

// A net as one line: "NAME: w0.1 c2.0", a bus net's name marked "NAME*"; segments as
// wire.segment, pins as component.pin.
inline std::string NetLine(const Net& net) {
  std::string line = net.Name + (net.IsBus ? "*" : "") + ":";
  for (const NetSegment& s : net.Segments)
    line += " w" + std::to_string(s.Wire) + "." + std::to_string(s.Segment);
  for (const NetPin& p : net.Pins)
    line += " c" + std::to_string(p.Component) + "." + std::to_string(p.Pin);
  return line;
}

inline std::vector<std::string> NetLines(const PageNets& nets) {
  std::vector<std::string> lines;
  for (const Net& net : nets.Nets)
    lines.push_back(NetLine(net));
  return lines;
}

inline std::vector<std::string> UnconnectedLines(const PageNets& nets) {
  std::vector<std::string> lines;
  for (const NetPin& p : nets.UnconnectedPins)
    lines.push_back("c" + std::to_string(p.Component) + "." + std::to_string(p.Pin));
  return lines;
}

// Dangling ends as wire.point.
inline std::vector<std::string> DanglingLines(const PageNets& nets) {
  std::vector<std::string> lines;
  for (const DanglingEnd& end : nets.DanglingEnds)
    lines.push_back("w" + std::to_string(end.Wire) + "." + std::to_string(end.Point));
  return lines;
}

}  // namespace kalvaro::testing
