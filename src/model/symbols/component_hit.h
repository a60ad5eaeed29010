#pragma once

#include <cstdint>
#include <vector>

#include "model/symbols/page_records.h"

namespace kalvaro {

// The component under a sheet point, or -1. A component whose box encloses another one
// under the point (a frame drawn around parts) loses to it, so that every part inside a
// frame can be pointed at; among the rest the lowest index wins.
int ComponentAt(const std::vector<PlacedComponent>& components, std::int64_t x, std::int64_t y);

}  // namespace kalvaro
