/*
 * Parses a schematic text into a PageText, working from the header down. ReadHeader fills the page
 * state and yields the component and wire counts, which fix where each group of lines begins;
 * whatever follows the wires is taken as symbol lines. The counts must pass CheckLineCount before
 * a line is indexed, and symbol indexes can be checked only once the symbol lines are in place.
 * Faults are FormatErrors whose place is built by LinePlace.
 */
#include "model/formats/page_text.h"

#include <array>
#include <cstddef>
#include <optional>

#include "model/formats/schematic_lines.h"
#include "model/text/errors.h"
#include "model/text/field_lists.h"
#include "model/text/numbers.h"

namespace kalvaro {
namespace {

constexpr std::size_t kHeaderSlots = 35;

// What the header announces, as counts: a last index may be the largest 32-bit integer, so
// its count is taken in 64 bits before any arithmetic. The lists are sized from the counts
// once they are checked against the lines.
struct HeaderCounts {
  std::int64_t Components = 0;
  std::int64_t Wires = 0;
};

std::string LinePlace(std::size_t index, const std::string& what) {
  return "schematic text line " + std::to_string(index + 1) + " (" + what + ")";
}

// Header fields that a short header leaves out keep the start values of the page state;
// fields that are there must be integers.
class HeaderFields {
 public:
  explicit HeaderFields(const std::string& line) : count_(SplitFields(line, slots_)) {}

  std::optional<std::int32_t> Optional(std::size_t k, const char* name) const {
    if (k >= count_) return std::nullopt;
    return StrToInt(slots_[k], [&] { return Place(k, name); });
  }

  std::int32_t Required(std::size_t k, const char* name) const {
    if (k >= count_) throw FormatError("", Place(k, name), "the header has no such field");
    // The check above guarantees that Optional returns a value here.
    return *Optional(k, name);
  }

  const std::string& Text(std::size_t k) const { return slots_[k]; }

  static std::string Place(std::size_t k, const char* name) {
    return LinePlace(0, "header") + ", field " + std::to_string(k) + " (" + name + ")";
  }

 private:
  // Must stay declared before count_: members are initialised in declaration order, and the
  // initialiser of count_ writes into these slots.
  std::array<std::string, kHeaderSlots> slots_;
  std::size_t count_;
};

// "1" turns on both flags, "2" only the texts, "3" only the value; other text turns both off
// without an error.
void ReadTextMode(const std::string& mode, PageState& state) {
  state.ShowTexts = mode == "1" || mode == "2";
  state.ShowValue = mode == "1" || mode == "3";
}

// Turns a stored last index into a count: 4 means five entries and -1 means none.
std::int64_t ReadCount(const HeaderFields& fields, std::size_t k, const char* name) {
  const std::int32_t last = fields.Required(k, name);
  if (last < -1)
    throw FormatError("", HeaderFields::Place(k, name),
                      "last index " + std::to_string(last) + " is below -1");
  return std::int64_t{last} + 1;
}

HeaderCounts ReadHeader(const std::string& line, PageText& page) {
  HeaderFields fields(line);
  page.WireScale = fields.Required(0, "scale");
  if (page.WireScale <= 0)
    throw FormatError("", HeaderFields::Place(0, "scale"),
                      "scale " + std::to_string(page.WireScale) + " is not above 0");
  HeaderCounts counts;
  counts.Components = ReadCount(fields, 1, "last component");
  counts.Wires = ReadCount(fields, 2, "last wire");
  PageState& state = page.State;
  // Fields the header lacks fall back to the PageState defaults, such as 800 for the sheet sizes.
  state.TextColor = fields.Optional(4, "text colour").value_or(state.TextColor);
  state.SheetWidth = fields.Optional(6, "sheet width").value_or(state.SheetWidth);
  state.SheetHeight = fields.Optional(7, "sheet height").value_or(state.SheetHeight);
  state.ScrollX = fields.Optional(9, "scroll x").value_or(state.ScrollX);
  state.ScrollY = fields.Optional(10, "scroll y").value_or(state.ScrollY);
  ReadTextMode(fields.Text(16), state);
  return counts;
}

// The counts are checked against the lines before anything is allocated for them.
void CheckLineCount(const HeaderCounts& counts, std::size_t lineCount) {
  // The 1 is the header line: 3 components and 2 wires need at least 6 lines. Surplus lines are no
  // fault, since they are the symbol lines.
  const std::int64_t needed = 1 + counts.Components + counts.Wires;
  if (needed > static_cast<std::int64_t>(lineCount))
    throw FormatError("", LinePlace(0, "header"),
                      "it announces " + std::to_string(counts.Components) + " components and " +
                          std::to_string(counts.Wires) +
                          " wires, but the schematic text has only " + std::to_string(lineCount) +
                          " lines");
}

// Runs one line parser and puts the line's place in front of its FormatError, because the parsers
// know only the field at fault. Other exceptions pass through unchanged.
template <class ParseFn>
auto ParseLine(std::size_t index, const std::string& what, ParseFn&& parse) {
  try {
    return parse();
  } catch (const FormatError& error) {
    throw error.Within(LinePlace(index, what));
  }
}

void CheckSymbolIndexes(const PageText& page) {
  for (std::size_t i = 0; i < page.Components.size(); ++i) {
    std::int32_t index = page.Components[i].SymbolIndex;
    // The sign is tested first, as a negative index cast to size_t would become a huge number.
    if (index >= 0 && static_cast<std::size_t>(index) < page.SymbolLines.size()) continue;
    throw FormatError(
        "", LinePlace(i + 1, "component " + std::to_string(i)) + ", field 0 (symbol index)",
        "symbol index " + std::to_string(index) + " names no symbol line (the page has " +
            std::to_string(page.SymbolLines.size()) + ")");
  }
}

}  // namespace

PageText ReadPageText(const std::vector<std::string>& lines) {
  if (lines.empty()) throw FormatError("", "schematic text", "there is no header line");
  PageText page;
  const HeaderCounts counts = ReadHeader(lines[0], page);
  CheckLineCount(counts, lines.size());
  const auto components = static_cast<std::size_t>(counts.Components);
  const auto wires = static_cast<std::size_t>(counts.Wires);
  page.Components.reserve(components);
  for (std::size_t i = 0; i < components; ++i)
    page.Components.push_back(ParseLine(i + 1, "component " + std::to_string(i),
                                        [&] { return ParseComponent(lines[i + 1]); }));
  page.Wires.reserve(wires);
  for (std::size_t j = 0; j < wires; ++j) {
    std::size_t index = components + 1 + j;
    page.Wires.push_back(
        ParseLine(index, "wire " + std::to_string(j), [&] { return ParseWire(lines[index]); }));
  }
  // CheckLineCount keeps this start within the lines. With 3 components and 2 wires it is index 6;
  // when there are exactly 6 lines, the list is empty.
  page.SymbolLines.assign(lines.begin() + static_cast<std::ptrdiff_t>(components + wires + 1),
                          lines.end());
  CheckSymbolIndexes(page);
  return page;
}

}  // namespace kalvaro
