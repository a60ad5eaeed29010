/*
 * Finds components by text, without regard to letter case. SearchText folds the query once, while
 * each text it is compared with is folded at the time of the test. Both FindComponents overloads
 * apply the same ComponentMatches and differ only in where the symbol name comes from.
 */
#include "model/symbols/component_search.h"

#include <algorithm>

#include "model/formats/part_kinds.h"
#include "model/text/utf8.h"

namespace kalvaro {
namespace {

// Capitals lie 0x20 below their small letters in both ranges: U+00C9 becomes U+00E9.
char32_t FoldLetter(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  // Latin-1 capitals, but for the multiplication sign between them.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  return c;
}

std::string Fold(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = ReadUtf8Char(text, i);
    AppendUtf8(folded, FoldLetter(c.CodePoint));
    // Advancing by at least one byte keeps the loop from standing still if a character is reported
    // with size 0.
    i += std::max<std::size_t>(c.Size, 1);
  }
  return folded;
}

}  // namespace

SearchText::SearchText(std::string_view query) : folded_(Fold(query)) {}

bool SearchText::FoundIn(std::string_view text) const {
  // An empty query would be found at the start of every text, so it is made to match nothing.
  return !folded_.empty() && Fold(text).find(folded_) != std::string::npos;
}

bool ComponentMatches(const PlacedComponent& component, const std::string& symbolName,
                      const SearchText& query) {
  if (query.FoundIn(symbolName) || query.FoundIn(PartKindName(component.KindCode))) return true;
  return std::any_of(component.Vars.begin(), component.Vars.end(),
                     [&](const ValueText& var) { return query.FoundIn(var.Text); });
}

std::vector<int> FindComponents(const std::vector<PlacedComponent>& components,
                                const SearchText& query) {
  std::vector<int> hits;
  if (query.Empty()) return hits;
  for (std::size_t i = 0; i < components.size(); ++i)
    if (ComponentMatches(components[i], components[i].Name, query))
      hits.push_back(static_cast<int>(i));
  return hits;
}

std::vector<int> FindComponents(const PageText& page, const SearchText& query) {
  std::vector<int> hits;
  if (query.Empty()) return hits;
  for (std::size_t i = 0; i < page.Components.size(); ++i) {
    const PlacedComponent& c = page.Components[i];
    // A negative index turns into a huge unsigned one and fails the range test below; the
    // component then has an empty symbol name but can still match by kind or value text.
    const auto symbol = static_cast<std::size_t>(c.SymbolIndex);
    const std::string name =
        symbol < page.SymbolLines.size() ? SymbolLineName(page.SymbolLines[symbol]) : "";
    if (ComponentMatches(c, name, query)) hits.push_back(static_cast<int>(i));
  }
  return hits;
}

std::string ComponentLabel(const PlacedComponent& component, const std::string& symbolName) {
  if (!component.Vars.empty() && !component.Vars.front().Text.empty())
    return component.Vars.front().Text;
  return symbolName;
}

std::string SymbolLineName(const std::string& symbolLine) {
  // Without a comma, find gives npos and the whole line is the name.
  return symbolLine.substr(0, symbolLine.find(','));
}

}  // namespace kalvaro
