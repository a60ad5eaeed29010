#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/compare/diff_matching.h"

namespace kalvaro {

// A net as two versions of a page are compared: the numbers of its pins (see PinNumbers),
// and the name a port or net label gives it, empty when it has none.
struct ComparedNet {
  std::vector<std::size_t> Pins;  // sorted
  std::string Name;
};

// Pairs the nets of two versions. Every old and new net that share a pin are candidates, and
// so are two nets named alike even when they share none. Nets named alike pair first, since a
// reader knows a net by its name: a named net that took in a larger one stays itself rather
// than being told removed beside a new net of its name. Then the most shared pins go first;
// ties go to the earlier old net, then the earlier new one.
Matching MatchNets(const std::vector<ComparedNet>& old, const std::vector<ComparedNet>& now);

}  // namespace kalvaro
