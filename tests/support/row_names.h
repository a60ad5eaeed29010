#pragma once

#include <ostream>

namespace kalvaro::testing {

// Table rows print as their names in failure messages instead of dumping their bytes.
template <class Row>
requires requires(const Row& row) {
  row.name;
}
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

}  // namespace kalvaro::testing
