/*
 * Resolves reads to the component's own list, else the shared one, else an empty one, and copies
 * on the first Own() call.
 */
#include "model/symbols/component_elements.h"

namespace kalvaro {

ComponentElements::ComponentElements(const ComponentElements& other)
    : shared_(other.own_ ? std::make_shared<const List>(*other.own_) : other.shared_) {}

ComponentElements& ComponentElements::operator=(const ComponentElements& other) {
  // The temporary selects the move assignment, so the copying rule lives in the constructor alone.
  if (this != &other) *this = ComponentElements(other);
  return *this;
}

const ComponentElements::List& ComponentElements::Get() const {
  static const List kNone;
  if (own_) return *own_;
  return shared_ ? *shared_ : kNone;
}

ComponentElements::List& ComponentElements::Own() {
  if (!own_) {
    own_ = shared_ ? std::make_shared<List>(*shared_) : std::make_shared<List>();
    shared_.reset();
  }
  return *own_;
}

}  // namespace kalvaro
