#pragma once

#include <QModelIndex>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/library_observer.h"
#include "library/model_tree.h"
#include "library/user_prompts.h"
#include "library/working_folder.h"
#include "model/errors.h"
#include "model/file_bytes.h"
#include "model/view_settings.h"

namespace kalvaro {

// How a save ended, so that the command that asked for it knows whether to go on.
enum class SaveOutcome {
  Saved,
  NothingToSave,  // the tree is empty: told "you must imported models to Save"
  Abandoned,      // the save dialog or the overwrite question was not confirmed
  Failed,         // a model could not be loaded or the library not written; told why
};

// The open library: its working folder, path, modified flag, view settings and tree, and
// the commands of the File menu and of the tree. Commands report their failures through the
// prompts and return; nothing is thrown out of them.
class LibrarySession final {
 public:
  static constexpr const char* kLibraryFilter = "Models (*.mtr)|*.mtr";
  // Said of a file the tree reaches that is a link, a folder or a special file.
  static constexpr const char* kNotRegular =
      "is not a regular file, and a library holds only regular files: it cannot be saved";

  // Makes a fresh working folder under the system temp folder; FileError when it cannot.
  explicit LibrarySession(UserPrompts& prompts);
  LibrarySession(UserPrompts& prompts, std::unique_ptr<WorkingFolder> folder);
  ~LibrarySession();
  LibrarySession(const LibrarySession&) = delete;
  LibrarySession& operator=(const LibrarySession&) = delete;

  // nullptr: nobody listens.
  void SetObserver(LibraryObserver* observer) { observer_ = observer ? observer : &silent_; }

  WorkingFolder& Folder() { return *folder_; }
  const WorkingFolder& Folder() const { return *folder_; }
  // The model the tree view shows.
  ModelTree& Tree() { return tree_; }
  const ModelTree& Tree() const { return tree_; }

  // UTF-8; empty when no library was opened or saved since the start or New.
  const std::string& LibraryPath() const { return libraryPath_; }
  bool Modified() const { return modified_; }
  // The view commands set the flag for the changes that count as changes.
  void SetModified(bool modified);
  const ViewSettings& Settings() const { return settings_; }
  // The view commands change settings here; whether that marks the library modified is
  // theirs to say.
  void SetSettings(const ViewSettings& settings) { settings_ = settings; }

  // How messages name a file of the working folder: by the library it belongs to, never by
  // the private folder's path.
  std::string ShownName(const std::string& stored) const;
  // A failure's message with a file of the working folder named as ShownName names it.
  std::string ShownMessage(const Error& error) const;
  // The bytes of a file of the working folder; FileError naming it as ShownName does.
  std::string ReadStoredFile(const std::string& stored) const;
  // Its first count bytes and its size, for readers that need no more.
  FileStart ReadStoredFileStart(const std::string& stored, std::size_t count) const;
  // The model file a model entry names, when the working folder holds it.
  std::optional<std::filesystem::path> ModelFilePath(const QModelIndex& entry) const;
  // The files the last Refresh found reachable, in the order found.
  const std::vector<std::string>& UsedFiles() const { return usedFiles_; }

  // The library file.
  bool OpenLibrary(const std::string& path);   // false when refused; nothing changed then
  void WriteLibrary(const std::string& path);  // throws Error; the flag stays set then
  bool QuerySaveChanges();                     // false: the asking command stops
  SaveOutcome Save();
  SaveOutcome SaveAs();
  void Open();
  void New();
  // Start: the first argument is opened when it names an existing file.
  void OpenAtStart(const std::vector<std::string>& arguments);
  // Close: false refuses it and everything stays as it was.
  bool ConfirmClose() { return QuerySaveChanges(); }
  // Empties and removes the working folder.
  void Close();

  // The tree.
  void RefreshIcons();  // the icon pass
  bool Refresh();       // Refresh; false when a model could not be loaded (told why)
  void RemoveEntry(const QModelIndex& selected);
  void ExtractModel(const QModelIndex& selected);
  // Steps after the import dialog returned with its result flag set.
  void ImportEntries(const QModelIndex& selected, const QString& parentText,
                     const QString& modelText);
  // A drop of the selected entry; returns where it went (invalid when it did not move).
  QModelIndex DropEntry(const QModelIndex& selected, DropTarget drop, const QModelIndex& target);

  UserPrompts& Prompts() { return prompts_; }

 private:
  void RemoveUnreachedFiles();  // throws
  void CheckTreeFiles() const;  // throws
  void WriteTreeFile();
  SaveOutcome SaveToChosenFile();
  void SetLibraryPath(const std::string& path);
  void ReportError(const std::string& message);

  UserPrompts& prompts_;
  std::unique_ptr<WorkingFolder> folder_;
  ModelTree tree_;
  LibraryObserver silent_;
  LibraryObserver* observer_ = &silent_;
  std::string libraryPath_;
  bool modified_ = false;
  ViewSettings settings_;
  std::vector<std::string> usedFiles_;
  std::string extractFolder_;
};

}  // namespace kalvaro
