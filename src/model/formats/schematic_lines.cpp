/*
 * Parses single component and wire lines in two stages: SplitRecords divides the line into its
 * fields, then SplitFields divides a field that is itself a list. Each stage fills a fixed array
 * of slots, and the counts read from the text are checked against those sizes before they are used
 * to index a slot. Nested parsers report only their own place, and WithinField adds the enclosing
 * field to it.
 */
#include "model/formats/schematic_lines.h"

#include <array>
#include <cstddef>
#include <string>

#include "model/text/errors.h"
#include "model/text/field_lists.h"
#include "model/text/numbers.h"

namespace kalvaro {
namespace {

// Slot counts of the field arrays. They bound what a line can hold: stored files were
// written for these limits, so fields beyond them are ignored rather than refused.
constexpr std::size_t kPlacementSlots = 6;
constexpr std::size_t kVarSlots = 501;
constexpr std::size_t kPointSlots = 5;
constexpr std::size_t kComponentSlots = 8;
constexpr std::size_t kWireSlots = 91;

// One count field, then four fields per value text.
constexpr std::int32_t kMaxVarCount = (kVarSlots - 1) / 4;
// Two leading fields, then one field per point.
constexpr std::int32_t kMaxLastPoint = kWireSlots - 3;

template <std::size_t N>
using Fields = std::array<std::string, N>;

std::string Ordinal(std::size_t index) {
  return std::to_string(index + 1);
}

// Rethrows a fault of a nested parser with the outer place in front.
template <class ParseFn>
auto WithinField(const char* place, ParseFn&& parse) {
  try {
    return parse();
  } catch (const FormatError& error) {
    throw error.Within(place);
  }
}

UnitPoint ParseVarPoint(const Fields<kVarSlots>& fields, std::size_t first, std::size_t index) {
  UnitPoint point;
  point.X = StrToInt(fields[first], [&] { return "value text " + Ordinal(index) + ", x"; });
  point.Y = StrToInt(fields[first + 1], [&] { return "value text " + Ordinal(index) + ", y"; });
  return point;
}

// Returns a count from 0 to 125, the limit being (501 - 1) / 4. At 125 the last text starts at
// slot 1 + 4 * 124 = 497 and its y is in slot 500, the last one.
std::int32_t ParseVarCount(const std::string& field) {
  std::int32_t count = StrToInt(field, [] { return std::string("value text count"); });
  if (count < 0) return 0;
  if (count > kMaxVarCount)
    throw FormatError("", "value text count",
                      "value text count " + std::to_string(count) + " exceeds the " +
                          std::to_string(kMaxVarCount) + " a line can hold");
  return count;
}

// Returns an index from -1, a wire without points, to 88. At 88 there are 89 points in slots 2 to
// 90, which exactly fills the 91 slots.
std::int32_t ParseLastPoint(const std::string& field) {
  std::int32_t last = StrToInt(field, [] { return std::string("field 0 (last point index)"); });
  if (last < -1)
    throw FormatError("", "field 0 (last point index)",
                      "last point index " + std::to_string(last) + " is below -1");
  if (last > kMaxLastPoint)
    throw FormatError("", "field 0 (last point index)",
                      "last point index " + std::to_string(last) + " exceeds the " +
                          std::to_string(kMaxLastPoint) + " a line can hold");
  return last;
}

// The point array is shared by all points of a wire on purpose: a point written without
// "," keeps the y of the point before it, as stored files expect.
PixelPoint ParseWirePoint(const std::string& text, Fields<kPointSlots>& coordinates,
                          std::size_t index) {
  // After "10,20" a point written "30" overwrites only the x slot, giving 30,20.
  SplitFields(text, coordinates);
  auto place = [&](const char* axis) {
    return "field " + std::to_string(index + 2) + " (point " + Ordinal(index) + "), " + axis;
  };
  PixelPoint point;
  point.X = StrToInt(coordinates[0], [&] { return place("x"); });
  point.Y = StrToInt(coordinates[1], [&] { return place("y"); });
  return point;
}

}  // namespace

// Returns the numbers in text order, so the corner's y comes before its x and the caller has to
// swap them.
std::array<std::int32_t, 4> ParsePlacement(std::string_view text) {
  static constexpr std::array<const char*, 4> kNames = {"x", "y", "corner y", "corner x"};
  Fields<kPlacementSlots> fields;
  SplitFields(text, fields);
  std::array<std::int32_t, 4> numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i)
    numbers[i] =
        StrToInt(fields[i], [&] { return "number " + Ordinal(i) + " (" + kNames[i] + ")"; });
  return numbers;
}

Orientation ParseOrientation(std::string_view text) {
  Fields<kPlacementSlots> fields;
  SplitFields(text, fields);
  // The flags are compared as text, not parsed as numbers, so an unexpected value reads as unset
  // instead of raising an error.
  return Orientation{fields[0] == "1", fields[1] == "1", fields[2] == "1"};
}

std::vector<ValueText> ParseVars(std::string_view text) {
  Fields<kVarSlots> fields;
  SplitFields(text, fields);
  std::vector<ValueText> vars(static_cast<std::size_t>(ParseVarCount(fields[0])));
  for (std::size_t k = 0; k < vars.size(); ++k) {
    // Slot 0 holds the count, so text 0 uses slots 1 to 4 and text 2 starts at slot 9, with its
    // text in 10, x in 11 and y in 12.
    std::size_t first = 1 + 4 * k;
    vars[k].Shown = fields[first] == "1";
    vars[k].Text = fields[first + 1];
    vars[k].Offset = ParseVarPoint(fields, first + 2, k);
  }
  return vars;
}

PlacedComponent ParseComponent(std::string_view line) {
  Fields<kComponentSlots> fields;
  SplitRecords(line, fields);
  PlacedComponent component;
  component.SymbolIndex = StrToInt(fields[0], [] { return std::string("field 0 (symbol index)"); });
  component.KindCode = StrToInt(fields[1], [] { return std::string("field 1 (kind code)"); });
  // ParsePlacement names only the number at fault, so the field is added here.
  auto placement = WithinField("field 2 (placement)", [&] { return ParsePlacement(fields[2]); });
  component.Position = UnitPoint{placement[0], placement[1]};
  // The corner is written y first.
  component.Extent = UnitPoint{placement[3], placement[2]};
  component.Orientation = ParseOrientation(fields[3]);
  component.Vars = WithinField("field 4 (value texts)", [&] { return ParseVars(fields[4]); });
  component.TextsHidden = false;
  return component;
}

Wire ParseWire(std::string_view line) {
  Fields<kWireSlots> fields;
  SplitRecords(line, fields);
  Wire wire;
  // A last index of -1 gives a count of 0, and the loop below then reads no point.
  const auto count = static_cast<std::size_t>(std::int64_t{ParseLastPoint(fields[0])} + 1);
  wire.IsBus = fields[1] == "0";
  wire.LinePoints.resize(count);
  // Declared outside the loop so that a point without a y finds the previous one still in its
  // slot.
  Fields<kPointSlots> coordinates;
  for (std::size_t k = 0; k < count; ++k)
    wire.LinePoints[k] = ParseWirePoint(fields[k + 2], coordinates, k);
  return wire;
}

}  // namespace kalvaro
