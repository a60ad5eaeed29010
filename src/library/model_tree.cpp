#include "library/model_tree.h"

#include <algorithm>
#include <utility>

#include "drawing/cp1252_text.h"

namespace kalvaro {

TModelTree::TModelTree() {
  setColumnCount(1);
  setHorizontalHeaderLabels({QStringLiteral("Model Liste")});
}

void TModelTree::SetEditedHandler(std::function<void(const QModelIndex&)> handler) {
  edited_ = std::move(handler);
}

QStandardItem* TModelTree::NewItem(const QString& text, int icon) const {
  auto* item = new QStandardItem(text);
  item->setData(icon, kIconRole);
  return item;
}

void TModelTree::Replace(const std::vector<TTreeLine>& lines) {
  removeRows(0, rowCount());
  // Each entry joins the model as it is made: items given a parent outside the model do not
  // learn the model when that parent joins it later.
  std::vector<QStandardItem*> path{invisibleRootItem()};  // the last entry at each depth
  for (const TTreeLine& line : lines) {
    QStandardItem* item = NewItem(DecodeCp1252(line.Text), kGroupIcon);
    const std::size_t depth = std::min<std::size_t>(std::max(line.Depth, 0), path.size() - 1);
    path.resize(depth + 1);
    path.back()->appendRow(item);
    path.push_back(item);
  }
}

std::vector<TTreeLine> TModelTree::Lines() const {
  std::vector<TTreeLine> lines;
  for (const QModelIndex& entry : TreeOrder()) {
    int depth = 0;
    for (QModelIndex up = entry.parent(); up.isValid(); up = up.parent())
      ++depth;
    lines.push_back({depth, TextBytes(entry)});
  }
  return lines;
}

std::vector<QModelIndex> TModelTree::TreeOrder() const {
  std::vector<QModelIndex> order;
  std::vector<QModelIndex> pending;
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

QString TModelTree::Text(const QModelIndex& entry) {
  return entry.data(Qt::DisplayRole).toString();
}

std::string TModelTree::TextBytes(const QModelIndex& entry) {
  return EncodeCp1252(Text(entry));
}

int TModelTree::Icon(const QModelIndex& entry) {
  return entry.data(kIconRole).toInt();
}

bool TModelTree::IsModelEntry(const QModelIndex& entry) {
  return entry.isValid() && Icon(entry) == kModelIcon;
}

bool TModelTree::IsGroupEntry(const QModelIndex& entry) {
  return entry.isValid() && Icon(entry) != kModelIcon;
}

int TModelTree::DrawnIcon(int icon, bool expanded) {
  if (icon == kModelIcon) return icon;
  return expanded ? kOpenGroupIcon : kGroupIcon;
}

void TModelTree::IconPass(const std::function<bool(const std::string& text)>& namesFile) {
  for (const QModelIndex& entry : TreeOrder()) {
    const int icon = namesFile(TextBytes(entry)) ? kModelIcon : kGroupIcon;
    if (Icon(entry) != icon) itemFromIndex(entry)->setData(icon, kIconRole);
  }
}

QModelIndex TModelTree::FirstModelEntry() const {
  for (const QModelIndex& entry : TreeOrder()) {
    if (IsModelEntry(entry)) return entry;
  }
  return {};
}

QModelIndex TModelTree::FindText(const QString& text) const {
  for (const QModelIndex& entry : TreeOrder()) {
    if (Text(entry) == text) return entry;
  }
  return {};
}

QStringList TModelTree::GroupEntryTexts() const {
  QStringList texts;
  for (const QModelIndex& entry : TreeOrder()) {
    if (IsGroupEntry(entry)) texts.append(Text(entry));
  }
  return texts;
}

QModelIndex TModelTree::AddEntry(const QModelIndex& parent, const QString& text, int icon) {
  QStandardItem* parentItem = parent.isValid() ? itemFromIndex(parent) : invisibleRootItem();
  QStandardItem* item = NewItem(text, icon);
  parentItem->appendRow(item);
  return item->index();
}

QModelIndex TModelTree::AddSibling(const QModelIndex& entry, const QString& text, int icon) {
  return AddEntry(entry.isValid() ? entry.parent() : QModelIndex(), text, icon);
}

void TModelTree::RemoveEntry(const QModelIndex& entry) {
  if (entry.isValid()) removeRow(entry.row(), entry.parent());
}

QStandardItem* TModelTree::ParentItem(QStandardItem* item) {
  return item->parent() != nullptr ? item->parent() : invisibleRootItem();
}

bool TModelTree::IsWithin(const QModelIndex& entry, const QModelIndex& ancestor) const {
  for (QModelIndex up = entry; up.isValid(); up = up.parent()) {
    if (up == ancestor) return true;
  }
  return false;
}

QModelIndex TModelTree::Move(const QModelIndex& selected, TDropTarget drop,
                             const QModelIndex& target) {
  if (!selected.isValid() || drop == TDropTarget::Elsewhere) return {};
  QStandardItem* newParent = invisibleRootItem();
  QStandardItem* before = nullptr;
  if (drop != TDropTarget::BelowLast) {
    if (!target.isValid() || IsWithin(target, selected)) return {};
    QStandardItem* targetItem = itemFromIndex(target);
    if (drop == TDropTarget::OnEntry) {
      newParent = targetItem;
    } else {
      newParent = ParentItem(targetItem);
      before = targetItem;
    }
  }
  QStandardItem* moving = itemFromIndex(selected);
  QList<QStandardItem*> row = ParentItem(moving)->takeRow(moving->row());
  // Taking the row may have shifted the entry it goes before.
  newParent->insertRow(before != nullptr ? before->row() : newParent->rowCount(), row);
  return moving->index();
}

QString TModelTree::Tidy(const QString& text) {
  QString tidy = text;
  tidy.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  qsizetype lead = 0;
  while (lead < tidy.size() &&
         (tidy[lead] == QLatin1Char('\t') || tidy[lead] == QLatin1Char(' '))) {
    ++lead;
  }
  return DecodeCp1252(EncodeCp1252(tidy.mid(lead)));
}

Qt::ItemFlags TModelTree::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QStandardItemModel::flags(index);
  if (!IsGroupEntry(index)) flags &= ~Qt::ItemIsEditable;
  return flags;
}

bool TModelTree::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole && role != Qt::DisplayRole) {
    return QStandardItemModel::setData(index, value, role);
  }
  if (!IsGroupEntry(index)) return false;
  const QString text = Tidy(value.toString());
  if (text == Text(index)) return true;
  if (!QStandardItemModel::setData(index, text, role)) return false;
  if (edited_) edited_(index);
  return true;
}

}  // namespace kalvaro
