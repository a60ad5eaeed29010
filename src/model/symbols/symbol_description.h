#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/symbols/page_records.h"

namespace kalvaro {

// The drawing engine's parse state: the record list of the description being parsed and the
// element list of the last parse, with its header values. Whoever owns one parses into it
// again and again; whoever needs a symbol's elements after the next parse copies them.
class SymbolDescription final {
 public:
  static constexpr std::size_t kFieldSlots = 801;

  // Cuts the text at every ";": n semicolons give n + 1 records, the last one possibly empty.
  void FillRecordList(std::string_view text);

  // Parses the record list at a zoom (pixel = Ceil(unit * zoom / 5)). Throws FormatError naming
  // the record and field at the first fault; the header values and the elements before the
  // failing one are written by then, as they would be by a reader that stops there.
  void ParseDescription(std::int32_t zoom);

  std::vector<std::string> Records;
  std::vector<SymbolElement> Elements;  // as many as the header announces
  std::int32_t SymbolWidth = 0;
  std::int32_t SymbolHeight = 0;
  std::string SymbolName;
  std::int32_t DrawZoom = 5;
};

}  // namespace kalvaro
