/*
 * Pairs the components of two page versions in three passes, each with a looser key than the one
 * before: unique name, then kind, symbol and position, then kind, symbol and name. The passes
 * share one Matching, and each looks only at what the earlier ones left unpaired, so their order
 * decides the result. An empty key keeps a component out of a pass.
 */
#include "model/symbols/component_match.h"

#include <functional>
#include <map>

#include "model/compare/model_dump.h"
#include "model/symbols/component_search.h"

namespace kalvaro {
namespace {

using KeyOf = std::function<std::string(const PageText&, std::size_t)>;

std::vector<std::string> Names(const PageText& page) {
  std::vector<std::string> names;
  names.reserve(page.Components.size());
  for (const PlacedComponent& c : page.Components)
    names.push_back(ComponentName(page, c));
  return names;
}

std::map<std::string, int> Counts(const std::vector<std::string>& names) {
  std::map<std::string, int> counts;
  for (const std::string& name : names)
    ++counts[name];
  return counts;
}

// The line break keeps the parts of the key apart, so that the digits of the kind code cannot run
// into a symbol name that starts with a digit.
std::string KindKey(const PageText& page, std::size_t i) {
  const PlacedComponent& c = page.Components[i];
  return std::to_string(c.KindCode) + "\n" + SymbolLineName(ComponentSymbolLine(page, c));
}

// Pairs what is still unpaired and takes part (a non-empty key) by key.
void MatchRest(const PageText& old, const PageText& now, const KeyOf& oldKey, const KeyOf& nowKey,
               Matching& matching) {
  std::vector<std::string> oldKeys(old.Components.size()), nowKeys(now.Components.size());
  std::vector<int> oldIndex, nowIndex;
  std::vector<std::string> oldRest, nowRest;
  for (std::size_t i = 0; i < oldKeys.size(); ++i) {
    if (matching.NewOfOld[i] >= 0) continue;
    std::string key = oldKey(old, i);
    if (key.empty()) continue;
    oldIndex.push_back(static_cast<int>(i));
    oldRest.push_back(std::move(key));
  }
  for (std::size_t i = 0; i < nowKeys.size(); ++i) {
    if (matching.OldOfNew[i] >= 0) continue;
    std::string key = nowKey(now, i);
    if (key.empty()) continue;
    nowIndex.push_back(static_cast<int>(i));
    nowRest.push_back(std::move(key));
  }
  // MatchByKey sees only the shortened lists, so its indexes must be mapped back to page indexes.
  // If old components 0 and 2 are left, oldIndex is {0, 2} and its entry 1 means component 2.
  const Matching rest = MatchByKey(oldRest, nowRest);
  for (std::size_t k = 0; k < oldRest.size(); ++k) {
    const int n = rest.NewOfOld[k];
    if (n < 0) continue;
    const auto o = static_cast<std::size_t>(oldIndex[k]);
    const int nowAt = nowIndex[static_cast<std::size_t>(n)];
    // Both directions are written together; the next pass tests each side on its own to find what
    // is still unpaired.
    matching.NewOfOld[o] = nowAt;
    matching.OldOfNew[static_cast<std::size_t>(nowAt)] = static_cast<int>(o);
  }
}

}  // namespace

Matching MatchComponents(const PageText& old, const PageText& now) {
  const std::vector<std::string> oldNames = Names(old), nowNames = Names(now);
  const std::map<std::string, int> oldCounts = Counts(oldNames), nowCounts = Counts(nowNames);
  // A name missing from one page is not unique there, so it gives no key, and neither does an
  // empty name.
  auto unique = [](const std::map<std::string, int>& counts, const std::string& name) {
    auto found = counts.find(name);
    return !name.empty() && found != counts.end() && found->second == 1;
  };
  // -1 marks a component without a partner, and is what remains for removed and added ones.
  Matching matching{std::vector<int>(oldNames.size(), -1), std::vector<int>(nowNames.size(), -1)};
  auto byName = [&](const std::vector<std::string>& names) {
    return [&](const PageText&, std::size_t i) {
      const std::string& name = names[i];
      return unique(oldCounts, name) && unique(nowCounts, name) ? name : std::string();
    };
  };
  MatchRest(old, now, byName(oldNames), byName(nowNames), matching);
  auto byPlace = [](const PageText& page, std::size_t i) {
    const UnitPoint& at = page.Components[i].Position;
    return KindKey(page, i) + "\n" + std::to_string(at.X) + "," + std::to_string(at.Y);
  };
  MatchRest(old, now, byPlace, byPlace, matching);
  // What is left unpaired under one name has a name that is missing or repeated (a name
  // given once on each page paired above): such components pair in page order.
  auto byOrder = [](const std::vector<std::string>& names) {
    // The lambda holds a reference to the name list, which must outlive the MatchRest call.
    return [&names](const PageText& page, std::size_t i) {
      return KindKey(page, i) + "\n" + names[i];
    };
  };
  MatchRest(old, now, byOrder(oldNames), byOrder(nowNames), matching);
  return matching;
}

}  // namespace kalvaro
