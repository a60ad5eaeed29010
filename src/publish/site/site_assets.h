#pragma once

#include <string_view>

namespace kalvaro {

// The style sheet every page of a site links to (site.css): screen, phone width and print.
std::string_view SiteStyleSheet();

// The script of every page (site.js): on the index the tree's expand and collapse buttons
// and the search over the index that search-index.js assigns to window.kalvaroSearchIndex;
// on a model page the drawing's full size button and a search hit brought to the middle of
// the view. Plain JavaScript, no library, nothing fetched: pages opened from the file system
// may not fetch. A page works without it, only without those.
std::string_view SiteScript();

}  // namespace kalvaro
