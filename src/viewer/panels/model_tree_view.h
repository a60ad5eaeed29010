#pragma once

#include <QModelIndex>
#include <QTreeView>
#include <functional>

class QMimeData;

#include "library/model_tree.h"
#include "viewer/panels/tree_filter.h"

namespace kalvaro {

// The format in which an entry's model files travel, on the clipboard and in drags between
// windows and programs: a small library of them (see ModelClipboard).
inline constexpr char kModelsMimeType[] = "application/x-kalvaro-models";

class Document;

// The library's tree on the left of the main window (TreeView_ListModel): entries drawn with
// the picture of their icon number (an open group shows the open folder), only group entries
// edited in place, any entry moved by dragging it. It shows the tree and reports what the
// user did; the main window and the library session act on it. A filter text narrows what it
// shows (TreeFilter); while one is set, entries are neither dragged nor edited, so that no
// change of the tree happens among entries the user cannot see.
class ModelTreeView final : public QTreeView {
  Q_OBJECT

 public:
  explicit ModelTreeView(QWidget* parent = nullptr);

  // The one selected entry; invalid when none is.
  QModelIndex Selected() const;
  // Selects entry and makes it visible, its ancestors opened; an invalid index clears the
  // selection.
  void Select(const QModelIndex& entry);

  // What a drop at pos (viewport coordinates) lands on, and the entry under it if any.
  DropTarget HitTest(const QPoint& pos, QModelIndex* entry) const;

  void setModel(QAbstractItemModel* model) override;
  // Shows the document's tree from now on, selecting and opening what the library session
  // asks for. document must outlive the view.
  void FollowDocument(Document& document);
  // The entries text names, with their groups; an empty text shows all. The selected entry
  // always stays in sight.
  void SetFilterText(const QString& text);
  bool IsFiltered() const { return filter_.IsActive(); }
  // Whether the filter hides entry: Next and Prev pass over such entries.
  bool IsFilteredOut(const QModelIndex& entry) const { return filter_.Hides(entry); }
  bool FilterNames(const QModelIndex& entry) const { return filter_.Names(entry); }
  // The filter applied again, keeping the entry selected now in sight instead of the one
  // selected when the text was typed.
  void RefilterAroundSelection() { filter_.Apply(Selected()); }
  // What a drag of an entry carries besides the entry, for a tree of another window or
  // program: the window fills it (the models' files) or leaves it as it is.
  void SetDragFiller(std::function<void(const QModelIndex& entry, QMimeData& data)> filler) {
    dragFiller_ = std::move(filler);
  }

 signals:
  // A click anywhere on the tree, after the tree has handled it.
  void Clicked();
  // A key went down while the tree had the focus, after the tree acted on it.
  void KeyHandled();
  void EntryDropped(kalvaro::DropTarget drop, const QModelIndex& target);
  // A library file from outside the program was dropped on the tree.
  void LibraryDropped(const QString& path);
  // An entry dragged from another window's tree, or from another program, was dropped on
  // target (invalid: below the last entry): within one tree a drag moves, between trees it
  // copies.
  void ForeignEntryDropped(const QMimeData& data, const QModelIndex& target);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool SettleDrag(QDragMoveEvent* event) const;
  int EntryWidth(const QModelIndex& entry) const;
  void FollowTreeChanges();
  void SetEditingAllowed(bool allowed);

  TreeFilter filter_{*this};
  // An import or an open adds entries one by one: the filter is applied again once, after.
  bool filterPending_ = false;
  std::function<void(const QModelIndex&, QMimeData&)> dragFiller_;
};

}  // namespace kalvaro
