// The block symbol of a model: an outer and an inner box with one pin per port on the left,
// right or bottom edge, followed by the extra elements the model's symbol extras hold.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/formats/model_record.h"
#include "model/symbols/block_symbol.h"
#include "model/symbols/units.h"
#include "model/text/errors.h"
#include "model/text/field_lists.h"
#include "model/text/numbers.h"

namespace kalvaro {
namespace {

constexpr std::int32_t kRightEdge = 10;
constexpr std::int32_t kLeftEdge = 11;
constexpr std::int32_t kBottomEdge = 12;

constexpr const char* kExtrasPlace = "section 3 (symbol extras)";
constexpr const char* kBlockTextsPlace = "section 5 (block texts)";

// A port group: ports with a common stem and consecutive indexes share one range pin.
struct PortGroup {
  std::string Stem;
  std::string Label;
  std::int32_t Last = 0;
  std::int32_t First = 0;
  bool IsRange = false;
  std::int32_t Kind = 0;
};

struct ExtrasHeader {
  std::int64_t Count = 0;  // E0
  std::int64_t Width = 0;  // E1
  std::int64_t Top = 0;    // E2
};

// The two generators differ only in these points.
struct Variant {
  bool JoinRanges;           // Data joins ports into groups, Sample keeps each port
  bool RoundTopToGrid;       // Sample puts the boxes on the grid
  std::int64_t SidePadding;  // added to each measured left or right label
  std::int64_t FirstPin;     // number of the first pin emitted
};

constexpr Variant kData{true, false, 5, 0};
constexpr Variant kSample{false, true, 0, 1};

std::string Num(std::int64_t value) {
  return std::to_string(value);
}

void CheckLines(const ModelRecord& model) {
  const std::size_t extras = model.SymbolExtras.size();
  if (extras < 4) {
    throw FormatError(model.FileName, kExtrasPlace,
                      "the text holds " + Num(static_cast<std::int64_t>(extras)) +
                          " lines, fewer than the four a block symbol needs (extra element "
                          "count, extra width, top offset, extra elements)");
  }
  if (model.BlockTexts.empty()) {
    throw FormatError(model.FileName, kBlockTextsPlace,
                      "the text holds no line, so the block has no name");
  }
}

std::int32_t ExtrasInteger(const ModelRecord& model, std::size_t line, const char* meaning) {
  try {
    return StrToInt(model.SymbolExtras[line], [&] {
      return std::string(kExtrasPlace) + ", line " + Num(static_cast<std::int64_t>(line)) + " (" +
             meaning + ")";
    });
  } catch (const FormatError& error) {
    throw error.In(model.FileName);
  }
}

// An extras text that announces no element contributes neither width nor offset, and its
// element line is left out so that a stale one cannot follow the pins.
ExtrasHeader ReadExtras(const ModelRecord& model, const Variant& variant) {
  ExtrasHeader extras{ExtrasInteger(model, 0, "extra element count"),
                      ExtrasInteger(model, 1, "extra width"),
                      ExtrasInteger(model, 2, "top offset")};
  if (extras.Count == 0) {
    extras.Width = 0;
    extras.Top = 0;
  }
  if (variant.RoundTopToGrid) extras.Top = CeilDiv(extras.Top, 5) * 5;
  return extras;
}

std::int32_t PortIndex(const ModelRecord& model, std::int32_t port, const std::string& name) {
  try {
    return StrToInt(KeepDigits(name), [&] {
      return "section 2 (port table), port " + Num(port) + ", name " + QuoteForMessage(name);
    });
  } catch (const FormatError& error) {
    throw FormatError(model.FileName, error.Place(),
                      "its digits make a number beyond the signed 32-bit range");
  }
}

PortGroup SingleGroup(const ModelRecord& model, std::int32_t port, const Port& entry) {
  PortGroup group;
  group.Stem = StripDigits(entry.Name);
  group.Label = group.Stem;
  group.First = group.Last = PortIndex(model, port, entry.Name);
  group.Kind = entry.Kind;
  return group;
}

// Each port is compared with the last group only, so X1, Y, X2 stay three groups.
std::vector<PortGroup> DataGroups(const ModelRecord& model) {
  std::vector<PortGroup> groups;
  for (std::size_t at = 0; at < model.Ports.size(); ++at) {
    const Port& entry = model.Ports[at];
    const auto j = static_cast<std::int32_t>(at);
    if (!groups.empty()) {
      PortGroup& last = groups.back();
      const std::int32_t index = PortIndex(model, j, entry.Name);
      if (entry.Kind == last.Kind && StripDigits(entry.Name) == last.Stem &&
          std::int64_t{index} == std::int64_t{last.Last} + 1) {
        last.Last = index;
        last.IsRange = true;
        last.Label = last.Stem + "=[" + Num(last.First) + ".." + Num(last.Last) + "]";
        continue;
      }
    }
    groups.push_back(SingleGroup(model, j, entry));
  }
  return groups;
}

// Every port under its stored name, digits and marks included.
std::vector<PortGroup> SampleGroups(const ModelRecord& model) {
  std::vector<PortGroup> groups;
  for (const Port& entry : model.Ports) {
    PortGroup group;
    group.Stem = entry.Name;
    group.Label = entry.Name;
    group.Kind = entry.Kind;
    groups.push_back(std::move(group));
  }
  return groups;
}

struct BlockSize {
  std::int64_t H = 0;  // grid steps of 5 units
  std::int64_t W = 0;
};

BlockSize MeasureGroups(const std::vector<PortGroup>& groups, const Variant& variant,
                        const LabelWidth& width) {
  std::int64_t right = 0, left = 0, bottom = 0, sideWidth = 0, bottomWidth = 0;
  for (const PortGroup& group : groups) {
    if (group.Kind == kRightEdge || group.Kind == kLeftEdge) {
      ++(group.Kind == kRightEdge ? right : left);
      sideWidth = std::max(sideWidth, std::int64_t{width(group.Label)} + variant.SidePadding);
    } else if (group.Kind == kBottomEdge) {
      ++bottom;
      bottomWidth = std::max(bottomWidth, std::int64_t{width(group.Label)});
    }
  }
  BlockSize size;
  size.H = CeilDiv(bottomWidth + 5 * std::max(right, left) + 10, 5);
  size.W = CeilDiv(std::max(5 * std::max(bottom + 3, std::int64_t{8}), sideWidth), 5);
  return size;
}

std::string PinAttributes(const PortGroup& group, std::int64_t number) {
  const PortLabel label = SplitPortLabel(group.Label);
  const std::string head = "7," + label.Label + "," + Num(number) + ",";
  const std::string range = "," + Num(group.First) + "," + Num(group.Last) + ",0";
  switch (group.Kind) {
    case kRightEdge:
      return group.IsRange ? head + "5,1,0,0,-1,0," + label.Inversion + range
                           : head + "01,1,0,0,1,0," + label.Inversion + ",0";
    case kLeftEdge:
      return group.IsRange ? head + "4,1,0,0,1,0," + label.Inversion + range
                           : head + "0,1,0,0,1,0," + label.Inversion + ",0";
    default:
      return group.IsRange ? head + "6,1,0,0,-1,-1,0" + range
                           : head + "02,1,0,0,1,0," + label.Inversion + ",0";
  }
}

// Pins run from the outer box 2 units inwards, across the band between the boxes.
std::string PinCoordinates(std::int32_t kind, std::int64_t k, const BlockSize& size,
                           const ExtrasHeader& extras) {
  const std::int64_t y = 5 * (k - 1) + 10 + extras.Top;
  const std::int64_t x = 5 * (k - 1) + 15;
  const std::int64_t bottom = 5 * size.H + 5 + extras.Top;
  switch (kind) {
    case kRightEdge:
      return Num(5 * size.W) + "," + Num(y) + "," + Num(5 * size.W - 2) + "," + Num(y) + ",0";
    case kLeftEdge:
      return "10," + Num(y) + ",12," + Num(y) + ",0";
    default:
      return Num(x) + "," + Num(bottom) + "," + Num(x) + "," + Num(bottom - 2) + ",0";
  }
}

// The pin records of every group on an edge, and how many pins they make.
std::int64_t AppendPins(std::string& out, const std::vector<PortGroup>& groups,
                        const BlockSize& size, const ExtrasHeader& extras, const Variant& variant) {
  std::int64_t emitted = 0, right = 0, left = 0, bottom = 0;
  for (const PortGroup& group : groups) {
    std::int64_t k = 0;
    if (group.Kind == kRightEdge)
      k = ++right;
    else if (group.Kind == kLeftEdge)
      k = ++left;
    else if (group.Kind == kBottomEdge)
      k = ++bottom;
    else
      continue;
    out += PinAttributes(group, variant.FirstPin + emitted) + ";";
    out += PinCoordinates(group.Kind, k, size, extras) + ";";
    ++emitted;
  }
  return emitted;
}

// The block's texts and their positions: the parser skips both records.
std::string BlockTextRecords(const std::vector<std::string>& texts) {
  const std::int64_t n = static_cast<std::int64_t>(texts.size());
  std::string out = "601,1," + Num(n);
  for (const std::string& text : texts)
    out += "," + text;
  for (std::int64_t i = 0; i < n; ++i)
    out += ",1";
  out += ",0;";
  for (std::int64_t i = 0; i < n; ++i)
    out += "-5," + Num(5 * i) + ",";
  return out + "0,0;";
}

std::string BoxRecords(const BlockSize& size, const ExtrasHeader& extras) {
  const std::int64_t top = extras.Top;
  const std::int64_t right = 5 * size.W;
  const std::int64_t bottom = 5 * size.H + 5 + top;
  return "1,16775679,0,0,0,0;10," + Num(top) + "," + Num(right) + "," + Num(bottom) +
         ",0;1,16371652,1792,0,0,0;12," + Num(top + 2) + "," + Num(right - 2) + "," +
         Num(bottom - 2) + ",0;";
}

std::string BuildBlockSymbol(const ModelRecord& model, const Variant& variant,
                             const LabelWidth& width) {
  CheckLines(model);
  const ExtrasHeader extras = ReadExtras(model, variant);
  const std::vector<PortGroup> groups =
      variant.JoinRanges ? DataGroups(model) : SampleGroups(model);
  const BlockSize size = MeasureGroups(groups, variant, width);

  std::string pins;
  const std::int64_t pinCount = AppendPins(pins, groups, size, extras, variant);
  const std::string& name = model.BlockTexts.front();
  std::string out = name + "," + Num(pinCount + 2 + extras.Count) + "," +
                    Num(5 * size.W + 10 + extras.Width) + "," + Num(5 * size.H + 10 + extras.Top) +
                    ",15,20,45,5,115,200,0,0,0;";
  out += BlockTextRecords(model.BlockTexts);
  out += BoxRecords(size, extras);
  out += pins;
  return extras.Count == 0 ? out : out + model.SymbolExtras[3];
}

}  // namespace

std::string BuildDataSymbol(const ModelRecord& model, const LabelWidth& width) {
  return BuildBlockSymbol(model, kData, width);
}

std::string BuildSampleSymbol(const ModelRecord& model, const LabelWidth& width) {
  return BuildBlockSymbol(model, kSample, width);
}

}  // namespace kalvaro
