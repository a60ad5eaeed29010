/*
 * Builds the text rows of the structure report, one per part and numbered from 1. Both
 * StructureByGates overloads give the same columns: one walks parts already read, the other reads
 * them one at a time from a loaded model.
 */
#include "model/formats/structure_rows.h"

#include "model/formats/part_kinds.h"

namespace kalvaro {

std::string StructureRowLabel(int row) {
  return (row <= 9 ? "Part 0" : "Part  ") + std::to_string(row);
}

std::string PinsText(const std::vector<std::int32_t>& pinValues) {
  std::string text = "Pins=[";
  for (std::int32_t value : pinValues)
    text += " " + std::to_string(value);
  return text + "]";
}

std::vector<StructureRow> StructureByGates(const std::vector<Part>& parts) {
  std::vector<StructureRow> rows;
  rows.reserve(parts.size());
  for (const Part& part : parts) {
    // The size before the push is the zero-based row, so the first part becomes "Part 01".
    rows.push_back({StructureRowLabel(static_cast<int>(rows.size()) + 1), PartKindName(part.Kind),
                    PinsText(part.PinValues)});
  }
  return rows;
}

std::vector<StructureRow> StructureByGates(const ModelFile& model) {
  std::vector<StructureRow> rows;
  std::int32_t count = model.NumberOfParts();
  rows.reserve(static_cast<std::size_t>(count));
  // One Part is reused for each read.
  Part part;
  for (std::int32_t i = 0; i < count; ++i) {
    model.ReadPart(i, part);
    rows.push_back({StructureRowLabel(i + 1), PartKindName(part.Kind), PinsText(part.PinValues)});
  }
  return rows;
}

}  // namespace kalvaro
