#pragma once

#include <QModelIndex>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/edit_history.h"
#include "library/kept_files.h"
#include "library/library_events.h"
#include "library/model_tree.h"
#include "library/task_runner.h"
#include "library/user_prompts.h"
#include "library/working_folder.h"
#include "model/files/file_bytes.h"
#include "model/files/file_stamp.h"
#include "model/formats/library_check.h"
#include "model/formats/library_file.h"
#include "model/formats/tree_file.h"
#include "model/formats/view_settings.h"
#include "model/text/errors.h"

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

  // Where the session tells what changed; nullptr: nobody listens. The events must outlive
  // the session or be taken back.
  void SetEvents(LibraryEvents* events) { events_ = events ? events : &silent_; }
  // Where the long parts of the commands run (the reading, unpacking, packing and checking of
  // files); nullptr: in place. The runner must outlive the session or be taken back.
  void SetTaskRunner(TaskRunner* runner) { runner_ = runner ? runner : &inline_; }
  TaskRunner& Tasks() const { return *runner_; }

  WorkingFolder& Folder() { return *folder_; }
  const WorkingFolder& Folder() const { return *folder_; }
  // The model the tree view shows.
  ModelTree& Tree() { return tree_; }
  const ModelTree& Tree() const { return tree_; }

  // UTF-8; empty when no library was opened or saved since the start or New.
  const std::string& LibraryPath() const { return libraryPath_; }
  bool Modified() const { return modified_; }
  // Set: a change outside the edit history, so no undo leads back to the saved state.
  // Cleared: the state on show is the saved one.
  void SetModified(bool modified);
  const ViewSettings& Settings() const { return settings_; }
  // The view commands change settings here; whether that marks the library modified is
  // theirs to say.
  void SetSettings(const ViewSettings& settings) { settings_ = settings; }
  // A settings change that sets the modified flag: an edit that undo takes back. text names
  // it in the menus ("Sheet Color").
  void EditSettings(const ViewSettings& settings, const std::string& text);

  // Undo and redo of the edits since the last Open or New: imports, deletes, renames of
  // group entries, moves, Refresh (also the one a Save runs) and settings edits. The texts
  // name the edit each would take back or make again ("Delete Counter4.mod"); nothing when
  // there is none. False when there was nothing to do or it failed (told why).
  std::optional<std::string> UndoText() const;
  std::optional<std::string> RedoText() const;
  bool Undo();
  bool Redo();
  // The checks of `kalvaro-cli library check` over the library as the window holds it: the
  // working folder's files, the tree on show, and what the last open found in the file
  // (a tree read only up to a fault, the packing's oddities) until a save rewrites it.
  LibraryCheckResult Check() const;
  // What that check reads, taken now: the working folder's listing and path, and the tree's
  // lines. Another thread may check it while the session goes on; a file changed or removed
  // meanwhile is read as it is then, or fails with a FileError.
  LibraryContents CheckContents() const;

  // Where the bytes of replaced and removed files wait for undo.
  const KeptFiles& Kept() const { return kept_; }
  // The import dialog's copy: the file goes into the working folder as the first step of an
  // import edit, which ImportEntries ends. Throws FileError; nothing changed then.
  void ImportFile(const std::string& name, std::string_view bytes);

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
  // Whether the library file holds other bytes than this session last read or wrote there
  // (another window or program saved over it).
  bool LibraryChangedOnDisk() const;
  // Opens the library file again as it is on disk now; the changes made here are dropped.
  // False (told why) when it cannot be read: the library on show stays.
  bool ReopenFromDisk();
  // Empties and removes the working folder.
  void Close();

  // The tree.
  void RefreshIcons();  // the icon pass
  // Refresh; false when a model could not be loaded (told why) or the reading was cancelled
  // (nothing changed then).
  bool Refresh();
  void RemoveEntry(const QModelIndex& selected);
  void ExtractModel(const QModelIndex& selected);
  // Steps after the import dialog returned with its result flag set.
  void ImportEntries(const QModelIndex& selected, const QString& parentText,
                     const QString& modelText);
  // A drop of the selected entry; returns where it went (invalid when it did not move).
  QModelIndex DropEntry(const QModelIndex& selected, DropTarget drop, const QModelIndex& target);

  // Models between libraries. CopiedModels: the library a clipboard carries for the model
  // entries: their files, every model they use all the way down, and a tree that lists the
  // entries' models. Throws Error naming a model that does not read.
  std::string CopiedModels(const std::vector<QModelIndex>& entries) const;
  // The group entry's subtree as a library of its own: the models of its entries with every
  // model they use, the settings, and a tree of the group alone. Throws Error naming a model
  // that does not read.
  std::string GroupAsLibrary(const QModelIndex& group) const;
  // The files of clip the working folder holds under the same name with other bytes.
  std::vector<std::string> PasteConflicts(const LibraryImage& clip) const;
  // The paste, one edit undo takes back whole: clip's files the folder lacks are added, the
  // conflicts named in replaced take clip's bytes, the others keep the folder's; each model
  // clip's tree lists gets an entry under group (the tree's top without one) unless the
  // group has one. Model files are copied whole, never rewritten.
  void PasteModels(const QModelIndex& group, const LibraryImage& clip,
                   const std::vector<std::string>& replaced);

  UserPrompts& Prompts() { return prompts_; }

 private:
  // An open's reading and unpacking, done before anything of the library on show changes.
  struct OpenedLibrary {
    LibraryImage Image;
    ViewSettings Settings;
    TreeReadResult Tree;
    std::unique_ptr<WorkingFolder> Staged;  // the unpacked files
    std::optional<FileStamp> Stamp;         // the file as it was read
  };
  OpenedLibrary ReadLibrary(const std::string& path, TaskProgress& progress) const;  // throws
  void ShowOpened(const std::string& path, const OpenedLibrary& opened);
  void RemoveUnreachedFiles();  // throws; keeps each file it removes in the open edit
  bool RunRefresh();            // the Refresh edit; false when it failed (told why)
  void CheckTreeFiles() const;  // throws
  void WriteTreeFile();
  SaveOutcome SaveToChosenFile();
  void SetLibraryPath(const std::string& path);
  void ReportError(const std::string& message);

  // Recording edits (library_edits.cpp). An edit begins before the first change; each file
  // about to be written or removed is kept first; Commit compares with the state now and
  // records what changed (nothing when nothing did). Keep throws FileError.
  void BeginEdit(std::string text, bool marksModified, const QModelIndex& subject = {});
  void KeepBefore(const std::string& name);
  void CommitEdit(const QModelIndex& subject = {});
  void AbandonEdit();
  void DropKept(const FileChange& change);
  void FinishChange(FileChange& change);
  void ApplyEdit(const LibraryEdit& edit, bool forward);
  bool ApplyFiles(const LibraryEdit& edit, bool forward);
  void ForgetEdits();
  void UpdateModified();

  UserPrompts& prompts_;
  std::unique_ptr<WorkingFolder> folder_;
  ModelTree tree_;
  LibraryEvents silent_;
  LibraryEvents* events_ = &silent_;
  InlineTaskRunner inline_;
  TaskRunner* runner_ = &inline_;
  std::string libraryPath_;
  // The library file as this session last read or wrote it: a save over a file someone else
  // wrote since asks first.
  std::optional<FileStamp> diskStamp_;
  bool modified_ = false;
  EditHistory history_;
  KeptFiles kept_;
  std::optional<LibraryEdit> openEdit_;
  // What the last open found in the library file that the working folder does not show.
  struct FileFindings {
    std::optional<FormatError> TreeError;
    std::vector<std::string> SkippedNames;
    std::vector<std::string> ReplacedNames;
    std::size_t TrailingBytes = 0;
  };
  FileFindings openFindings_;
  ViewSettings settings_;
  std::vector<std::string> usedFiles_;
  std::string extractFolder_;
};

}  // namespace kalvaro
