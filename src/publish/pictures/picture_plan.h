#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "publish/publish_source.h"

namespace kalvaro {

// The pictures of one packed model file and where they go: each place a path below the
// export folder without its ending ("Gates/Combinational/Mux2"), UTF-8 with "/" between names,
// in tree order. A model the tree files twice is drawn once and written to both places.
struct ModelPictures {
  std::size_t File = 0;  // index into the library's Files
  std::vector<std::string> Places;
};

// Models the tree does not file go into a folder of this name at the top of the export.
inline constexpr const char* kNotInTreeFolder = "Not in the tree";

// Where every model of the library goes, in tree order: folders follow the tree's groups, a
// model filed under another model entry goes into a folder named after that model, and all
// names are made safe (see FolderNames). An entry is a model when its text names a packed
// file, as in the tree on screen; the packed model files (*.mod) no entry names follow in
// packing order, in kNotInTreeFolder, or at the top when the library has no model entries
// at all. endings are the ones each model's pictures take (".png", ".symbol.png").
std::vector<ModelPictures> PlanPictures(const PublishSource& source,
                                        const std::vector<std::string>& endings);

}  // namespace kalvaro
