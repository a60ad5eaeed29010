#pragma once

#include <string_view>

namespace kalvaro {

// The style sheet every page of a site links to (site.css): screen, phone width and print.
std::string_view SiteStyleSheet();

// The script of the index page (site.js): the tree's expand and collapse buttons and the
// search over the index that search-index.js assigns to window.kalvaroSearchIndex. Plain
// JavaScript, no library, nothing fetched: pages opened from the file system may not fetch.
std::string_view SiteScript();

}  // namespace kalvaro
