/*
 * All edits lie in one list, and place_ counts how many of them are done, so undo and redo only
 * move that number and hand out the edit on either side of it. Nothing here applies an edit: the
 * caller reads it, carries it out and steps. The saved place is a second position in the same
 * list, which Modified compares with the first.
 */
#include "library/edit_history.h"

#include <algorithm>
#include <utility>

namespace kalvaro {

void EditHistory::Push(LibraryEdit edit) {
  edits_.resize(place_);
  // With three edits and place_ at 1, the second and third are dropped, so a saved place of 2 or 3
  // can no longer be reached by stepping.
  if (saved_ && *saved_ > place_) saved_.reset();
  edits_.push_back(std::move(edit));
  ++place_;
}

void EditHistory::Clear() {
  edits_.clear();
  place_ = 0;
  saved_ = 0;
}

// The pointer goes into edits_: a Push or Clear ends its life, a step does not.
const LibraryEdit* EditHistory::NextUndo() const {
  return place_ > 0 ? &edits_[place_ - 1] : nullptr;
}

const LibraryEdit* EditHistory::NextRedo() const {
  return place_ < edits_.size() ? &edits_[place_] : nullptr;
}

bool EditHistory::StepBack() {
  if (place_ == 0) return false;
  --place_;
  return true;
}

bool EditHistory::StepForward() {
  if (place_ == edits_.size()) return false;
  ++place_;
  return true;
}

bool EditHistory::Modified() const {
  if (!saved_) return true;
  const std::size_t from = std::min(*saved_, place_);
  const std::size_t to = std::max(*saved_, place_);
  // Saved at 1 with place_ at 3 looks at edits 1 and 2; equal places give an empty range and so
  // false.
  return std::any_of(edits_.begin() + static_cast<std::ptrdiff_t>(from),
                     edits_.begin() + static_cast<std::ptrdiff_t>(to),
                     [](const LibraryEdit& edit) { return edit.MarksModified; });
}

namespace {

template <typename T>
void Follow(T& current, const T& from, const T& to) {
  if (from != to) current = to;
}

}  // namespace

ViewSettings ApplySettingsChange(const ViewSettings& current, const ViewSettings& from,
                                 const ViewSettings& to) {
  // A setting left out of this list would keep its current value through undo and redo.
  ViewSettings result = current;
  Follow(result.SheetColor, from.SheetColor, to.SheetColor);
  Follow(result.WireColor, from.WireColor, to.WireColor);
  Follow(result.Zoom, from.Zoom, to.Zoom);
  Follow(result.AloneColor, from.AloneColor, to.AloneColor);
  Follow(result.ShowGrid, from.ShowGrid, to.ShowGrid);
  Follow(result.ShowGridLines, from.ShowGridLines, to.ShowGridLines);
  Follow(result.AloneMode, from.AloneMode, to.AloneMode);
  Follow(result.ShowBlockSymbol, from.ShowBlockSymbol, to.ShowBlockSymbol);
  Follow(result.Method, from.Method, to.Method);
  return result;
}

}  // namespace kalvaro
