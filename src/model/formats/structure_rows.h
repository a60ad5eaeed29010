#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/formats/model_file.h"

namespace kalvaro {

// One row of the structure by gates report: the part's label, its kind name and its pins.
struct StructureRow {
  std::string Label;     // "Part 01" ... "Part 09", then "Part  10" (two blanks)
  std::string KindName;  // the part kind's display name
  std::string Pins;      // "Pins=[ 3 5 7]", or "Pins=[]" for a part without pins
};

std::string StructureRowLabel(int row);
std::string PinsText(const std::vector<std::int32_t>& pinValues);

// One row per part, in the part table's order.
std::vector<StructureRow> StructureByGates(const std::vector<Part>& parts);
// Reads every part of a loaded model into its row.
std::vector<StructureRow> StructureByGates(const ModelFile& model);

}  // namespace kalvaro
