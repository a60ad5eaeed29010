#pragma once

#include <string>
#include <string_view>

namespace kalvaro {

// Qt's SVG writer opens a group for every change of the painter's state, whether or not
// anything is drawn before the next: many groups are empty, and runs of groups with the
// same attributes follow one another. This drops the empty groups and joins each group
// with the next when their opening tags are the same, which draws the same picture with a
// fraction of the markup. Anything that is not a group is copied as it stands.
std::string JoinSvgGroups(std::string_view svg);

}  // namespace kalvaro
