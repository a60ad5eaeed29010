/*
 * Works out which wire segments and pins of a page belong together. The constructor cuts the wires
 * into segments, lists the pins, and then runs four joining passes over one shared union-find;
 * afterwards two items are connected exactly when their roots are equal. The passes may only add
 * joins, so a connection can run through several of them, such as pin to wire to label to another
 * wire.
 */
#include "model/nets/page_graph.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "model/nets/component_pins.h"

namespace kalvaro {
namespace {

SheetPoint ToSheet(const PixelPoint& p) {
  return {p.X, p.Y};
}

// Fills items in step with the returned segments, so one index means the same piece in both. A
// wire of three points gives segments 0 and 1; one of no points or a single point gives none, as k
// starts at 1.
std::vector<SheetSegment> CutWires(const std::vector<Wire>& wires,
                                   std::vector<PageGraph::SegmentItem>& items) {
  std::vector<SheetSegment> segments;
  for (std::size_t w = 0; w < wires.size(); ++w) {
    const std::vector<PixelPoint>& points = wires[w].LinePoints;
    for (std::size_t k = 1; k < points.size(); ++k) {
      segments.push_back({ToSheet(points[k - 1]), ToSheet(points[k])});
      items.push_back({w, k - 1, wires[w].IsBus});
    }
  }
  return segments;
}

// The order, by component and then by pin, is the one in which GroupItems later lists pins and
// opens nets that have no wire.
std::vector<PageGraph::PinItem> ListPins(const std::vector<PlacedComponent>& components,
                                         std::int32_t zoom) {
  std::vector<PageGraph::PinItem> pins;
  for (std::size_t c = 0; c < components.size(); ++c) {
    const PlacedComponent& component = components[c];
    for (std::size_t p = 0; p < component.Pins.size(); ++p) {
      const ComponentPin& pin = component.Pins[p];
      pins.push_back({c, p, PinPoint(component, pin, zoom), IsBusPin(pin)});
    }
  }
  return pins;
}

}  // namespace

// Members are initialised in the order the class declares them. CutWires fills segmentItems_ while
// index_ is being built, so segmentItems_ must be declared before index_, and sets_ after both
// item lists, whose sizes it takes.
PageGraph::PageGraph(const std::vector<PlacedComponent>& components, const std::vector<Wire>& wires,
                     std::int32_t zoom)
    : pinItems_(ListPins(components, zoom)),
      index_(CutWires(wires, segmentItems_)),
      sets_(segmentItems_.size() + pinItems_.size()) {
  pinsByPoint_.resize(pinItems_.size());
  for (std::size_t i = 0; i < pinsByPoint_.size(); ++i)
    pinsByPoint_[i] = i;
  // JoinTouchingPins and the binary search in ForEachPinAt both need this order. Being stable, the
  // sort keeps pins at one point in page order.
  std::stable_sort(pinsByPoint_.begin(), pinsByPoint_.end(), [this](std::size_t a, std::size_t b) {
    return pinItems_[a].At < pinItems_[b].At;
  });
  JoinWires();
  JoinPinsToWires();
  JoinTouchingPins();
  JoinNetLabels(components);
}

void PageGraph::JoinNetLabels(const std::vector<PlacedComponent>& components) {
  std::map<std::string, std::size_t> firstOfText;
  for (std::size_t p = 0; p < pinItems_.size(); ++p) {
    const PlacedComponent& label = components[pinItems_[p].Component];
    if (!IsNetLabelKind(label.KindCode)) continue;
    // A text seen before leaves the map as it is, and first is then the earlier label's entry.
    // With one text at pins 4, 9 and 12, both 9 and 12 join 4.
    const auto [first, added] = firstOfText.emplace(PortName(label), p);
    if (!added) sets_.Join(PinItemNumber(first->second), PinItemNumber(p));
  }
}

// Both ends of every segment: a bend joins the wire's own segments, an end on another wire's
// end or middle joins the two. A crossing puts no end on the other and joins nothing.
void PageGraph::JoinWires() {
  const std::vector<SheetSegment>& segments = index_.Segments();
  for (std::size_t s = 0; s < segments.size(); ++s) {
    for (const SheetPoint& end : {segments[s].From, segments[s].To}) {
      index_.ForEachThrough(end, [&](std::size_t t) {
        if (segmentItems_[t].IsBus == segmentItems_[s].IsBus) sets_.Join(s, t);
      });
    }
  }
}

void PageGraph::JoinPinsToWires() {
  // All segments through the pin are gathered before any is joined, because the choice of kind
  // depends on the whole set. A pin placed on a crossing of two plain wires therefore joins both.
  std::vector<std::size_t> through;
  for (std::size_t p = 0; p < pinItems_.size(); ++p) {
    through.clear();
    index_.ForEachThrough(pinItems_[p].At, [&](std::size_t s) { through.push_back(s); });
    const bool onPlain = std::any_of(through.begin(), through.end(),
                                     [&](std::size_t s) { return !segmentItems_[s].IsBus; });
    const bool onBus = std::any_of(through.begin(), through.end(),
                                   [&](std::size_t s) { return segmentItems_[s].IsBus; });
    // Where both kinds reach the pin, the pin's own kind decides, so that no net mixes them.
    const bool joinBus = onPlain && onBus ? pinItems_[p].IsBus : onBus;
    for (std::size_t s : through) {
      if (segmentItems_[s].IsBus == joinBus) sets_.Join(PinItemNumber(p), s);
    }
  }
}

void PageGraph::JoinTouchingPins() {
  // Pins at one point are neighbours in the sorted order, so joining each to the one before links
  // the whole group.
  for (std::size_t i = 1; i < pinsByPoint_.size(); ++i) {
    const std::size_t a = pinsByPoint_[i - 1];
    const std::size_t b = pinsByPoint_[i];
    if (pinItems_[a].At == pinItems_[b].At) sets_.Join(PinItemNumber(a), PinItemNumber(b));
  }
}

}  // namespace kalvaro
