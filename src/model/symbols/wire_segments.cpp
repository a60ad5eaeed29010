#include "model/symbols/wire_segments.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <tuple>
#include <utility>

namespace kalvaro {
namespace {

// Directions steeper than this in lowest terms would overflow the products below; such a
// segment (only absurd coordinates make one) is a line of its own and joins no other.
constexpr std::int64_t kMaxStep = std::int64_t{1} << 24;

// A line of the drawing: whether it is a bus, its direction in lowest terms (pointing right,
// or down when upright) and its offset; points on it are ordered by Along.
struct LineKey {
  bool IsBus = false;
  std::int64_t Dx = 0;
  std::int64_t Dy = 0;
  std::int64_t Offset = 0;
  PixelPoint Alone;  // the first end of a segment that is a line of its own

  friend bool operator<(const LineKey& a, const LineKey& b) {
    return std::tie(a.IsBus, a.Dx, a.Dy, a.Offset, a.Alone.X, a.Alone.Y) <
           std::tie(b.IsBus, b.Dx, b.Dy, b.Offset, b.Alone.X, b.Alone.Y);
  }
  bool IsAlone() const { return Dx > kMaxStep || Dy > kMaxStep || Dy < -kMaxStep; }
  std::int64_t Along(const PixelPoint& p) const {
    return IsAlone() ? (p == Alone ? 0 : 1) : Dx * p.X + Dy * p.Y;
  }
};

using Interval = std::pair<std::int64_t, std::int64_t>;

struct LinePieces {
  std::vector<Interval> Old;
  std::vector<Interval> Now;
  std::map<std::int64_t, PixelPoint> Points;  // every end met on the line, by Along
};

LineKey KeyOf(const PixelPoint& a, const PixelPoint& b, bool isBus) {
  std::int64_t dx = std::int64_t{b.X} - a.X, dy = std::int64_t{b.Y} - a.Y;
  const std::int64_t divisor = std::gcd(dx, dy);
  dx /= divisor;
  dy /= divisor;
  if (dx < 0 || (dx == 0 && dy < 0)) {
    dx = -dx;
    dy = -dy;
  }
  LineKey key{isBus, dx, dy, 0, {}};
  if (key.IsAlone())
    key.Alone = std::tie(a.X, a.Y) < std::tie(b.X, b.Y) ? a : b;
  else
    key.Offset = dy * a.X - dx * a.Y;
  return key;
}

void AddWires(const std::vector<Wire>& wires, bool isOld, std::map<LineKey, LinePieces>& lines) {
  for (const Wire& wire : wires) {
    for (std::size_t i = 1; i < wire.LinePoints.size(); ++i) {
      const PixelPoint& a = wire.LinePoints[i - 1];
      const PixelPoint& b = wire.LinePoints[i];
      if (a == b) continue;  // draws nothing of its own
      const LineKey key = KeyOf(a, b, wire.IsBus);
      LinePieces& line = lines[key];
      const std::int64_t ta = key.Along(a), tb = key.Along(b);
      line.Points[ta] = a;
      line.Points[tb] = b;
      (isOld ? line.Old : line.Now).emplace_back(std::min(ta, tb), std::max(ta, tb));
    }
  }
}

std::vector<Interval> Joined(std::vector<Interval> pieces) {
  std::sort(pieces.begin(), pieces.end());
  std::vector<Interval> joined;
  for (const Interval& piece : pieces) {
    if (!joined.empty() && piece.first <= joined.back().second)
      joined.back().second = std::max(joined.back().second, piece.second);
    else
      joined.push_back(piece);
  }
  return joined;
}

// The parts of from that minus does not cover; both joined and sorted.
std::vector<Interval> Without(const std::vector<Interval>& from,
                              const std::vector<Interval>& minus) {
  std::vector<Interval> rest;
  std::size_t m = 0;
  for (Interval piece : from) {
    while (m < minus.size() && minus[m].second <= piece.first)
      ++m;
    for (std::size_t k = m; k < minus.size() && minus[k].first < piece.second; ++k) {
      if (minus[k].first > piece.first) rest.emplace_back(piece.first, minus[k].first);
      piece.first = std::max(piece.first, minus[k].second);
    }
    if (piece.first < piece.second) rest.push_back(piece);
  }
  return rest;
}

void AddSegments(const std::vector<Interval>& pieces, const LineKey& key, const LinePieces& line,
                 std::vector<WireSegment>& out) {
  // Every end of a difference is an end of some piece of the line, so it has its point.
  for (const Interval& piece : pieces)
    out.push_back({line.Points.at(piece.first), line.Points.at(piece.second), key.IsBus});
}

}  // namespace

WireChanges CompareWires(const std::vector<Wire>& old, const std::vector<Wire>& now) {
  std::map<LineKey, LinePieces> lines;
  AddWires(old, true, lines);
  AddWires(now, false, lines);
  WireChanges changes;
  for (const auto& [key, line] : lines) {
    const std::vector<Interval> oldJoined = Joined(line.Old), nowJoined = Joined(line.Now);
    AddSegments(Without(oldJoined, nowJoined), key, line, changes.Removed);
    AddSegments(Without(nowJoined, oldJoined), key, line, changes.Added);
  }
  return changes;
}

}  // namespace kalvaro
