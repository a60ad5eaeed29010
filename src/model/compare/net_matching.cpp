/*
 * Pairs the nets of two page versions greedily. Candidates lists the pairs worth a look with the
 * number of pins they share, Before ranks them, and MatchNets takes them from the best down,
 * skipping a pair when either net is already taken. Nets left without a partner keep -1.
 */
#include "model/compare/net_matching.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

namespace kalvaro {
namespace {

struct Candidate {
  bool NamedAlike = false;
  std::size_t Shared = 0;
  std::size_t Old = 0;
  std::size_t New = 0;
};

// True when a goes before b. The first two fields are compared with a and b swapped, which puts
// larger values first, while Old and New run upwards. So an alike-named pair sharing 0 pins goes
// before an unnamed one sharing 9.
bool Before(const Candidate& a, const Candidate& b) {
  return std::tuple(b.NamedAlike, b.Shared, a.Old, a.New) <
         std::tuple(a.NamedAlike, a.Shared, b.Old, b.New);
}

// The candidate pairs of each old net, found through the new net of each of its pins rather
// than by trying every pair: a page of thousands of nets has few pairs that share anything.
std::vector<Candidate> Candidates(const std::vector<ComparedNet>& old,
                                  const std::vector<ComparedNet>& now) {
  std::unordered_map<std::size_t, std::size_t> newNetOfPin;
  std::map<std::string, std::vector<std::size_t>> newNetsNamed;
  for (std::size_t n = 0; n < now.size(); ++n) {
    // emplace keeps the first net if a pin is listed in two.
    for (std::size_t pin : now[n].Pins)
      newNetOfPin.emplace(pin, n);
    if (!now[n].Name.empty()) newNetsNamed[now[n].Name].push_back(n);
  }
  std::vector<Candidate> candidates;
  for (std::size_t o = 0; o < old.size(); ++o) {
    std::map<std::size_t, std::size_t> shared;
    for (std::size_t pin : old[o].Pins) {
      const auto found = newNetOfPin.find(pin);
      if (found != newNetOfPin.end()) ++shared[found->second];
    }
    if (!old[o].Name.empty()) {
      const auto named = newNetsNamed.find(old[o].Name);
      // emplace adds a net named alike with a count of 0, but leaves the count of one already
      // found through a pin.
      if (named != newNetsNamed.end())
        for (std::size_t n : named->second)
          shared.emplace(n, 0);
    }
    for (const auto& [n, count] : shared)
      candidates.push_back({!old[o].Name.empty() && old[o].Name == now[n].Name, count, o, n});
  }
  return candidates;
}

}  // namespace

Matching MatchNets(const std::vector<ComparedNet>& old, const std::vector<ComparedNet>& now) {
  Matching matching{std::vector<int>(old.size(), -1), std::vector<int>(now.size(), -1)};
  std::vector<Candidate> candidates = Candidates(old, now);
  // No two candidates have the same Old and New, so the order is total and the result does not
  // depend on how std::sort treats ties.
  std::sort(candidates.begin(), candidates.end(), Before);
  for (const Candidate& c : candidates) {
    if (matching.NewOfOld[c.Old] >= 0 || matching.OldOfNew[c.New] >= 0) continue;
    matching.NewOfOld[c.Old] = static_cast<int>(c.New);
    matching.OldOfNew[c.New] = static_cast<int>(c.Old);
  }
  return matching;
}

}  // namespace kalvaro
