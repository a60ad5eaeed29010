#pragma once

#include <cstddef>
#include <vector>

namespace kalvaro {

// Union-find over the numbers 0 ... count - 1, with path halving and union by size, so that a
// page's thousands of joins stay near linear.
class DisjointSets {
 public:
  explicit DisjointSets(std::size_t count);

  std::size_t Find(std::size_t item);
  void Join(std::size_t a, std::size_t b);

 private:
  std::vector<std::size_t> parent_;
  std::vector<std::size_t> size_;
};

}  // namespace kalvaro
