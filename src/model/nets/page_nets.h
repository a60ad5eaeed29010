#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/symbols/geometry.h"
#include "model/symbols/page_records.h"

namespace kalvaro {

// One pin of a component, as a net or the list of unconnected pins names it.
struct NetPin {
  std::size_t Component = 0;  // index in the page's components
  std::size_t Pin = 0;        // index in the component's Pins
  std::string Reference;      // the component's first shown value text, such as "U1"
  std::string Name;           // the pin's name in its symbol; empty when it has none
  friend bool operator==(const NetPin&, const NetPin&) = default;
};

// Segment k of a wire runs from its point k to point k + 1.
struct NetSegment {
  std::size_t Wire = 0;
  std::size_t Segment = 0;
  friend bool operator==(const NetSegment&, const NetSegment&) = default;
};

// Everything joined together: wire segments of one kind (plain or bus) and the pins of the
// parts on them (junctions, bus entries and net labels join but are no parts).
struct Net {
  std::string Name;  // the name of a port on the net, else of a net label, else "N1", "N2" ...
  bool NamedByPort = false;
  bool NamedByLabel = false;  // no port on it, but a net label
  bool IsBus = false;
  std::vector<NetPin> Pins;          // by component, then pin
  std::vector<NetSegment> Segments;  // by wire, then segment
};

// An end of a wire that meets no other wire of its kind and no pin.
struct DanglingEnd {
  std::size_t Wire = 0;
  std::size_t Point = 0;  // index in the wire's LinePoints: the first or the last
  PixelPoint At;
  friend bool operator==(const DanglingEnd&, const DanglingEnd&) = default;
};

struct PageNets {
  // Nets with wire segments first, by their first segment; then pins joined only to each
  // other, by their first pin. Unnamed nets are numbered in this order.
  std::vector<Net> Nets;
  std::vector<NetPin> UnconnectedPins;    // on no wire and touching no other pin; in page order
  std::vector<DanglingEnd> DanglingEnds;  // by wire, first end before last
};

// The connectivity of a page laid out at zoom (wire points in its sheet pixels). Segments join
// where an end of one lies on the other, ends and bends included: a T joins, a crossing does
// not. Pins join the wires they lie on and pins at the same point; net labels of one text join
// what they sit on. A plain wire and a bus never
// join by touching; a pin that both reach joins the kind it is (see IsBusPin). Wires of fewer
// than two points have no segments and take no part.
PageNets FindNets(const std::vector<PlacedComponent>& components, const std::vector<Wire>& wires,
                  std::int32_t zoom);

}  // namespace kalvaro
