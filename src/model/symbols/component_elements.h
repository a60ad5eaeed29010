#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "model/symbols/symbol_element.h"

namespace kalvaro {

// A component's laid-out symbol elements. Components of one symbol, orientation and zoom
// share one copy, so that a page costs what its file holds rather than components times
// elements; the first change a component makes to its elements (a special part's state, the
// colour pass) gives it a copy of its own. A copied component never shares a copy that its
// original may still change.
class ComponentElements {
 public:
  using List = std::vector<SymbolElement>;

  ComponentElements() = default;
  explicit ComponentElements(std::shared_ptr<const List> shared) : shared_(std::move(shared)) {}
  explicit ComponentElements(List own) : own_(std::make_shared<List>(std::move(own))) {}
  ComponentElements(const ComponentElements& other);
  ComponentElements& operator=(const ComponentElements& other);
  ComponentElements(ComponentElements&&) noexcept = default;
  ComponentElements& operator=(ComponentElements&&) noexcept = default;
  ~ComponentElements() = default;

  const List& Get() const;
  // The component's own elements, copied from the shared ones on first use.
  List& Own();
  // Whether the elements are shared with other components (not the component's own).
  bool IsShared() const { return !own_; }

  std::size_t size() const { return Get().size(); }
  bool empty() const { return Get().empty(); }
  const SymbolElement& operator[](std::size_t i) const { return Get()[i]; }
  List::const_iterator begin() const { return Get().begin(); }
  List::const_iterator end() const { return Get().end(); }

 private:
  std::shared_ptr<const List> shared_;
  std::shared_ptr<List> own_;  // set once the component has its own
};

}  // namespace kalvaro
