#include "model/nets/segment_index.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "model/symbols/units.h"

namespace kalvaro {
namespace {

std::int64_t Span(const SheetSegment& s) {
  return std::max(std::abs(s.To.X - s.From.X), std::abs(s.To.Y - s.From.Y));
}

// The segment's Y at an X within its span; only diagonal segments are asked, and the answer
// only picks cells, so a double's rounding is taken up by the margin of a cell.
double YAt(const SheetSegment& s, std::int64_t x) {
  const double t = static_cast<double>(x - s.From.X) / static_cast<double>(s.To.X - s.From.X);
  return static_cast<double>(s.From.Y) + t * static_cast<double>(s.To.Y - s.From.Y);
}

}  // namespace

SegmentIndex::SegmentIndex(std::vector<SheetSegment> segments) : segments_(std::move(segments)) {
  if (segments_.empty()) return;
  origin_ = segments_.front().From;
  std::int64_t total = 0;
  for (const SheetSegment& s : segments_) {
    origin_.X = std::min({origin_.X, s.From.X, s.To.X});
    origin_.Y = std::min({origin_.Y, s.From.Y, s.To.Y});
    total += Span(s);  // at most 2^32 per segment: no count of segments overflows this
  }
  side_ = std::max<std::int64_t>(1, total / static_cast<std::int64_t>(segments_.size()));
  for (std::size_t i = 0; i < segments_.size(); ++i)
    File(i);
  std::sort(entries_.begin(), entries_.end());
}

SegmentIndex::Cell SegmentIndex::CellOf(const SheetPoint& point) const {
  // Points far off the sheet could overflow the differences; no segment lies there.
  constexpr std::int64_t kFar = std::int64_t{1} << 40;
  if (std::abs(point.X) > kFar || std::abs(point.Y) > kFar) return {kFar, kFar};
  return {FloorDiv(point.X - origin_.X, side_), FloorDiv(point.Y - origin_.Y, side_)};
}

void SegmentIndex::File(std::size_t segment) {
  const SheetSegment& s = segments_[segment];
  const std::int64_t first = CellOf(s.From).Column;
  const std::int64_t last = CellOf(s.To).Column;
  for (std::int64_t column = std::min(first, last); column <= std::max(first, last); ++column)
    FileColumn(segment, column);
}

// Files the segment in the cells of one column that it may pass through.
void SegmentIndex::FileColumn(std::size_t segment, std::int64_t column) {
  const SheetSegment& s = segments_[segment];
  std::int64_t top = std::min(CellOf(s.From).Row, CellOf(s.To).Row);
  std::int64_t bottom = std::max(CellOf(s.From).Row, CellOf(s.To).Row);
  if (s.From.X != s.To.X && s.From.Y != s.To.Y) {
    const std::int64_t left = std::max(std::min(s.From.X, s.To.X), origin_.X + column * side_);
    const std::int64_t right =
        std::min(std::max(s.From.X, s.To.X), origin_.X + (column + 1) * side_ - 1);
    const double y1 = YAt(s, left);
    const double y2 = YAt(s, right);
    const auto row = [&](double y) {
      return static_cast<std::int64_t>(
          std::floor((y - static_cast<double>(origin_.Y)) / static_cast<double>(side_)));
    };
    top = std::max(top, row(std::min(y1, y2)) - 1);
    bottom = std::min(bottom, row(std::max(y1, y2)) + 1);
  }
  for (std::int64_t r = top; r <= bottom; ++r)
    entries_.push_back({{column, r}, segment});
}

}  // namespace kalvaro
