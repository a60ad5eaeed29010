#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

#include "model/nets/sheet_segment.h"

namespace kalvaro {

// The segments of a page filed by square cells of the sheet, so that the segments through a
// point are found among the few filed in its cell instead of among all of them. The cell
// side is the segments' mean length: a segment then lies in a few cells on average, and
// however long one is, the cells it fills stay within the count of segments.
class SegmentIndex {
 public:
  explicit SegmentIndex(std::vector<SheetSegment> segments);

  const std::vector<SheetSegment>& Segments() const { return segments_; }

  // Calls visit(segment index) for every segment the point lies on, in index order.
  template <class Visit>
  void ForEachThrough(const SheetPoint& point, Visit visit) const {
    const Cell cell = CellOf(point);
    auto first = std::lower_bound(entries_.begin(), entries_.end(), Entry{cell, 0});
    for (auto it = first; it != entries_.end() && it->Where == cell; ++it) {
      if (LiesOn(point, segments_[it->Segment])) visit(it->Segment);
    }
  }

 private:
  struct Cell {
    std::int64_t Column = 0;
    std::int64_t Row = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
    friend bool operator<(const Cell& a, const Cell& b) {
      return std::tie(a.Column, a.Row) < std::tie(b.Column, b.Row);
    }
  };
  struct Entry {
    Cell Where;
    std::size_t Segment = 0;
    friend bool operator<(const Entry& a, const Entry& b) {
      return std::tie(a.Where, a.Segment) < std::tie(b.Where, b.Segment);
    }
  };

  Cell CellOf(const SheetPoint& point) const;
  void File(std::size_t segment);
  void FileColumn(std::size_t segment, std::int64_t column);

  std::vector<SheetSegment> segments_;
  std::vector<Entry> entries_;  // sorted by cell, then segment
  SheetPoint origin_;
  std::int64_t side_ = 1;
};

}  // namespace kalvaro
