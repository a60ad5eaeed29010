#pragma once

#include <cstddef>
#include <vector>

#include "model/compare/diff_matching.h"
#include "model/nets/page_nets.h"
#include "model/symbols/page_records.h"

namespace kalvaro {

// Numbers for the pins of two versions of a laid-out page, one number for a pin that both
// versions have. A pin belongs to its component, paired across the versions by a component
// matching; within a pair, a pin whose name is given once in each symbol is that name's pin,
// any other the pin of its index. Pins of components only one version has, and pins only one
// symbol has, get numbers of their own.
class PinNumbers {
 public:
  PinNumbers(const std::vector<PlacedComponent>& old, const std::vector<PlacedComponent>& now,
             const Matching& components);

  std::size_t Old(const NetPin& pin) const { return old_[pin.Component][pin.Pin]; }
  std::size_t New(const NetPin& pin) const { return now_[pin.Component][pin.Pin]; }

 private:
  std::size_t Fresh() { return next_++; }
  std::vector<std::size_t> Paired(const PlacedComponent& old, std::size_t o,
                                  const PlacedComponent& now);

  std::vector<std::vector<std::size_t>> old_;
  std::vector<std::vector<std::size_t>> now_;
  std::size_t next_ = 0;
};

}  // namespace kalvaro
