#pragma once

#include <QDialog>
#include <QModelIndex>
#include <QString>

#include "library/import_dialog_logic.h"

class QComboBox;
class QPushButton;

namespace kalvaro {

class LibrarySession;

// "Add Model To list Show": the parent entry's text and the model file to import. It lives
// as long as the main window, so the import folder and its model list stay between uses.
class ImportModelDialog final : public QDialog {
  Q_OBJECT

 public:
  ImportModelDialog(LibrarySession& session, QWidget* parent = nullptr);

  // Fills the parent list for the entry selected in the tree; clears the result flag.
  void Prepare(const QModelIndex& selected);
  // Prepare, show modally; true when OK went through (the model file, if any, is in the
  // working folder then) and the caller should add the entries.
  bool Execute(const QModelIndex& selected);

  QString ParentText() const;
  QString ModelText() const;
  bool Result() const { return logic_.Result(); }

  // The handlers of the folder button and of OK.
  void ChooseFolder();
  void ConfirmEntries();

 private:
  void FillModels();

  ImportDialogLogic logic_;
  QComboBox* parent_;
  QComboBox* model_;
  QPushButton* folder_;
};

}  // namespace kalvaro
