#pragma once

#include <vector>

#include "model/symbols/geometry.h"
#include "model/symbols/page_records.h"

namespace kalvaro {

// A straight piece of wire drawing, From before To along its line.
struct WireSegment {
  PixelPoint From;
  PixelPoint To;
  bool IsBus = false;
  friend bool operator==(const WireSegment&, const WireSegment&) = default;
};

struct WireChanges {
  std::vector<WireSegment> Removed;  // drawn in old only
  std::vector<WireSegment> Added;    // drawn in now only
};

// Compares what two lists of wires draw, not how the lines are cut into wires: the segments
// of each list are joined where they lie on one line and overlap or touch, so a wire split in
// two, joined, reversed or redrawn from other pieces is no change. Pieces of a plain wire and
// of a bus never join. Results are ordered by line, then along it.
WireChanges CompareWires(const std::vector<Wire>& old, const std::vector<Wire>& now);

}  // namespace kalvaro
