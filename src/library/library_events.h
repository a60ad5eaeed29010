#pragma once

#include <QModelIndex>
#include <QObject>
#include <string>

#include "model/formats/view_settings.h"

namespace kalvaro {

// What the library session tells about its tree and file, as signals: the document is one,
// and the views connect to it.
class LibraryEvents : public QObject {
  Q_OBJECT

 public:
  explicit LibraryEvents(QObject* parent = nullptr) : QObject(parent) {}

 signals:
  // An open replaced the nine settings: menus, zoom box and panels follow them.
  void SettingsReplaced(const ViewSettings& settings);
  // The whole tree was replaced (open, New); selections into it are gone.
  void TreeReplaced();
  // Undo or redo put back the tree of another state of the same library: selections into
  // it are gone, the page on show stays; entry (maybe invalid) is the one the edit was about
  // and is selected.
  void TreeRestored(const QModelIndex& entry);
  void ModifiedChanged(bool modified);
  // A library was opened and is on show.
  void LibraryOpened();
  // What undo and redo would do changed.
  void EditsChanged();
  void LibraryPathChanged(const std::string& path);
  // Select this entry and make it visible (its ancestors opened), without showing it.
  void EntrySelected(const QModelIndex& entry);
  // Select this entry and act as a click on the tree: show its model. An invalid index
  // after an open means no entry is selected.
  void EntryShowRequested(const QModelIndex& entry);
  // Open this entry: it has just been given children.
  void EntryExpanded(const QModelIndex& entry);
  // New emptied the tree: the page goes to its empty state and the caption to
  // "Model Show []".
  void PageCleared();
  // Save or Refresh deleted model files that nothing in the tree uses any more.
  void ModelFilesRemoved();
};

}  // namespace kalvaro
