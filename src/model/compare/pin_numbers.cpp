/*
 * Gives the pins of two page versions numbers, so that nets can be compared by plain numbers. The
 * constructor first numbers each old pin, then lets the pins of paired new components take over
 * old numbers through Paired, and gives the rest new ones from Fresh. Old and New only look up the
 * finished tables.
 */
#include "model/compare/pin_numbers.h"

#include <map>
#include <string>

#include "model/nets/component_pins.h"

namespace kalvaro {
namespace {

std::vector<std::string> PinNames(const PlacedComponent& c) {
  std::vector<std::string> names;
  names.reserve(c.Pins.size());
  for (const ComponentPin& pin : c.Pins)
    names.push_back(PinName(c, pin));
  return names;
}

std::map<std::string, int> Counts(const std::vector<std::string>& names) {
  std::map<std::string, int> counts;
  for (const std::string& name : names)
    ++counts[name];
  return counts;
}

// What pairs a pin with its counterpart: "=NAME" for a name that both symbols give once, else
// "#INDEX". The marks keep a name from meeting an index.
std::vector<std::string> PinKeys(const std::vector<std::string>& names,
                                 const std::map<std::string, int>& here,
                                 const std::map<std::string, int>& there) {
  std::vector<std::string> keys;
  keys.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    const auto other = there.find(name);
    // here must be counted from these same names, or at() throws. The test reads the same from
    // both sides, so a name marked "=" in one symbol is marked "=" in the other too.
    const bool unique =
        !name.empty() && here.at(name) == 1 && other != there.end() && other->second == 1;
    // With the names A, B, B here and a single A there, the keys are "=A", "#1" and "#2".
    keys.push_back(unique ? "=" + name : "#" + std::to_string(i));
  }
  return keys;
}

}  // namespace

PinNumbers::PinNumbers(const std::vector<PlacedComponent>& old,
                       const std::vector<PlacedComponent>& now, const Matching& components) {
  // The old table has to be complete before the loop over the new components, because Paired reads
  // old_.
  old_.resize(old.size());
  for (std::size_t o = 0; o < old.size(); ++o)
    for (std::size_t p = 0; p < old[o].Pins.size(); ++p)
      old_[o].push_back(Fresh());
  now_.resize(now.size());
  for (std::size_t n = 0; n < now.size(); ++n) {
    const int o = components.OldOfNew[n];
    if (o >= 0) {
      const auto index = static_cast<std::size_t>(o);
      now_[n] = Paired(old[index], index, now[n]);
      continue;
    }
    for (std::size_t p = 0; p < now[n].Pins.size(); ++p)
      now_[n].push_back(Fresh());
  }
}

std::vector<std::size_t> PinNumbers::Paired(const PlacedComponent& old, std::size_t o,
                                            const PlacedComponent& now) {
  const std::vector<std::string> oldNames = PinNames(old), nowNames = PinNames(now);
  const std::map<std::string, int> oldCounts = Counts(oldNames), nowCounts = Counts(nowNames);
  const std::vector<std::string> oldKeys = PinKeys(oldNames, oldCounts, nowCounts);
  std::map<std::string, std::size_t> numberOfKey;
  // Keys do not repeat within a symbol, since a name is used only when given once and an index is
  // unique, so emplace drops nothing.
  for (std::size_t p = 0; p < oldKeys.size(); ++p)
    numberOfKey.emplace(oldKeys[p], old_[o][p]);
  std::vector<std::size_t> numbers;
  for (const std::string& key : PinKeys(nowNames, nowCounts, oldCounts)) {
    const auto found = numberOfKey.find(key);
    // Old pins A, B numbered 0, 1 and new pins B, A give 1, 0: the numbers follow the names. A key
    // the old symbol does not have gets a fresh number.
    numbers.push_back(found != numberOfKey.end() ? found->second : Fresh());
  }
  return numbers;
}

}  // namespace kalvaro
