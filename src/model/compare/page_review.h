#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "model/formats/model_record.h"
#include "model/symbols/wire_segments.h"

namespace kalvaro {

// What a comparison of two versions of a model found on its page, as a review picture
// colours it: components by their index on the old or the new page, wire pieces at the
// wire scale of their page text.
struct PageReview {
  std::vector<int> RemovedComponents;                  // old page
  std::vector<int> AddedComponents;                    // new page
  std::vector<std::pair<int, int>> ChangedComponents;  // old and new page: moved, turned...
  std::vector<WireSegment> RemovedWires;               // at OldWireScale
  std::vector<WireSegment> AddedWires;                 // at NewWireScale
  std::int32_t OldWireScale = 5;
  std::int32_t NewWireScale = 5;
};

// Compares the pages of two models (see DiffSchematics); FormatError naming the model when
// either page does not read, since then there is nothing to draw.
PageReview ReviewPages(const ModelRecord& old, const ModelRecord& now);

// A model only one version holds: its whole page added (the new version) or removed (the
// old one); FormatError naming the model when its page does not read.
PageReview ReviewAddedPage(const ModelRecord& now);
PageReview ReviewRemovedPage(const ModelRecord& old);

}  // namespace kalvaro
