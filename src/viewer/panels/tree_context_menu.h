#pragma once

#include <QList>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QString>

class QAction;

namespace kalvaro {

class ModelTreeView;

// The tree's own menu (right click, the Menu key, Shift+F10): the commands that act on an
// entry, for the entry under the pointer, which it selects first as a file manager does.
// Besides the window's commands it offers Rename for a group entry and Find in Library for a
// model entry (the components that place the model).
class TreeContextMenu final : public QObject {
  Q_OBJECT

 public:
  TreeContextMenu(ModelTreeView& tree, const QList<QAction*>& commands, QObject* parent = nullptr);

  QMenu& Menu() { return menu_; }
  // Selects the entry at pos (viewport coordinates) and readies the menu for it.
  void Prepare(const QPoint& pos);

 signals:
  // Find in Library for the model file's name without its ending.
  void FindRequested(const QString& model);
  // "Export Group as Library..." on the selected group entry.
  void ExportGroupRequested();

 private:
  void Popup(const QPoint& pos);

  ModelTreeView& tree_;
  QMenu menu_;
  QAction* rename_ = nullptr;
  QAction* find_ = nullptr;
  QAction* exportGroup_ = nullptr;
};

}  // namespace kalvaro
