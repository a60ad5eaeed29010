/*
 * Keeps each set as a tree in parent_: a root is its own parent, and size_ counts a whole set only
 * at its root.
 */
#include "model/nets/disjoint_sets.h"

#include <numeric>
#include <utility>

namespace kalvaro {

DisjointSets::DisjointSets(std::size_t count) : parent_(count), size_(count, 1) {
  std::iota(parent_.begin(), parent_.end(), std::size_t{0});
}

std::size_t DisjointSets::Find(std::size_t item) {
  while (parent_[item] != item) {
    // Linking to the grandparent shortens the path for later calls.
    parent_[item] = parent_[parent_[item]];
    item = parent_[item];
  }
  return item;
}

void DisjointSets::Join(std::size_t a, std::size_t b) {
  a = Find(a);
  b = Find(b);
  if (a == b) return;
  if (size_[a] < size_[b]) std::swap(a, b);
  parent_[b] = a;
  size_[a] += size_[b];
}

}  // namespace kalvaro
