/*
 * Keeps the library's entries as a one-column Qt item model in which a number under kIconRole
 * tells model entries from group entries. Replace builds the tree from lines with depths and Lines
 * turns it back into such lines; places and text searches follow the depth-first order TreeOrder
 * yields. Replace makes each entry a group entry, so IconPass has to run before model entries can
 * be told apart. In-place edits go through setData, which tidies the text and calls the two
 * handlers around the change.
 */
#include "library/model_tree.h"

#include <algorithm>
#include <utility>

#include "model/text/codepage.h"

namespace kalvaro {

ModelTree::ModelTree() {
  setColumnCount(1);
  setHorizontalHeaderLabels({QStringLiteral("Model Liste")});
}

void ModelTree::SetEditingHandler(std::function<void(const QModelIndex&)> handler) {
  editing_ = std::move(handler);
}

void ModelTree::SetEditedHandler(std::function<void(const QModelIndex&)> handler) {
  edited_ = std::move(handler);
}

// The item has no owner until the caller appends it to a parent in the model.
QStandardItem* ModelTree::NewItem(const QString& text, int icon) const {
  auto* item = new QStandardItem(text);
  item->setData(icon, kIconRole);
  return item;
}

void ModelTree::Replace(const std::vector<TreeLine>& lines) {
  removeRows(0, rowCount());
  // Each entry joins the model as it is made: items given a parent outside the model do not
  // learn the model when that parent joins it later.
  std::vector<QStandardItem*> path{invisibleRootItem()};  // the last entry at each depth
  for (const TreeLine& line : lines) {
    QStandardItem* item = NewItem(QString::fromStdString(line.Text), kGroupIcon);
    // A line can go at most one level below the line before it, and a negative depth counts as 0.
    // Depths 0, 3 give 0, 1: after the first line path holds the root and that entry, so the
    // second is capped at 1.
    const std::size_t depth = std::min<std::size_t>(std::max(line.Depth, 0), path.size() - 1);
    // Cutting path to depth + 1 leaves the parent at its back. The root at path[0] is never cut,
    // so back() is always there.
    path.resize(depth + 1);
    path.back()->appendRow(item);
    path.push_back(item);
  }
}

std::vector<TreeLine> ModelTree::Lines() const {
  std::vector<TreeLine> lines;
  for (const QModelIndex& entry : TreeOrder()) {
    int depth = 0;
    // Depth is the number of valid parents, so a top-level entry gets 0. A depth that Replace
    // capped is therefore given back as capped, not as it was read.
    for (QModelIndex up = entry.parent(); up.isValid(); up = up.parent())
      ++depth;
    lines.push_back({depth, TextUtf8(entry)});
  }
  return lines;
}

std::vector<QModelIndex> ModelTree::TreeOrder() const {
  std::vector<QModelIndex> order;
  std::vector<QModelIndex> pending;
  // Rows are pushed last to first so that the first row is popped first. For A with child B, then
  // C: C and A are pushed, A is popped and pushes B, and the order comes out A, B, C.
  for (int row = rowCount() - 1; row >= 0; --row)
    pending.push_back(index(row, 0));
  while (!pending.empty()) {
    QModelIndex entry = pending.back();
    pending.pop_back();
    order.push_back(entry);
    for (int row = rowCount(entry) - 1; row >= 0; --row)
      pending.push_back(index(row, 0, entry));
  }
  return order;
}

// A place counts from 0 in tree order, so adding or removing an entry earlier in the tree shifts
// it.
std::optional<std::size_t> ModelTree::PlaceOf(const QModelIndex& entry) const {
  if (!entry.isValid()) return std::nullopt;
  const std::vector<QModelIndex> order = TreeOrder();
  const auto found = std::find(order.begin(), order.end(), entry);
  if (found == order.end()) return std::nullopt;
  return static_cast<std::size_t>(found - order.begin());
}

QModelIndex ModelTree::EntryAt(std::optional<std::size_t> place) const {
  if (!place) return {};
  const std::vector<QModelIndex> order = TreeOrder();
  return *place < order.size() ? order[*place] : QModelIndex();
}

QString ModelTree::Text(const QModelIndex& entry) {
  return entry.data(Qt::DisplayRole).toString();
}

std::string ModelTree::TextUtf8(const QModelIndex& entry) {
  return Text(entry).toStdString();
}

int ModelTree::Icon(const QModelIndex& entry) {
  return entry.data(kIconRole).toInt();
}

bool ModelTree::IsModelEntry(const QModelIndex& entry) {
  return entry.isValid() && Icon(entry) == kModelIcon;
}

// An invalid index is neither a model nor a group entry. An entry without an icon number reads as
// 0 and so counts as a group.
bool ModelTree::IsGroupEntry(const QModelIndex& entry) {
  return entry.isValid() && Icon(entry) != kModelIcon;
}

int ModelTree::DrawnIcon(int icon, bool expanded) {
  if (icon == kModelIcon) return icon;
  return expanded ? kOpenGroupIcon : kGroupIcon;
}

void ModelTree::IconPass(const std::function<bool(const std::string& text)>& namesFile) {
  for (const QModelIndex& entry : TreeOrder()) {
    const int icon = namesFile(TextUtf8(entry)) ? kModelIcon : kGroupIcon;
    // Only item data changes here, not rows, so the indexes collected by TreeOrder stay valid
    // through the loop.
    if (Icon(entry) != icon) itemFromIndex(entry)->setData(icon, kIconRole);
  }
}

QModelIndex ModelTree::FirstModelEntry() const {
  for (const QModelIndex& entry : TreeOrder()) {
    if (IsModelEntry(entry)) return entry;
  }
  return {};
}

QModelIndex ModelTree::FindText(const QString& text) const {
  for (const QModelIndex& entry : TreeOrder()) {
    if (Text(entry) == text) return entry;
  }
  return {};
}

QStringList ModelTree::GroupEntryTexts() const {
  QStringList texts;
  for (const QModelIndex& entry : TreeOrder()) {
    if (IsGroupEntry(entry)) texts.append(Text(entry));
  }
  return texts;
}

QModelIndex ModelTree::ChildText(const QModelIndex& parent, const QString& text) const {
  // Looks at direct children only; of two with the same text, the upper one is returned.
  for (int row = 0; row < rowCount(parent); ++row) {
    const QModelIndex child = index(row, 0, parent);
    if (Text(child) == text) return child;
  }
  return {};
}

// The text goes into the item directly, past setData: it is not tidied and neither handler runs,
// so callers pass text that is already fit for the tree file.
QModelIndex ModelTree::AddEntry(const QModelIndex& parent, const QString& text, int icon) {
  QStandardItem* parentItem = parent.isValid() ? itemFromIndex(parent) : invisibleRootItem();
  QStandardItem* item = NewItem(text, icon);
  parentItem->appendRow(item);
  return item->index();
}

QModelIndex ModelTree::AddSibling(const QModelIndex& entry, const QString& text, int icon) {
  return AddEntry(entry.isValid() ? entry.parent() : QModelIndex(), text, icon);
}

void ModelTree::RemoveEntry(const QModelIndex& entry) {
  if (entry.isValid()) removeRow(entry.row(), entry.parent());
}

QStandardItem* ModelTree::ParentItem(QStandardItem* item) {
  // Qt reports no parent for a top-level item, so the invisible root has to be put in for it.
  return item->parent() != nullptr ? item->parent() : invisibleRootItem();
}

bool ModelTree::IsWithin(const QModelIndex& entry, const QModelIndex& ancestor) const {
  // The walk starts at entry itself, so an entry is within itself and Move refuses a drop onto the
  // dragged entry.
  for (QModelIndex up = entry; up.isValid(); up = up.parent()) {
    if (up == ancestor) return true;
  }
  return false;
}

QModelIndex ModelTree::Move(const QModelIndex& selected, DropTarget drop,
                            const QModelIndex& target) {
  if (!selected.isValid() || drop == DropTarget::Elsewhere) return {};
  QStandardItem* newParent = invisibleRootItem();
  QStandardItem* before = nullptr;
  // A drop below the last entry needs no target: the entry goes to the end of the top level.
  // Otherwise OnEntry makes it the target's last child, and Indentation puts it right before the
  // target as a sibling.
  if (drop != DropTarget::BelowLast) {
    if (!target.isValid() || IsWithin(target, selected)) return {};
    QStandardItem* targetItem = itemFromIndex(target);
    if (drop == DropTarget::OnEntry) {
      newParent = targetItem;
    } else {
      newParent = ParentItem(targetItem);
      before = targetItem;
    }
  }
  QStandardItem* moving = itemFromIndex(selected);
  // takeRow detaches the row without deleting it, so moving and its subtree live on, but the old
  // indexes do not; hence the new one is returned. Moving row 0 before row 2 takes it out first,
  // the target slides to row 1, and the entry is inserted there.
  QList<QStandardItem*> row = ParentItem(moving)->takeRow(moving->row());
  // Taking the row may have shifted the entry it goes before.
  newParent->insertRow(before != nullptr ? before->row() : newParent->rowCount(), row);
  return moving->index();
}

QString ModelTree::Tidy(const QString& text) {
  QString tidy = text;
  // Line ends turn into spaces before the leading blanks are counted, so those at the start go
  // too: CR, LF, TAB, "A" becomes "A".
  tidy.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  qsizetype lead = 0;
  while (lead < tidy.size() &&
         (tidy[lead] == QLatin1Char('\t') || tidy[lead] == QLatin1Char(' '))) {
    ++lead;
  }
  // Going to Windows-1252 and back shows the text as the tree file will return it.
  const std::string carried = Utf8ToCp1252Replacing(tidy.mid(lead).toStdString());
  return QString::fromStdString(Cp1252ToUtf8(carried));
}

Qt::ItemFlags ModelTree::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QStandardItemModel::flags(index);
  if (!IsGroupEntry(index)) flags &= ~Qt::ItemIsEditable;
  return flags;
}

bool ModelTree::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Other roles, such as the icon number, pass through for every entry and call no handler.
  if (role != Qt::EditRole && role != Qt::DisplayRole) {
    return QStandardItemModel::setData(index, value, role);
  }
  if (!IsGroupEntry(index)) return false;
  const QString text = Tidy(value.toString());
  // Compared after tidying, so typing " Pumps" over "Pumps" succeeds without a change and without
  // calling the handlers.
  if (text == Text(index)) return true;
  // Runs while the index still gives the old text.
  if (editing_) editing_(index);
  if (!QStandardItemModel::setData(index, text, role)) return false;
  if (edited_) edited_(index);
  return true;
}

}  // namespace kalvaro
