#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/formats/page_text.h"
#include "model/symbols/page_records.h"

namespace kalvaro {

// A search text as finding compares it: letters folded to lower case (ASCII and Latin-1,
// the letters model files can hold), everything else as it is.
class SearchText {
 public:
  explicit SearchText(std::string_view query);
  bool Empty() const { return folded_.empty(); }
  // Whether text contains the query, without regard to letter case.
  bool FoundIn(std::string_view text) const;

 private:
  std::string folded_;
};

// Whether a component matches: its symbol's name, its kind's name or one of its value texts
// contains the query.
bool ComponentMatches(const PlacedComponent& component, const std::string& symbolName,
                      const SearchText& query);

// The indexes of the components of a laid-out page that match, in page order (components
// of a laid-out page carry their symbol's name).
std::vector<int> FindComponents(const std::vector<PlacedComponent>& components,
                                const SearchText& query);

// The same on a page text not laid out: the symbol names come from the symbol lines.
std::vector<int> FindComponents(const PageText& page, const SearchText& query);

// A component's name for a list of hits: its first value text (the reference, as U1 or CNT1)
// when it has one, else its symbol's name.
std::string ComponentLabel(const PlacedComponent& component, const std::string& symbolName);

// The symbol name a symbol line starts with.
std::string SymbolLineName(const std::string& symbolLine);

}  // namespace kalvaro
