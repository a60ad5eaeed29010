/*
 * Turns the nets found on a page into the text that lists and descriptions show. Single pin labels
 * are joined into lists, and the net lines and connection rows are put together from those lists.
 * Nothing is stored between calls. The components passed in must be the ones the nets were found
 * on, because pins refer to them by index.
 */
#include "model/nets/net_text.h"

#include <set>

#include "model/nets/component_pins.h"

namespace kalvaro {
namespace {

std::string PinOnly(const PlacedComponent& component, std::size_t pin) {
  const std::string name = PinName(component, component.Pins[pin]);
  return name.empty() ? "#" + std::to_string(pin + 1) : name;
}

std::string Counted(std::size_t count, const char* one, const char* many) {
  if (count == 0) return std::string("no ") + many;
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string PinText(const NetPin& pin, const std::vector<PlacedComponent>& components) {
  const PinLabel label = LabelOf(pin, components);
  return label.Component + "." + label.Pin;
}

std::string PinList(const std::vector<NetPin>& pins,
                    const std::vector<PlacedComponent>& components) {
  std::string text;
  for (const NetPin& pin : pins)
    text += (text.empty() ? "" : ", ") + PinText(pin, components);
  return text.empty() ? "no pins" : text;
}

std::size_t WireCount(const Net& net) {
  // A bent wire has a segment for each straight piece, so a wire of three points adds two
  // segments; the set counts it once.
  std::set<std::size_t> wires;
  for (const NetSegment& segment : net.Segments)
    wires.insert(segment.Wire);
  return wires.size();
}

std::string DescribeNet(const Net& net) {
  return (net.IsBus ? "Bus " : "Net ") + net.Name + ": " + Counted(net.Pins.size(), "pin", "pins") +
         ", " + Counted(WireCount(net), "wire", "wires");
}

std::string NetsText(const PageNets& nets, const std::vector<PlacedComponent>& components,
                     std::int32_t zoom) {
  std::string text;
  for (const Net& net : nets.Nets) {
    // A net of touching pins alone has no segments and reads "0 wires" here, where DescribeNet
    // says "no wires".
    const std::size_t wires = WireCount(net);
    text += net.Name + (net.IsBus ? " (bus)" : "") + ": " + PinList(net.Pins, components) + "; " +
            std::to_string(wires) + (wires == 1 ? " wire" : " wires") + "\n";
  }
  if (!nets.UnconnectedPins.empty())
    text += "unconnected pins: " + PinList(nets.UnconnectedPins, components) + "\n";
  // Wires are counted from 1 in the text but from 0 in DanglingEnd. The division needs a nonzero
  // zoom: pixel 35 at zoom 5 prints as 7.
  for (const DanglingEnd& end : nets.DanglingEnds)
    text += "dangling wire end: wire " + std::to_string(end.Wire + 1) + " at " +
            std::to_string(end.At.X / zoom) + ", " + std::to_string(end.At.Y / zoom) + "\n";
  return text;
}

std::vector<PinConnection> PinConnections(const PageNets& nets,
                                          const std::vector<PlacedComponent>& components,
                                          std::size_t component) {
  const PlacedComponent& part = components[component];
  // Junctions, bus entries and net labels are pieces of the wiring, not parts with pins.
  if (IsConnectorKind(part.KindCode)) return {};
  std::vector<PinConnection> rows(part.Pins.size());
  // Pins on no net are not reached by the loop over the nets, so these defaults are their final
  // text.
  for (std::size_t p = 0; p < rows.size(); ++p) {
    rows[p].Pin = PinOnly(part, p);
    rows[p].Joins = "not connected";
  }
  for (const Net& net : nets.Nets) {
    for (const NetPin& pin : net.Pins) {
      if (pin.Component != component || pin.Pin >= rows.size()) continue;
      std::vector<NetPin> others;
      // Only the pin itself is left out. Another pin of the same component on this net stays in
      // the list, so two pins of U1 tied together name each other.
      for (const NetPin& other : net.Pins)
        if (!(other == pin)) others.push_back(other);
      rows[pin.Pin].Net = net.Name;
      rows[pin.Pin].Joins = others.empty() ? "no other pin" : PinList(others, components);
    }
  }
  return rows;
}

}  // namespace kalvaro
