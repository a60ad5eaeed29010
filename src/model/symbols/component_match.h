#pragma once

#include "model/compare/diff_matching.h"
#include "model/formats/page_text.h"

namespace kalvaro {

// Pairs the components of two versions of a page. A name (see ComponentName) given once on
// each page pairs its two components. The rest pair by kind, symbol name and position; then,
// among components whose name is missing or repeated, by kind, symbol name and name in page
// order. What stays unpaired was removed or added.
Matching MatchComponents(const PageText& old, const PageText& now);

}  // namespace kalvaro
