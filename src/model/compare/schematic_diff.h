#pragma once

#include <string>
#include <vector>

#include "model/compare/difference.h"

namespace kalvaro {

// The differences between two schematic texts: header fields (but for the component and
// wire counts, which the component and wire differences tell), components added, removed,
// moved, turned, renamed or changed (see MatchComponents) with their value texts, the
// wire drawing (see CompareWires), then what the wires join (see DiffConnections). Symbol
// lines count through the components that use them. When either text does not read, its
// lines are compared as lines.
void DiffSchematics(const std::vector<std::string>& old, const std::vector<std::string>& now,
                    std::vector<Difference>& out);

}  // namespace kalvaro
