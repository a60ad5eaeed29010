#pragma once

#include <vector>

#include "model/compare/diff_matching.h"
#include "model/compare/difference.h"
#include "model/formats/page_text.h"

namespace kalvaro {

// What changed in what the wires of a page join (see FindNets), told by component and pin
// rather than by wire geometry: a wire redrawn along another path between the same pins
// changes nothing here. Pins are paired across the versions through the component matching
// (see PinNumbers), nets by the pins they share (see MatchNets); a net of fewer than two pins
// joins nothing and counts as no net. A net a port or label names tells each pin it lost or
// gained and a new name; a numbered one tells what its first pin that both versions have
// joins now and joined before; a net nothing matches was removed or added (see
// ConnectionLine). Pages whose symbols do not lay out give no connection differences.
void DiffConnections(const PageText& old, const PageText& now, const Matching& components,
                     std::vector<Difference>& out);

}  // namespace kalvaro
