/*
 * Compares two versions of a model's schematic page and gathers which components and wires were
 * removed, added or changed. Both texts are parsed first, so a malformed page throws before any
 * comparison. Component changes then come from the schematic diff, wire changes from the parsed
 * wires.
 */
#include "model/page_review.h"

#include <algorithm>
#include <set>

#include "model/errors.h"
#include "model/page_text.h"
#include "model/schematic_diff.h"

namespace kalvaro {
namespace {

PageText ReadPage(const ModelRecord& model) {
  try {
    return ReadPageText(model.SchematicLines);
  } catch (const FormatError& error) {
    throw error.In(model.FileName);
  }
}

}  // namespace

PageReview ReviewPages(const ModelRecord& old, const ModelRecord& now) {
  const PageText oldPage = ReadPage(old), nowPage = ReadPage(now);
  PageReview review;
  review.OldWireScale = oldPage.WireScale;
  review.NewWireScale = nowPage.WireScale;
  std::vector<Difference> differences;
  DiffSchematics(old.SchematicLines, now.SchematicLines, differences);
  // Several differences can name the same pair of components; the set keeps each pair once,
  // ordered by old index and then by new index.
  std::set<std::pair<int, int>> changed;
  for (const Difference& d : differences) {
    if (d.OldComponent >= 0 && d.NewComponent >= 0)
      changed.emplace(d.OldComponent, d.NewComponent);
    else if (d.Change == ChangeKind::Removed && d.OldComponent >= 0)
      review.RemovedComponents.push_back(d.OldComponent);
    else if (d.Change == ChangeKind::Added && d.NewComponent >= 0)
      review.AddedComponents.push_back(d.NewComponent);
  }
  review.ChangedComponents.assign(changed.begin(), changed.end());
  const WireChanges wires = CompareWires(oldPage.Wires, nowPage.Wires);
  review.RemovedWires = wires.Removed;
  review.AddedWires = wires.Added;
  return review;
}

}  // namespace kalvaro
