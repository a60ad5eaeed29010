#pragma once

#include <vector>

#include "model/compare/difference.h"
#include "model/formats/model_record.h"

namespace kalvaro {

// What changed from old to now, in a stable order: the part table (parts matched by name:
// kind, pins, reals, flags), the ports (by name: kind, value), the symbol extras (records
// and lines), the used models, the block values and texts, the saved symbol, then the
// schematic (see DiffSchematics). Nothing for two models that hold the same.
std::vector<Difference> DiffModels(const ModelRecord& old, const ModelRecord& now);

}  // namespace kalvaro
