#pragma once

#include <QModelIndex>
#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "library/model_tree.h"

class QAction;
class QMainWindow;

namespace kalvaro {

class CheckFeature;
class Document;
class ImportModelDialog;
class ModelTreeView;
class Navigation;
class WhereUsedFeature;

// The library commands and the "&Edit" menu: New, Open, Save, Save As, import, extract and
// delete of tree entries, Refresh, and undo and redo of the library's edits, which keep what
// the window shows (open groups, the page on show, the where-used and check docks).
class EditingFeature final : public QObject {
  Q_OBJECT

 public:
  struct Parts {
    Navigation& Navigator;
    WhereUsedFeature& WhereUsed;
    CheckFeature& Checker;
  };

  // window holds the commands; tree tells which entry they act on.
  EditingFeature(Document& document, ModelTreeView& tree, const Parts& parts, QMainWindow& window);
  ~EditingFeature() override;

  void New();
  void Open();
  // Opens the library at path as Open does with a chosen file: changes are asked about first.
  void OpenLibraryFile(const QString& path);
  void Save();
  void SaveAs();
  void ImportModel();
  void ExtractModel();
  void RemoveEntry();
  void Refresh();
  void Undo();
  void Redo();
  // The selected entry dropped on target, as the tree's drag and drop asks.
  void DropEntry(DropTarget drop, const QModelIndex& target);
  // The tree's icons follow the working folder again (the user may have changed its files).
  void RefreshIcons();

  // Opens the library the command line names, when it names an existing file.
  void OpenAtStart(const std::vector<std::string>& arguments);
  // Unsaved changes are asked about; false: the user kept the library open.
  bool ConfirmClose();
  // The library's working folder goes; nothing is asked.
  void CloseLibrary();

  ImportModelDialog* ImportDialog() const { return importDialog_.get(); }

 signals:
  // New emptied the library: nothing found in or compared with the one before stays.
  void Renewed();
  // The library was saved to its file.
  void Saved();
  // The tree's entries changed in a way its selection does not tell.
  void EntriesChanged();

 private:
  // The undo and redo items name what they would do, and are disabled without it.
  void UpdateUndoCommands();
  // Delete is enabled while an entry is selected.
  void FollowSelection();

  Document& document_;
  ModelTreeView& tree_;
  Parts parts_;
  std::unique_ptr<ImportModelDialog> importDialog_;
  QAction* remove_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
};

}  // namespace kalvaro
