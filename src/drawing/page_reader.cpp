#include "drawing/page_reader.h"

#include <array>
#include <cstddef>
#include <optional>

#include "drawing/page_layout.h"
#include "model/errors.h"
#include "model/field_lists.h"
#include "model/model_record.h"
#include "model/numbers.h"
#include "model/schematic_lines.h"

namespace kalvaro {
namespace {

constexpr std::size_t kHeaderSlots = 35;

struct HeaderValues {
  std::int32_t FromScale = 0;
  std::int32_t LastComponent = -1;
  std::int32_t LastWire = -1;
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
    return *Optional(k, name);
  }

  const std::string& Text(std::size_t k) const { return slots_[k]; }

  static std::string Place(std::size_t k, const char* name) {
    return LinePlace(0, "header") + ", field " + std::to_string(k) + " (" + name + ")";
  }

 private:
  std::array<std::string, kHeaderSlots> slots_;
  std::size_t count_;
};

void ReadTextMode(const std::string& mode, PageState& state) {
  state.ShowTexts = mode == "1" || mode == "2";
  state.ShowValue = mode == "1" || mode == "3";
}

std::int32_t ReadLastIndex(const HeaderFields& fields, std::size_t k, const char* name) {
  std::int32_t last = fields.Required(k, name);
  if (last < -1)
    throw FormatError("", HeaderFields::Place(k, name),
                      "last index " + std::to_string(last) + " is below -1");
  return last;
}

HeaderValues ReadHeader(const std::string& line, PageState& state) {
  HeaderFields fields(line);
  HeaderValues header;
  header.FromScale = fields.Required(0, "scale");
  if (header.FromScale <= 0)
    throw FormatError("", HeaderFields::Place(0, "scale"),
                      "scale " + std::to_string(header.FromScale) + " is not above 0");
  header.LastComponent = ReadLastIndex(fields, 1, "last component");
  header.LastWire = ReadLastIndex(fields, 2, "last wire");
  state.TextColor = fields.Optional(4, "text colour").value_or(state.TextColor);
  state.SheetWidth = fields.Optional(6, "sheet width").value_or(state.SheetWidth);
  state.SheetHeight = fields.Optional(7, "sheet height").value_or(state.SheetHeight);
  state.ScrollX = fields.Optional(9, "scroll x").value_or(state.ScrollX);
  state.ScrollY = fields.Optional(10, "scroll y").value_or(state.ScrollY);
  ReadTextMode(fields.Text(16), state);
  return header;
}

// The counts are checked against the lines before anything is allocated for them.
void CheckLineCount(const HeaderValues& header, std::size_t lineCount) {
  std::int64_t needed =
      1 + (std::int64_t{header.LastComponent} + 1) + (std::int64_t{header.LastWire} + 1);
  if (needed > static_cast<std::int64_t>(lineCount))
    throw FormatError("", LinePlace(0, "header"),
                      "it announces " + std::to_string(header.LastComponent + 1) +
                          " components and " + std::to_string(header.LastWire + 1) +
                          " wires, but the schematic text has only " + std::to_string(lineCount) +
                          " lines");
}

template <class ParseFn>
auto ParseLine(std::size_t index, const std::string& what, ParseFn&& parse) {
  try {
    return parse();
  } catch (const FormatError& error) {
    throw error.Within(LinePlace(index, what));
  }
}

void CheckSymbolIndexes(const PageData& data) {
  for (std::size_t i = 0; i < data.Components.size(); ++i) {
    std::int32_t index = data.Components[i].SymbolIndex;
    if (index >= 0 && static_cast<std::size_t>(index) < data.SymbolLines.size()) continue;
    throw FormatError(
        "", LinePlace(i + 1, "component " + std::to_string(i)) + ", field 0 (symbol index)",
        "symbol index " + std::to_string(index) + " names no symbol line (the page has " +
            std::to_string(data.SymbolLines.size()) + ")");
  }
}

Page ReadPage(const std::vector<std::string>& lines, std::int32_t& fromScale) {
  if (lines.empty()) throw FormatError("", "schematic text", "there is no header line");
  Page page;
  HeaderValues header = ReadHeader(lines[0], page.State);
  CheckLineCount(header, lines.size());
  fromScale = header.FromScale;
  PageData& data = page.Data;
  const auto components = static_cast<std::size_t>(header.LastComponent + 1);
  const auto wires = static_cast<std::size_t>(header.LastWire + 1);
  data.Components.reserve(components);
  for (std::size_t i = 0; i < components; ++i)
    data.Components.push_back(ParseLine(i + 1, "component " + std::to_string(i),
                                        [&] { return ParseComponent(lines[i + 1]); }));
  data.Wires.reserve(wires);
  for (std::size_t j = 0; j < wires; ++j) {
    std::size_t index = components + 1 + j;
    data.Wires.push_back(
        ParseLine(index, "wire " + std::to_string(j), [&] { return ParseWire(lines[index]); }));
  }
  data.LastComponent = header.LastComponent;
  data.LastWire = header.LastWire;
  data.SymbolLines.assign(lines.begin() + static_cast<std::ptrdiff_t>(components + wires + 1),
                          lines.end());
  CheckSymbolIndexes(data);
  page.Zoom = fromScale;
  return page;
}

}  // namespace

Page ParsePage(const std::vector<std::string>& lines, const std::string& source, std::int32_t zoom,
               const TextMeasure& measure) {
  try {
    std::int32_t fromScale = 0;
    Page page = ReadPage(lines, fromScale);
    LayoutPage(page, fromScale, zoom, measure);
    return page;
  } catch (const FormatError& error) {
    throw error.In(source);
  }
}

Page ReadModelPage(const ModelRecord& model, std::int32_t zoom, const TextMeasure& measure) {
  return ParsePage(model.SchematicLines, model.FileName, zoom, measure);
}

}  // namespace kalvaro
