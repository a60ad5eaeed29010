#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace kalvaro {

// Names the pages of a site after its models. A page name is made only of ASCII letters,
// digits, "-", "_" and ".", does not start with "." (hidden) or end with "." or a blank, is
// no device name Windows reserves (CON, NUL, COM1...), and is short enough for every file
// system; names that differ only in letter case count as the same, so that a site copied to
// a system that ignores case keeps every page.
class SitePageNames final {
 public:
  // The page file for a model ("Counter4.html"), different from every name handed out before.
  std::string Add(std::string_view modelName);

 private:
  std::unordered_set<std::string> taken_;  // lower-case stems
};

// The stem a name turns into before it is made unique: every other character is "_".
std::string SafeFileStem(std::string_view name);

// A relative link as a URL path: every byte but ASCII letters, digits, "-", ".", "_", "~"
// and the "/" between folders written as %XX, so that no name can end the link, start a
// query or a fragment, or reach outside the site.
std::string PercentEncodePath(std::string_view path);

}  // namespace kalvaro
