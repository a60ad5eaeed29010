#pragma once

#include <string_view>
#include <vector>

#include "model/symbols/page_records.h"

namespace kalvaro {

// A component of these kinds stands for another model of the library, named by the
// component's name.
inline constexpr std::int32_t kSubModelKindCode = 600;
inline constexpr std::int32_t kSubModelInstanceKindCode = 601;

// The indexes, in page order, of the components that place model as a sub-model; the name
// compares as file names do.
std::vector<int> ComponentsPlacing(const std::vector<PlacedComponent>& components,
                                   std::string_view model);

}  // namespace kalvaro
