#pragma once

#include <QModelIndex>
#include <string>

#include "model/formats/view_settings.h"

namespace kalvaro {

// What the document hears from the library session. Every method has an empty default,
// so an observer overrides only what it follows.
class LibraryObserver {
 public:
  virtual ~LibraryObserver() = default;

  // An open replaced the nine settings: menus, zoom box and panels follow them.
  virtual void SettingsReplaced(const ViewSettings& settings) { (void)settings; }
  // The whole tree was replaced (open, New); selections into it are gone.
  virtual void TreeReplaced() {}
  // Undo or redo put back the tree of another state of the same library: selections into
  // it are gone, the page on show stays; entry (maybe invalid) is the one the edit was about.
  virtual void TreeRestored(const QModelIndex& entry) { (void)entry; }
  virtual void ModifiedChanged(bool modified) { (void)modified; }
  // A library was opened and is on show.
  virtual void LibraryOpened() {}
  // What undo and redo would do changed.
  virtual void EditsChanged() {}
  virtual void LibraryPathChanged(const std::string& path) { (void)path; }
  // Select this entry and make it visible (its ancestors opened), without showing it.
  virtual void SelectEntry(const QModelIndex& entry) { (void)entry; }
  // Select this entry and act as a click on the tree: show its model. An invalid index
  // after an open means no entry is selected.
  virtual void ShowModelEntry(const QModelIndex& entry) { (void)entry; }
  // Open this entry: it has just been given children.
  virtual void ExpandEntry(const QModelIndex& entry) { (void)entry; }
  // New emptied the tree: the page goes to its empty state and the caption to
  // "Model Show []".
  virtual void PageCleared() {}
  // Save or Refresh deleted model files that nothing in the tree uses any more.
  virtual void ModelFilesRemoved() {}
};

}  // namespace kalvaro
