/*
 * Indexes the nets found by FindNets so that a pin, a wire segment or a point of the sheet leads
 * back to its net. The constructor cuts the wires into segments, marks each listed segment and pin
 * with its net's number, lays the pins out in one flat list and finds the connectors last. The
 * queries only read these tables. Inside them kNoNet stands for a segment without a net, which
 * callers see as an empty optional.
 */
#include "model/nets/net_lookup.h"

#include <algorithm>
#include <limits>

#include "model/nets/component_pins.h"
#include "model/nets/segment_index.h"
#include "model/symbols/units.h"

namespace kalvaro {
namespace {

constexpr std::size_t kNoNet = std::numeric_limits<std::size_t>::max();

// The square of the distance from the point to the nearest point of the segment, in doubles:
// sheet pixels of a far-off part would overflow the products in 64-bit integers.
double DistanceSquared(const SheetPoint& p, const SheetSegment& s) {
  const double dx = static_cast<double>(s.To.X - s.From.X);
  const double dy = static_cast<double>(s.To.Y - s.From.Y);
  const double px = static_cast<double>(p.X - s.From.X);
  const double py = static_cast<double>(p.Y - s.From.Y);
  const double length = dx * dx + dy * dy;
  // t is how far along the segment the nearest point lies, clamped to 0 ... 1; a segment of no
  // length keeps t at 0 and measures to From. For the segment (0,0) to (10,0) and the point
  // (13,4), t = 1.3 becomes 1 and the result is 9 + 16 = 25.
  double t = length > 0 ? (px * dx + py * dy) / length : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const double ex = px - t * dx, ey = py - t * dy;
  return ex * ex + ey * ey;
}

SheetPoint ToSheet(const PixelPoint& p) {
  return {p.X, p.Y};
}

}  // namespace

NetLookup::NetLookup(const std::vector<PlacedComponent>& components, const std::vector<Wire>& wires,
                     std::int32_t zoom)
    : zoom_(zoom), nets_(FindNets(components, wires, zoom)) {
  wires_.resize(wires.size());
  netsOf_.resize(wires.size());
  for (std::size_t w = 0; w < wires.size(); ++w) {
    const std::vector<PixelPoint>& points = wires[w].LinePoints;
    // Segment k - 1 joins points k - 1 and k, so fewer than two points give no segments. The
    // Segment numbers in the nets index this list.
    for (std::size_t k = 1; k < points.size(); ++k)
      wires_[w].push_back({ToSheet(points[k - 1]), ToSheet(points[k])});
    netsOf_[w].assign(wires_[w].size(), kNoNet);
  }
  std::vector<std::vector<std::size_t>> pinNets(components.size());
  for (std::size_t c = 0; c < components.size(); ++c)
    pinNets[c].assign(components[c].Pins.size(), kNoNet);
  for (std::size_t n = 0; n < nets_.Nets.size(); ++n) {
    for (const NetSegment& s : nets_.Nets[n].Segments)
      netsOf_[s.Wire][s.Segment] = n;
    for (const NetPin& pin : nets_.Nets[n].Pins)
      pinNets[pin.Component][pin.Pin] = n;
  }
  // One entry more than there are components, so the pins of component c run from firstPin_[c] up
  // to firstPin_[c + 1]. Parts with 2, 0 and 3 pins give 0, 2, 2, 5.
  firstPin_.resize(components.size() + 1);
  for (std::size_t c = 0; c < components.size(); ++c) {
    firstPin_[c] = pins_.size();
    const PlacedComponent& component = components[c];
    // Its start is already set, so a connector gets an empty range and NetOfPin finds nothing for
    // it.
    if (IsConnectorKind(component.KindCode)) continue;
    for (std::size_t p = 0; p < component.Pins.size(); ++p) {
      PinPlace place;
      place.Pin = {c, p, ComponentReference(component), PinName(component, component.Pins[p])};
      place.Line = PinLineOf(component, component.Pins[p], zoom);
      if (pinNets[c][p] != kNoNet) place.Net = pinNets[c][p];
      pins_.push_back(std::move(place));
    }
  }
  firstPin_[components.size()] = pins_.size();
  FindConnectors(components);
}

// A connector belongs to the net of a wire its pin lies on.
void NetLookup::FindConnectors(const std::vector<PlacedComponent>& components) {
  // Needs wires_ and netsOf_ filled. Both are flattened in the same order, so netOf[s] is the net
  // of segment s in the index.
  std::vector<SheetSegment> all;
  std::vector<std::size_t> netOf;
  for (std::size_t w = 0; w < wires_.size(); ++w) {
    all.insert(all.end(), wires_[w].begin(), wires_[w].end());
    netOf.insert(netOf.end(), netsOf_[w].begin(), netsOf_[w].end());
  }
  if (all.empty()) return;
  const SegmentIndex index(std::move(all));
  for (std::size_t c = 0; c < components.size(); ++c) {
    const PlacedComponent& component = components[c];
    if (!IsConnectorKind(component.KindCode)) continue;
    std::size_t found = kNoNet;
    for (const ComponentPin& pin : component.Pins) {
      index.ForEachThrough(PinPoint(component, pin, zoom_), [&](std::size_t s) {
        // A segment without a net leaves found unset, so the search goes on; the first real net
        // wins, and a connector is listed under one net at most.
        if (found == kNoNet) found = netOf[s];
      });
      if (found != kNoNet) break;
    }
    if (found != kNoNet) connectors_.emplace_back(found, c);
  }
  std::sort(connectors_.begin(), connectors_.end());
}

std::vector<std::size_t> NetLookup::ConnectorsOf(std::size_t net) const {
  std::vector<std::size_t> found;
  // Pairs sort by net first, so (net, 0) is the lowest one this net can have, and its connectors
  // follow in component order.
  auto it = std::lower_bound(connectors_.begin(), connectors_.end(),
                             std::pair<std::size_t, std::size_t>(net, 0));
  for (; it != connectors_.end() && it->first == net; ++it)
    found.push_back(it->second);
  return found;
}

SheetSegment NetLookup::PinLineOf(const PlacedComponent& component, const ComponentPin& pin,
                                  std::int32_t zoom) {
  const SheetPoint outer = PinPoint(component, pin, zoom);
  const auto element = static_cast<std::size_t>(pin.Element);
  // A pin without an element or a second point shrinks to its outer end, so it can still be hit
  // there.
  if (pin.Element < 0 || element >= component.Elements.size()) return {outer, outer};
  const std::vector<PixelPoint>& points = component.Elements[element].Points;
  if (points.size() < 2) return {outer, outer};
  const SheetPoint inner{Placement(component.Position.X, zoom) + points[1].X,
                         Placement(component.Position.Y, zoom) + points[1].Y};
  return {outer, inner};
}

std::optional<std::size_t> NetLookup::NetOfPin(std::size_t component, std::size_t pin) const {
  if (component + 1 >= firstPin_.size()) return std::nullopt;
  const std::size_t at = firstPin_[component] + pin;
  // A pin number past the component's range would otherwise land on an entry of a later component.
  if (at >= firstPin_[component + 1]) return std::nullopt;
  return pins_[at].Net;
}

std::optional<std::size_t> NetLookup::NetOfSegment(std::size_t wire, std::size_t segment) const {
  if (wire >= netsOf_.size() || segment >= netsOf_[wire].size()) return std::nullopt;
  if (netsOf_[wire][segment] == kNoNet) return std::nullopt;
  return netsOf_[wire][segment];
}

std::optional<NetHit> NetLookup::HitAt(const SheetPoint& point, std::int64_t reach) const {
  const double limit = static_cast<double>(reach) * static_cast<double>(reach);
  double best = limit;
  std::optional<NetHit> hit;
  for (const PinPlace& place : pins_) {
    const double d = DistanceSquared(point, place.Line);
    // A distance of exactly reach still counts, and of equally near pins the later one wins.
    if (d <= best) {
      best = d;
      hit = NetHit{place.Net, place.Pin};
    }
  }
  // Any pin within reach ends the search, even with a wire nearer, so the hit may carry no net.
  if (hit) return hit;
  for (std::size_t w = 0; w < wires_.size(); ++w) {
    for (std::size_t s = 0; s < wires_[w].size(); ++s) {
      const double d = DistanceSquared(point, wires_[w][s]);
      // Segments without a net are passed over, so a wire hit has its net set.
      if (d <= best && netsOf_[w][s] != kNoNet) {
        best = d;
        hit = NetHit{netsOf_[w][s], std::nullopt};
      }
    }
  }
  return hit;
}

std::vector<SheetSegment> NetLookup::SegmentsOf(std::size_t net) const {
  std::vector<SheetSegment> segments;
  if (net >= nets_.Nets.size()) return segments;
  for (const NetSegment& s : nets_.Nets[net].Segments)
    segments.push_back(wires_[s.Wire][s.Segment]);
  return segments;
}

std::vector<SheetSegment> NetLookup::PinLinesOf(std::size_t net) const {
  std::vector<SheetSegment> lines;
  if (net >= nets_.Nets.size()) return lines;
  for (const NetPin& pin : nets_.Nets[net].Pins)
    lines.push_back(PinLine(pin));
  return lines;
}

SheetSegment NetLookup::PinLine(const NetPin& pin) const {
  if (pin.Component + 1 >= firstPin_.size()) return {};
  const std::size_t at = firstPin_[pin.Component] + pin.Pin;
  if (at >= firstPin_[pin.Component + 1]) return {};
  return pins_[at].Line;
}

}  // namespace kalvaro
