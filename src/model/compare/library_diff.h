#pragma once

#include <map>
#include <string>
#include <vector>

#include "model/compare/difference.h"
#include "model/formats/library_file.h"

namespace kalvaro {

// What changed between two versions of a library, in a stable order: the settings lines,
// the files removed, added and renamed (a removed and an added file of the same bytes), the
// tree (see DiffTrees), then the files changed, each model file with the differences inside
// it (see DiffModels). The order in which a library packs its files is no difference.
struct LibraryDiff {
  std::vector<Difference> Differences;
  // For each changed model file in Differences (by its name there): what changed inside it.
  std::map<std::string, std::vector<Difference>> ModelDifferences;
  // Changed model files that do not read in one version: compared by their bytes alone.
  std::vector<std::string> Faults;

  bool Empty() const { return Differences.empty(); }
};

// The tree file takes part through its entries; it is listed as a changed file only when its
// bytes differ and its entries do not. sources name the libraries in messages.
LibraryDiff DiffLibraries(const LibraryImage& old, const LibraryImage& now,
                          const std::string& oldSource, const std::string& nowSource);

}  // namespace kalvaro
