/*
 * Prepares a page read from text so that nets can be found on it, then finds them. Each component
 * gets its pins from its symbol line, parsed and oriented at the zoom, and the wire points are
 * brought to the same zoom; pins and wires meet only if both use one grid. Bad input ends in a
 * FormatError, not in a partly laid out page.
 */
#include "model/nets/page_text_nets.h"

#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/symbols/symbol_description.h"
#include "model/symbols/symbol_orientation.h"
#include "model/symbols/symbol_pins.h"
#include "model/symbols/units.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

// Only bounds and pin labels are measured, and nets read neither.
TextSize NoTextSize(const std::string&, int, const std::string&) {
  return {};
}

// What one parse yields for all components that share a symbol line and orientation.
struct PinnedSymbol {
  std::string Name;
  std::shared_ptr<const std::vector<SymbolElement>> Elements;
  std::vector<ComponentPin> Pins;
};

PinnedSymbol PinSymbol(const std::string& line, const Orientation& orientation, std::int32_t zoom) {
  SymbolDescription parsed;
  parsed.FillRecordList(line);
  parsed.ParseDescription(zoom);
  PixelRect bounds;
  // Orienting comes before the elements are moved out and the pins are read, so that the pins lie
  // where the turned or mirrored symbol has them.
  OrientSymbol(parsed, orientation, bounds, zoom, NoTextSize);
  PinnedSymbol symbol;
  symbol.Name = parsed.SymbolName;
  symbol.Elements = std::make_shared<const std::vector<SymbolElement>>(std::move(parsed.Elements));
  symbol.Pins = SymbolPins(*symbol.Elements, zoom);
  return symbol;
}

// Valid indexes run from 0 to one less than the number of lines: with three lines, 3 throws, and
// so does -1. The reference returned points into the page.
const std::string& SymbolLine(const PageText& page, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= page.SymbolLines.size())
    throw FormatError("", "symbol " + std::to_string(index),
                      "no symbol line has this index (the page has " +
                          std::to_string(page.SymbolLines.size()) + ")");
  return page.SymbolLines[static_cast<std::size_t>(index)];
}

// Components of one symbol line and orientation share one parse, as in the drawing's layout:
// a large page names few symbols.
void PinComponents(PageText& page, std::int32_t zoom) {
  std::map<std::pair<std::int32_t, int>, PinnedSymbol> symbols;
  for (PlacedComponent& c : page.Components) {
    const Orientation& o = c.Orientation;
    // The three flags take separate bits, so the eight orientations get distinct numbers: MirrorX
    // with SwapAxes gives 5.
    const std::pair key{c.SymbolIndex,
                        (o.MirrorX ? 1 : 0) + (o.MirrorY ? 2 : 0) + (o.SwapAxes ? 4 : 0)};
    auto found = symbols.find(key);
    // Parsing happens only on a miss, so a symbol line that no component uses is not parsed and
    // cannot fail the page.
    if (found == symbols.end())
      found = symbols.emplace(key, PinSymbol(SymbolLine(page, c.SymbolIndex), o, zoom)).first;
    c.Name = found->second.Name;
    c.Elements = ComponentElements(found->second.Elements);
    c.Pins = found->second.Pins;
  }
}

// The range is checked on the 64-bit result, before narrowing could wrap it. The wire index serves
// only the error message and counts from 0.
std::int32_t RegridPoint(std::int32_t value, std::int32_t fromScale, std::int32_t zoom,
                         std::size_t wire) {
  const std::int64_t moved = Regrid(value, fromScale, zoom);
  if (moved < std::numeric_limits<std::int32_t>::min() ||
      moved > std::numeric_limits<std::int32_t>::max())
    throw FormatError("", "wire " + std::to_string(wire),
                      "point " + std::to_string(moved) + " is out of range");
  return static_cast<std::int32_t>(moved);
}

void RegridWires(PageText& page, std::int32_t zoom) {
  // The scale matters only to wires, so a page without them passes whatever its scale.
  if (!page.Wires.empty() && page.WireScale <= 0)
    throw FormatError("", "header", "scale " + std::to_string(page.WireScale) + " is not above 0");
  for (std::size_t w = 0; w < page.Wires.size(); ++w) {
    for (PixelPoint& p : page.Wires[w].LinePoints)
      p = {RegridPoint(p.X, page.WireScale, zoom, w), RegridPoint(p.Y, page.WireScale, zoom, w)};
  }
}

}  // namespace

// Wire points must still be in WireScale on entry. That field is left unchanged, so laying out the
// result again would convert its wires a second time.
PageText LayOutPins(PageText page, std::int32_t zoom) {
  PinComponents(page, zoom);
  RegridWires(page, zoom);
  return page;
}

PageTextNets FindPageTextNets(PageText page) {
  PageTextNets result{LayOutPins(std::move(page), kNetZoom), {}};
  // The nets are found on the page stored in the result, so their indexes refer to that page's
  // components and wires.
  result.Nets = FindNets(result.Page.Components, result.Page.Wires, kNetZoom);
  return result;
}

}  // namespace kalvaro
