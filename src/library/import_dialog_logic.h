#pragma once

#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>

namespace kalvaro {

class LibrarySession;

// What the import dialog "Add Model To list Show" does, without its widgets: the parent list,
// the import folder and its model list (kept between openings), and the OK handling. The
// dialog shows Parents() and ParentText() when it opens, calls ChooseFolder() from its folder
// button and Ok() from its OK button; when Result() is set afterwards the main window calls
// LibrarySession::ImportEntries with the two texts.
class ImportDialogLogic final {
 public:
  explicit ImportDialogLogic(LibrarySession& session) : session_(session) {}

  // Before the dialog shows: the group entries' texts in tree order (the first one chosen)
  // and, when the selected entry is a group entry, its text; the result flag is cleared.
  void Prepare(const QModelIndex& selected);
  const QStringList& Parents() const { return parents_; }
  const QString& ParentText() const { return parentText_; }

  // The folder button: the folder chooser "Import Model" starting at the import folder; then,
  // chosen or not, the model list is refilled from the import folder.
  void ChooseFolder();
  const std::string& ImportFolder() const { return importFolder_; }
  const QStringList& Models() const { return models_; }

  // The OK button: copies the model file into the working folder (asking "OK to overwrite[ %s
  // ]in the tree" when it is there already) and sets the result flag; a "No", a "Cancel" or
  // a failed copy leaves the flag clear. Returns the flag.
  bool Ok(const QString& modelText);
  bool Result() const { return result_; }

  // The "*.mod" files of a folder (ordinary files), sorted by name without regard to case.
  static QStringList ModelFilesOf(const std::filesystem::path& folder);

 private:
  LibrarySession& session_;
  QStringList parents_;
  QString parentText_;
  std::string importFolder_;  // UTF-8; empty until a folder was chosen
  QStringList models_;
  bool result_ = false;
};

}  // namespace kalvaro
