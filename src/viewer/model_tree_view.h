#pragma once

#include <QModelIndex>
#include <QTreeView>

#include "library/model_tree.h"

namespace kalvaro {

// The library's tree on the left of the main window (TreeView_ListModel): entries drawn with
// the picture of their icon number (an open group shows the open folder), only group entries
// edited in place, any entry moved by dragging it. It shows the tree and reports what the
// user did; the main window and the library session act on it.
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

 signals:
  // A click anywhere on the tree, after the tree has handled it.
  void Clicked();
  // A key went down while the tree had the focus, after the tree acted on it.
  void KeyHandled();
  void EntryDropped(kalvaro::DropTarget drop, const QModelIndex& target);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  int EntryWidth(const QModelIndex& entry) const;
};

}  // namespace kalvaro
