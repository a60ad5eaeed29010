// Page descriptions come from model files, which may be damaged: parsing and orienting any
// text must end in elements or a kalvaro::Error, never a crash or a runaway allocation.
// Byte 0 picks the zoom (1 ... 60), byte 1 the orientation flags, the rest is the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/symbols/symbol_description.h"
#include "model/symbols/symbol_orientation.h"
#include "model/text/errors.h"

namespace {

kalvaro::TextSize MeasureByLength(const std::string&, int points, const std::string& text) {
  return {static_cast<std::int32_t>(text.size()), points / 2};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::int32_t zoom = data[0] % 60 + 1;
  const std::uint8_t flags = data[1];
  std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  kalvaro::SymbolDescription description;
  try {
    description.FillRecordList(text);
    description.ParseDescription(zoom);
    // Every element read has its two records.
    if (description.Records.size() < 2 * description.Elements.size() + 3) __builtin_trap();
    kalvaro::PixelRect bounds{1, 2, 3, 4};
    const kalvaro::Orientation orientation{(flags & 4) != 0, (flags & 2) != 0, (flags & 1) != 0};
    kalvaro::OrientSymbol(description, orientation, bounds, zoom, MeasureByLength);
  } catch (const kalvaro::Error&) {
  }
  return 0;
}
