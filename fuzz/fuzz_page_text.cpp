// A page text comes from a model file, which may be damaged: reading any text, then parsing
// and orienting the symbol of every component as a layout would, must end in a page or a
// kalvaro::Error, never a crash or a runaway allocation. Byte 0 picks the zoom (1 ... 60),
// the rest is the text, cut into lines as a model file's section is.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "model/errors.h"
#include "model/page_text.h"
#include "model/symbol_description.h"
#include "model/symbol_orientation.h"
#include "model/text_lines.h"

namespace {

kalvaro::TextSize MeasureByLength(const std::string&, int points, const std::string& text) {
  return {static_cast<std::int32_t>(text.size()), points / 2};
}

// Each symbol and orientation once, as the layout's cache does: a page of many components
// costs no more than its symbols.
void LaySymbols(const kalvaro::PageText& page, std::int32_t zoom) {
  std::set<std::pair<std::int32_t, int>> laid;
  for (const kalvaro::PlacedComponent& component : page.Components) {
    const kalvaro::Orientation& o = component.Orientation;
    const int flags = (o.MirrorX ? 1 : 0) + (o.MirrorY ? 2 : 0) + (o.SwapAxes ? 4 : 0);
    if (!laid.insert({component.SymbolIndex, flags}).second) continue;
    // The reader promises that every component names a symbol line.
    if (component.SymbolIndex < 0 ||
        static_cast<std::size_t>(component.SymbolIndex) >= page.SymbolLines.size())
      __builtin_trap();
    kalvaro::SymbolDescription symbol;
    try {
      symbol.FillRecordList(page.SymbolLines[static_cast<std::size_t>(component.SymbolIndex)]);
      symbol.ParseDescription(zoom);
      kalvaro::PixelRect bounds;
      kalvaro::OrientSymbol(symbol, o, bounds, zoom, MeasureByLength);
    } catch (const kalvaro::Error&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::int32_t zoom = data[0] % 60 + 1;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  kalvaro::PageText page;
  try {
    page = kalvaro::ReadPageText(kalvaro::SplitTextLines(text));
  } catch (const kalvaro::Error&) {
    return 0;
  }
  LaySymbols(page, zoom);
  return 0;
}
