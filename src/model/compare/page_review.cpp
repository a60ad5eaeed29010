/*
 * Turns the comparison of two model pages into the component indexes and wire pieces that a
 * picture needs. ReviewPages sorts the differences from DiffSchematics by which component indexes
 * they carry, and takes the wires straight from CompareWires. For a page that only one version
 * has, no differences are computed: every component is listed and the wires are compared with an
 * empty list.
 */
#include "model/compare/page_review.h"

#include <algorithm>
#include <set>

#include "model/compare/connection_line.h"
#include "model/compare/schematic_diff.h"
#include "model/formats/page_text.h"
#include "model/text/errors.h"

namespace kalvaro {
namespace {

// Adds the model's file name to the error, since the caller may have passed two models.
PageText ReadPage(const ModelRecord& model) {
  try {
    return ReadPageText(model.SchematicLines);
  } catch (const FormatError& error) {
    throw error.In(model.FileName);
  }
}

std::vector<int> AllComponents(const PageText& page) {
  std::vector<int> indexes(page.Components.size());
  for (std::size_t i = 0; i < indexes.size(); ++i)
    indexes[i] = static_cast<int>(i);
  return indexes;
}

}  // namespace

PageReview ReviewAddedPage(const ModelRecord& now) {
  const PageText page = ReadPage(now);
  PageReview review;
  review.NewWireScale = page.WireScale;
  review.AddedComponents = AllComponents(page);
  review.AddedWires = CompareWires({}, page.Wires).Added;
  return review;
}

PageReview ReviewRemovedPage(const ModelRecord& old) {
  const PageText page = ReadPage(old);
  PageReview review;
  review.OldWireScale = page.WireScale;
  review.RemovedComponents = AllComponents(page);
  review.RemovedWires = CompareWires(page.Wires, {}).Removed;
  return review;
}

PageReview ReviewPages(const ModelRecord& old, const ModelRecord& now) {
  // Both pages are read before comparing, so a page that does not read throws here and
  // DiffSchematics does not fall back to comparing lines.
  const PageText oldPage = ReadPage(old), nowPage = ReadPage(now);
  PageReview review;
  review.OldWireScale = oldPage.WireScale;
  review.NewWireScale = nowPage.WireScale;
  std::vector<Difference> differences;
  DiffSchematics(old.SchematicLines, now.SchematicLines, differences);
  // A component that was both moved and turned gives two differences; the set keeps its pair once,
  // in order of the old index.
  std::set<std::pair<int, int>> changed;
  for (const Difference& d : differences) {
    // A connection names a component to point at, but the component itself is unchanged.
    if (IsConnectionDifference(d)) continue;
    // This test must come first: a value text removed from a paired component has the kind Removed
    // but carries both indexes, and its component is changed, not removed.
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
