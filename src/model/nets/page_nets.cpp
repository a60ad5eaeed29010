#include "model/nets/page_nets.h"

#include <algorithm>
#include <string>

#include "model/nets/component_pins.h"
#include "model/nets/page_graph.h"

namespace kalvaro {
namespace {

NetPin DescribePin(const std::vector<PlacedComponent>& components, const PageGraph::PinItem& item) {
  const PlacedComponent& component = components[item.Component];
  return {item.Component, item.Pin, ComponentReference(component),
          PinName(component, component.Pins[item.Pin])};
}

// Gathers the items under each root. Segments come before pins and both in page order, so
// nets come out in the order PageNets promises; a pin alone is no net but an unconnected pin.
// Junctions, bus entries and net labels join but are not listed; a net keeps the text of the
// first label on it (labels, by net).
void GroupItems(PageGraph& graph, const std::vector<PlacedComponent>& components, PageNets& result,
                std::vector<std::string>& labels) {
  const auto& segments = graph.SegmentItems();
  const auto& pins = graph.PinItems();
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // Roots are item numbers, so plain vectors over the items stand for maps by root.
  std::vector<std::size_t> pinsUnder(segments.size() + pins.size(), 0);
  for (std::size_t p = 0; p < pins.size(); ++p)
    ++pinsUnder[graph.RootOf(graph.PinItemNumber(p))];
  std::vector<std::size_t> netOf(pinsUnder.size(), kNone);
  auto netFor = [&](std::size_t root) -> Net& {
    if (netOf[root] == kNone) {
      netOf[root] = result.Nets.size();
      result.Nets.emplace_back();
    }
    return result.Nets[netOf[root]];
  };
  for (std::size_t s = 0; s < segments.size(); ++s) {
    Net& net = netFor(graph.RootOf(s));
    net.Segments.push_back({segments[s].Wire, segments[s].Segment});
    net.IsBus = segments[s].IsBus;
  }
  std::vector<std::string> labelOf(pinsUnder.size());
  for (std::size_t p = 0; p < pins.size(); ++p) {
    const std::size_t root = graph.RootOf(graph.PinItemNumber(p));
    const PlacedComponent& component = components[pins[p].Component];
    if (IsNetLabelKind(component.KindCode) && labelOf[root].empty())
      labelOf[root] = PortName(component);
    if (IsConnectorKind(component.KindCode)) continue;
    if (pinsUnder[root] == 1 && netOf[root] == kNone)
      result.UnconnectedPins.push_back(DescribePin(components, pins[p]));
    else
      netFor(root).Pins.push_back(DescribePin(components, pins[p]));
  }
  labels.assign(result.Nets.size(), std::string());
  for (std::size_t root = 0; root < netOf.size(); ++root)
    if (netOf[root] != kNone) labels[netOf[root]] = labelOf[root];
}

// A port names its net, else a net label, else a number.
void NameNets(const std::vector<PlacedComponent>& components,
              const std::vector<std::string>& labels, std::vector<Net>& nets) {
  int number = 0;
  for (std::size_t i = 0; i < nets.size(); ++i) {
    Net& net = nets[i];
    auto port = std::find_if(net.Pins.begin(), net.Pins.end(), [&](const NetPin& pin) {
      return IsPortKind(components[pin.Component].KindCode);
    });
    net.NamedByPort = port != net.Pins.end();
    net.NamedByLabel = !net.NamedByPort && !labels[i].empty();
    if (net.NamedByPort)
      net.Name = PortName(components[port->Component]);
    else
      net.Name = net.NamedByLabel ? labels[i] : "N" + std::to_string(++number);
  }
}

// An end touches something when another wire of its kind passes through it, or a pin there
// joined its wire.
bool EndTouches(PageGraph& graph, std::size_t segment, const SheetPoint& end) {
  const auto& items = graph.SegmentItems();
  bool touches = false;
  graph.Segments().ForEachThrough(end, [&](std::size_t t) {
    touches =
        touches || (items[t].Wire != items[segment].Wire && items[t].IsBus == items[segment].IsBus);
  });
  if (touches) return true;
  const std::size_t root = graph.RootOf(segment);
  bool joined = false;
  graph.ForEachPinAt(
      end, [&](std::size_t p) { joined = joined || graph.RootOf(graph.PinItemNumber(p)) == root; });
  return joined;
}

void FindDanglingEnds(PageGraph& graph, const std::vector<Wire>& wires, PageNets& result) {
  const auto& items = graph.SegmentItems();
  for (std::size_t s = 0; s < items.size(); ++s) {
    const std::vector<PixelPoint>& points = wires[items[s].Wire].LinePoints;
    const std::size_t last = points.size() - 1;
    for (std::size_t end : {items[s].Segment, items[s].Segment + 1}) {
      if (end != 0 && end != last) continue;  // a bend, not an end
      const PixelPoint at = points[end];
      if (!EndTouches(graph, s, {at.X, at.Y}))
        result.DanglingEnds.push_back({items[s].Wire, end, at});
    }
  }
}

}  // namespace

PageNets FindNets(const std::vector<PlacedComponent>& components, const std::vector<Wire>& wires,
                  std::int32_t zoom) {
  PageGraph graph(components, wires, zoom);
  PageNets result;
  std::vector<std::string> labels;
  GroupItems(graph, components, result, labels);
  NameNets(components, labels, result.Nets);
  FindDanglingEnds(graph, wires, result);
  return result;
}

}  // namespace kalvaro
