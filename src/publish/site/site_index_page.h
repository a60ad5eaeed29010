#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kalvaro {

// One entry of the tree the index shows, in tree order with its depth (0 at the top).
struct SiteTreeItem {
  int Depth = 0;
  std::string Text;
  std::string Link;  // a model's page, percent-encoded; empty for a group
  std::string Id;    // the anchor a group's breadcrumb links to; empty for a model
};

// The site's index.html: the library's title, the search box and the collapsible tree.
// Every text is escaped; links must be percent-encoded already.
std::string IndexPageHtml(const std::string& title, std::size_t modelCount,
                          const std::vector<SiteTreeItem>& tree);

}  // namespace kalvaro
