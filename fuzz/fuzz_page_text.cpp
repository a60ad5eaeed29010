// A page text comes from a model file, which may be damaged: reading any text, then laying
// the page out as the window does (every symbol parsed and oriented, every component and
// wire moved to the zoom) and once more one zoom step up, must end in a page or a
// kalvaro::Error, never a crash or a runaway allocation. Byte 0 picks the zoom (1 ... 60),
// the rest is the text, cut into lines as a model file's section is.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "drawing/page_layout.h"
#include "model/formats/page_text.h"
#include "model/text/errors.h"
#include "model/text/text_lines.h"

namespace {

// Every component gets its own copy of its symbol's elements, so a valid page of many
// components on one long symbol line lays out to far more memory than its text holds. The
// product is bounded here so that a fuzz run finds faults instead of the memory limit.
constexpr std::size_t kMaxInputBytes = std::size_t{1} << 16;
constexpr std::size_t kMaxCopiedSymbolBytes = std::size_t{1} << 22;

kalvaro::TextSize MeasureByLength(const std::string&, int points, const std::string& text) {
  return {static_cast<std::int32_t>(text.size()), points / 2};
}

bool LayoutStaysSmall(const kalvaro::PageText& text) {
  std::size_t longest = 0;
  for (const std::string& line : text.SymbolLines)
    longest = std::max(longest, line.size());
  return text.Components.size() * longest <= kMaxCopiedSymbolBytes;
}

kalvaro::Page PageOf(kalvaro::PageText text) {
  kalvaro::Page page;
  page.State = text.State;
  page.Data.Components = std::move(text.Components);
  page.Data.Wires = std::move(text.Wires);
  page.Data.SymbolLines = std::move(text.SymbolLines);
  page.Zoom = text.WireScale;
  return page;
}

void LayOut(kalvaro::Page page, std::int32_t zoom) {
  try {
    kalvaro::LayoutPage(page, page.Zoom, zoom, MeasureByLength);
    kalvaro::ZoomIn(page, zoom, MeasureByLength);
  } catch (const kalvaro::Error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > kMaxInputBytes) return 0;
  const std::int32_t zoom = data[0] % 60 + 1;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  kalvaro::PageText page;
  try {
    page = kalvaro::ReadPageText(kalvaro::SplitTextLines(text));
  } catch (const kalvaro::Error&) {
    return 0;
  }
  // The reader promises that every component names a symbol line.
  for (const kalvaro::PlacedComponent& component : page.Components) {
    if (component.SymbolIndex < 0 ||
        static_cast<std::size_t>(component.SymbolIndex) >= page.SymbolLines.size())
      __builtin_trap();
  }
  if (LayoutStaysSmall(page)) LayOut(PageOf(std::move(page)), zoom);
  return 0;
}
