/*
 * Hides and shows rows of the view by a walk over the whole tree, and leaves the model untouched.
 * The first text typed saves which groups are open; later texts only filter again, and clearing
 * the text shows all rows and restores those groups. The walk goes depth first, because a group's
 * visibility depends on what was kept below it.
 */
#include "viewer/panels/tree_filter.h"

#include <QTreeView>

namespace kalvaro {
namespace {

// An entry counts as within itself, so the kept entry is shown along with its groups.
bool IsWithin(const QModelIndex& entry, const QModelIndex& ancestor) {
  for (QModelIndex up = entry; up.isValid(); up = up.parent())
    if (up == ancestor) return true;
  return false;
}

}  // namespace

bool TreeFilter::Names(const QString& entryText, const QString& filterText) {
  return entryText.contains(filterText, Qt::CaseInsensitive);
}

void TreeFilter::SetText(const QString& text, const QModelIndex& keep) {
  if (text == text_) return;
  const bool wasActive = IsActive();
  // Only when going from no filter to one: later texts would find the groups that the filter
  // itself opened.
  if (!wasActive) RememberOpenGroups();
  text_ = text;
  if (IsActive()) {
    Apply(keep);
    return;
  }
  ShowAllRows(QModelIndex());
  ReopenGroups(keep);
}

void TreeFilter::Apply(const QModelIndex& keep) {
  if (!IsActive() || view_.model() == nullptr) return;
  FilterRows(QModelIndex(), false, keep);
}

bool TreeFilter::Hides(const QModelIndex& entry) const {
  if (!IsActive()) return false;
  // The groups above are checked too, since a row can be out of sight without being marked hidden
  // itself.
  for (QModelIndex up = entry; up.isValid(); up = up.parent())
    if (view_.isRowHidden(up.row(), up.parent())) return true;
  return false;
}

bool TreeFilter::Names(const QModelIndex& entry) const {
  for (QModelIndex up = entry; up.isValid(); up = up.parent())
    if (Names(up.data(Qt::DisplayRole).toString(), text_)) return true;
  return false;
}

// The view's own hidden-row store is only touched for rows whose state changes: each change
// costs the view a layout pass and a persistent index.
bool TreeFilter::FilterRows(const QModelIndex& parent, bool groupNamed, const QModelIndex& keep) {
  const QAbstractItemModel& model = *view_.model();
  bool anyShown = false;
  for (int row = 0, rows = model.rowCount(parent); row < rows; ++row) {
    const QModelIndex entry = model.index(row, 0, parent);
    const bool named = groupNamed || Names(entry.data(Qt::DisplayRole).toString(), text_);
    // Runs for a named group too, to bring back rows that an earlier text hid. With Half and Full
    // in group Adders, "half" hides Full; "add" then names the group and shows both again.
    const bool childShown = model.hasChildren(entry) && FilterRows(entry, named, keep);
    const bool shown = named || childShown || (keep.isValid() && IsWithin(keep, entry));
    // Equal values mean that the row's state is the opposite of what is wanted.
    if (view_.isRowHidden(row, parent) == shown) view_.setRowHidden(row, parent, !shown);
    if (childShown && !view_.isExpanded(entry)) view_.expand(entry);
    anyShown = anyShown || shown;
  }
  return anyShown;
}

void TreeFilter::ShowAllRows(const QModelIndex& parent) {
  const QAbstractItemModel* model = view_.model();
  if (model == nullptr) return;
  for (int row = 0, rows = model->rowCount(parent); row < rows; ++row) {
    if (view_.isRowHidden(row, parent)) view_.setRowHidden(row, parent, false);
    const QModelIndex entry = model->index(row, 0, parent);
    if (model->hasChildren(entry)) ShowAllRows(entry);
  }
}

// A group keeps its open state inside a closed group too.
void TreeFilter::RememberOpenGroups() {
  openBefore_.clear();
  const QAbstractItemModel* model = view_.model();
  if (model == nullptr) return;
  // The invalid index stands for the root, whose rows are the top entries.
  std::vector<QModelIndex> pending{QModelIndex()};
  while (!pending.empty()) {
    const QModelIndex parent = pending.back();
    pending.pop_back();
    for (int row = 0, rows = model->rowCount(parent); row < rows; ++row) {
      const QModelIndex entry = model->index(row, 0, parent);
      if (!model->hasChildren(entry)) continue;
      // Stored as a persistent index, which follows its row when the tree changes during
      // filtering.
      if (view_.isExpanded(entry)) openBefore_.emplace_back(entry);
      pending.push_back(entry);
    }
  }
}

// The entry kept through the filter stays in sight: its groups open.
void TreeFilter::ReopenGroups(const QModelIndex& keep) {
  // Closes the groups the filter opened before the remembered ones are opened again.
  view_.collapseAll();
  for (const QPersistentModelIndex& group : openBefore_)
    if (group.isValid()) view_.expand(group);
  openBefore_.clear();
  // An invalid keep has an invalid parent, so nothing is opened.
  for (QModelIndex up = keep.parent(); up.isValid(); up = up.parent())
    view_.expand(up);
  if (keep.isValid()) view_.scrollTo(keep);
}

}  // namespace kalvaro
