#pragma once

#include <string>

namespace kalvaro {

// The least width and height, in CSS pixels of the drawing at its full size, that a link of
// a page drawing offers a finger: a small part alone would be hard to hit on a phone.
inline constexpr int kLeastTapTarget = 24;

// A page drawing as DrawSitePage makes it, where each sub-model link whose part area is
// narrower or lower than kLeastTapTarget also holds a transparent area of at least that size
// centred on the part (class "pad"), under the part area so that the part keeps its title and
// its mark. Nothing painted changes; other markup comes back as it is.
std::string WithTapTargets(const std::string& svg);

}  // namespace kalvaro
