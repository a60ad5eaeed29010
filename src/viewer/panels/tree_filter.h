#pragma once

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QString>
#include <vector>

class QTreeView;

namespace kalvaro {

// Narrows a tree view to the entries a text names, by hiding rows of the view: the model and
// its indexes stay the source's, so everything that acts on entries (the library session, the
// tree file, the modified flag) never meets the filter.
//
// An entry is kept when its text contains the filter text, case aside; its groups are kept
// with it, and a group whose own text contains the filter text keeps its whole subtree. The
// entry given as the one to keep (the selected one) is never hidden, so what the window shows
// and what the commands act on stay the same entry. Kept groups with kept entries are opened;
// the groups open before the filter are opened again, alone, when it is cleared.
class TreeFilter {
 public:
  explicit TreeFilter(QTreeView& view) : view_(view) {}

  const QString& Text() const { return text_; }
  bool IsActive() const { return !text_.isEmpty(); }

  // An empty text shows every entry again.
  void SetText(const QString& text, const QModelIndex& keep);
  // The same text again over a tree that changed.
  void Apply(const QModelIndex& keep);
  // Whether the filter hides entry or one of its groups.
  bool Hides(const QModelIndex& entry) const;
  // Whether the text names entry or one of its groups (the selected entry may be in sight
  // without that).
  bool Names(const QModelIndex& entry) const;

  // Whether entryText is one the filter text names.
  static bool Names(const QString& entryText, const QString& filterText);

 private:
  // Returns whether any row under parent stays shown.
  bool FilterRows(const QModelIndex& parent, bool groupNamed, const QModelIndex& keep);
  void ShowAllRows(const QModelIndex& parent);
  void RememberOpenGroups();
  void ReopenGroups(const QModelIndex& keep);

  QTreeView& view_;
  QString text_;
  std::vector<QPersistentModelIndex> openBefore_;
};

}  // namespace kalvaro
