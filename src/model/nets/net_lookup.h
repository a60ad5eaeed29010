#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "model/nets/page_nets.h"
#include "model/nets/sheet_segment.h"

namespace kalvaro {

// What lies under a point of the sheet: a pin (its net, or none for an unconnected pin) or a
// wire segment and its net.
struct NetHit {
  std::optional<std::size_t> Net;  // index in PageNets::Nets
  std::optional<NetPin> Pin;       // the pin pointed at, when it was a pin
};

// The nets of a laid-out page with the way back from a pin or a wire segment to its net, and
// the drawn places of their pieces, for a view that points at them.
class NetLookup {
 public:
  NetLookup(const std::vector<PlacedComponent>& components, const std::vector<Wire>& wires,
            std::int32_t zoom);

  const PageNets& Nets() const { return nets_; }
  std::int32_t Zoom() const { return zoom_; }

  std::optional<std::size_t> NetOfPin(std::size_t component, std::size_t pin) const;
  std::optional<std::size_t> NetOfSegment(std::size_t wire, std::size_t segment) const;

  // The pin or wire nearest the point within reach (sheet pixels); a pin wins over a wire it
  // sits on, so that pointing at the end of a wire names the pin there. A pin is its line from
  // the outer end, where wires meet it, to the inner end at the symbol's body.
  std::optional<NetHit> HitAt(const SheetPoint& point, std::int64_t reach) const;

  // Where a net's pieces are drawn, in sheet pixels.
  std::vector<SheetSegment> SegmentsOf(std::size_t net) const;
  std::vector<SheetSegment> PinLinesOf(std::size_t net) const;
  SheetSegment PinLine(const NetPin& pin) const;
  // The junctions, bus entries and net labels on a net (component indexes): no part's pins,
  // but a reader looks for them along the net.
  std::vector<std::size_t> ConnectorsOf(std::size_t net) const;

 private:
  void FindConnectors(const std::vector<PlacedComponent>& components);
  static SheetSegment PinLineOf(const PlacedComponent& component, const ComponentPin& pin,
                                std::int32_t zoom);

  struct PinPlace {
    NetPin Pin;
    SheetSegment Line;  // From: the outer end
    std::optional<std::size_t> Net;
  };

  std::int32_t zoom_;
  PageNets nets_;
  std::vector<PinPlace> pins_;                    // every part's pin, in page order
  std::vector<std::size_t> firstPin_;             // by component: its first entry in pins_
  std::vector<std::vector<SheetSegment>> wires_;  // by wire: its segments
  std::vector<std::vector<std::size_t>> netsOf_;  // by wire: the net of each segment
  std::vector<std::pair<std::size_t, std::size_t>> connectors_;  // (net, component), sorted
};

}  // namespace kalvaro
