#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/nets/page_nets.h"

namespace kalvaro {

// "U1.Y": the pin's label (see LabelOf) as lists write it.
std::string PinText(const NetPin& pin, const std::vector<PlacedComponent>& components);

// The labels joined by ", "; "no pins" for none.
std::string PinList(const std::vector<NetPin>& pins,
                    const std::vector<PlacedComponent>& components);

// How many wires have a segment on the net.
std::size_t WireCount(const Net& net);

// What a view tells of a net: "Net CLKG: 4 pins, 3 wires", or "Bus D: ..." for a bus.
std::string DescribeNet(const Net& net);

// The nets of a page as lines: "CLKG: U2.Y, CNT1.CLK; 2 wires" ("(bus)" after a bus's name),
// then the unconnected pins and each dangling wire end at its grid place (points at zoom).
std::string NetsText(const PageNets& nets, const std::vector<PlacedComponent>& components,
                     std::int32_t zoom);

// What one pin of a component connects to, as its description lists it.
struct PinConnection {
  std::string Pin;    // "Y", or "#2" for a pin the symbol names not
  std::string Net;    // the net's name; empty for a pin on no net
  std::string Joins;  // the other pins of the net, or "not connected"
};

// Every pin of the component, in element order; none for a junction, a bus entry or a net
// label, which only join wires.
std::vector<PinConnection> PinConnections(const PageNets& nets,
                                          const std::vector<PlacedComponent>& components,
                                          std::size_t component);

}  // namespace kalvaro
