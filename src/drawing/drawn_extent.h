#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "drawing/page_state.h"
#include "model/symbols/symbol_orientation.h"

namespace kalvaro {

// A box of sheet pixels, edges included.
struct SheetBox {
  std::int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// What the page draws, in sheet pixels of its layout zoom: the components with their texts,
// labels and pin figures, the wires, and the component texts that show. Nothing when the page
// draws nothing. The sheet's frame and rulers do not count.
std::optional<SheetBox> DrawnExtent(const Page& page, const TextMeasure& measure);

// What one component of the page draws, its shown texts included, as DrawnExtent counts it;
// nothing when the page has no component of that index.
std::optional<SheetBox> ComponentExtent(const Page& page, std::size_t index,
                                        const TextMeasure& measure);

}  // namespace kalvaro
