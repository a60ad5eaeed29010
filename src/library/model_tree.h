#pragma once

#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/formats/tree_file.h"

namespace kalvaro {

// Where a dragged entry was dropped, as the tree view's hit test tells it.
enum class DropTarget {
  OnEntry,      // on an entry's text or icon
  BelowLast,    // on the empty client area below the last entry
  Indentation,  // on the indentation left of an entry
  Elsewhere,    // on an expand button, right of a text, outside the client area
};

// The model tree as the main window's tree view shows it. Each entry is one item of one
// column: its text is the entry's text (the tree file's Windows-1252 decoded), its icon number
// sits in kIconRole: 1 for a model entry (its text names a file of the working folder), 0 for
// a group entry. Only group entries can be edited in place.
class ModelTree final : public QStandardItemModel {
 public:
  static constexpr int kIconRole = Qt::UserRole + 1;
  static constexpr int kGroupIcon = 0;
  static constexpr int kModelIcon = 1;
  static constexpr int kOpenGroupIcon = 3;

  ModelTree();

  // Told before an in-place edit changes a group entry's text, and after it changed it.
  void SetEditingHandler(std::function<void(const QModelIndex&)> handler);
  void SetEditedHandler(std::function<void(const QModelIndex&)> handler);

  // Replaces the whole tree; new entries are group entries until the icon pass.
  void Replace(const std::vector<TreeLine>& lines);
  std::vector<TreeLine> Lines() const;
  bool IsEmpty() const { return rowCount() == 0; }

  // Every entry: an entry, then its subtree, then its next sibling.
  std::vector<QModelIndex> TreeOrder() const;
  // An entry's place in tree order, and the entry at a place; nothing or an invalid index
  // when there is none.
  std::optional<std::size_t> PlaceOf(const QModelIndex& entry) const;
  QModelIndex EntryAt(std::optional<std::size_t> place) const;

  static QString Text(const QModelIndex& entry);
  // The text in UTF-8, as the working folder names files.
  static std::string TextUtf8(const QModelIndex& entry);
  static int Icon(const QModelIndex& entry);
  static bool IsModelEntry(const QModelIndex& entry);
  static bool IsGroupEntry(const QModelIndex& entry);
  // The picture drawn for an entry: an open group shows icon 3.
  static int DrawnIcon(int icon, bool expanded);

  // icon := 1 when namesFile says the text names a file, else 0, for every entry.
  void IconPass(const std::function<bool(const std::string& text)>& namesFile);
  QModelIndex FirstModelEntry() const;
  // The first entry in tree order whose text is exactly text.
  QModelIndex FindText(const QString& text) const;
  QStringList GroupEntryTexts() const;

  // The child of parent (the top level when invalid) whose text is exactly text; invalid for
  // none.
  QModelIndex ChildText(const QModelIndex& parent, const QString& text) const;
  // Adds a last child of parent (a top-level entry when parent is invalid).
  QModelIndex AddEntry(const QModelIndex& parent, const QString& text, int icon);
  // Adds a last sibling of entry (a top-level entry when entry is invalid).
  QModelIndex AddSibling(const QModelIndex& entry, const QString& text, int icon);
  void RemoveEntry(const QModelIndex& entry);

  // Moves selected with its subtree as the drop says; returns its new index, or an invalid
  // index when nothing moved (nothing selected, a drop elsewhere, or into its own subtree).
  QModelIndex Move(const QModelIndex& selected, DropTarget drop, const QModelIndex& target);

  // Texts go into the tree file one per line behind their depth: line ends would split an
  // entry and leading TABs or spaces would read back as depth, so neither is kept; and the
  // file is Windows-1252, so a character it cannot hold becomes "?" at once.
  static QString Tidy(const QString& text);

  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  QStandardItem* ParentItem(QStandardItem* item);
  bool IsWithin(const QModelIndex& entry, const QModelIndex& ancestor) const;
  QStandardItem* NewItem(const QString& text, int icon) const;

  std::function<void(const QModelIndex&)> editing_;
  std::function<void(const QModelIndex&)> edited_;
};

}  // namespace kalvaro
