#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/nets/disjoint_sets.h"
#include "model/nets/segment_index.h"
#include "model/symbols/page_records.h"

namespace kalvaro {

// The page as joined pieces: every wire segment and every pin is an item of one union-find,
// segments first (items 0 ... segment count - 1), then pins.
class PageGraph {
 public:
  struct SegmentItem {
    std::size_t Wire = 0;
    std::size_t Segment = 0;
    bool IsBus = false;
  };
  struct PinItem {
    std::size_t Component = 0;
    std::size_t Pin = 0;
    SheetPoint At;
    bool IsBus = false;
  };

  // Net labels of the same text join what they sit on.
  PageGraph(const std::vector<PlacedComponent>& components, const std::vector<Wire>& wires,
            std::int32_t zoom);

  const std::vector<SegmentItem>& SegmentItems() const { return segmentItems_; }
  const std::vector<PinItem>& PinItems() const { return pinItems_; }
  const SegmentIndex& Segments() const { return index_; }
  std::size_t PinItemNumber(std::size_t pin) const { return segmentItems_.size() + pin; }
  std::size_t RootOf(std::size_t item) { return sets_.Find(item); }

  // Calls visit(index into PinItems) for every pin at the point.
  template <class Visit>
  void ForEachPinAt(const SheetPoint& point, Visit visit) const {
    auto it = std::lower_bound(
        pinsByPoint_.begin(), pinsByPoint_.end(), point,
        [this](std::size_t pin, const SheetPoint& p) { return pinItems_[pin].At < p; });
    for (; it != pinsByPoint_.end() && pinItems_[*it].At == point; ++it)
      visit(*it);
  }

 private:
  void JoinWires();
  void JoinPinsToWires();
  void JoinTouchingPins();
  void JoinNetLabels(const std::vector<PlacedComponent>& components);

  std::vector<SegmentItem> segmentItems_;
  std::vector<PinItem> pinItems_;
  std::vector<std::size_t> pinsByPoint_;  // indexes into pinItems_, sorted by point
  SegmentIndex index_;
  DisjointSets sets_;
};

}  // namespace kalvaro
