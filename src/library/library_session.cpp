#include "library/library_session.h"

#include <system_error>
#include <utility>

#include "library/skipped_files_notice.h"
#include "model/files/atomic_file_writer.h"
#include "model/files/file_bytes.h"
#include "model/files/file_names.h"
#include "model/formats/library_file.h"
#include "model/formats/tree_file.h"
#include "model/text/errors.h"
#include "model/text/utf8_path.h"

namespace kalvaro {
namespace {

constexpr const char* kLibraryExtension = ".mtr";

bool IsExistingFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

// A message about a file of a working folder names it as a file of the library at path (or
// alone, before there is one): the private folder's path means nothing to the user.
std::string AsLibraryFile(const Error& error, const WorkingFolder& folder,
                          const std::string& path) {
  std::string message = error.what();
  const std::string folderPrefix = PathToUtf8(folder.Path() / "");
  if (!message.starts_with(folderPrefix)) return message;
  const std::string rest = message.substr(folderPrefix.size());
  return path.empty() ? rest : path + ": " + rest;
}

// The library's files, then the files of the folder in use that it does not replace: files
// of earlier libraries stay, as they would had the library been unpacked over them. The
// folder in use is not touched, so a write that fails or a cancel changes nothing of the open
// library.
std::unique_ptr<WorkingFolder> StageLibrary(const WorkingFolder& current, const LibraryImage& image,
                                            const std::string& path, TaskProgress& progress) {
  std::unique_ptr<WorkingFolder> staged;
  try {
    staged = std::make_unique<WorkingFolder>(current.Path().parent_path());
  } catch (const FileError& error) {
    throw FileError(path, std::string("cannot be opened: ") + error.what());
  }
  try {
    FileNameIndex listing;
    const FileNameIndex kept = current.List();
    const std::size_t total = image.Files.size() + kept.Names().size();
    std::size_t done = 0;
    for (const LibraryChunk& chunk : image.Files) {
      StopWhenCancelled(progress);
      staged->WriteFile(chunk.Name, image.Content(chunk), listing);
      progress.Step(++done, total, chunk.Name);
    }
    for (const std::string& name : kept.Names()) {
      StopWhenCancelled(progress);
      if (!listing.Find(name)) staged->WriteFile(name, current.ReadFile(name), listing);
      progress.Step(++done, total, name);
    }
  } catch (const FileError& error) {
    throw Error(AsLibraryFile(error, *staged, path));
  }
  return staged;
}

}  // namespace

LibrarySession::LibrarySession(UserPrompts& prompts)
    : LibrarySession(prompts, std::make_unique<WorkingFolder>()) {}

LibrarySession::LibrarySession(UserPrompts& prompts, std::unique_ptr<WorkingFolder> folder)
    : prompts_(prompts), folder_(std::move(folder)), kept_(folder_->Path().parent_path()) {
  // An in-place rename of a group entry is an edit: the text before is taken first.
  tree_.SetEditingHandler([this](const QModelIndex& entry) {
    BeginEdit("Rename " + ModelTree::TextUtf8(entry), true, entry);
  });
  tree_.SetEditedHandler([this](const QModelIndex& entry) { CommitEdit(entry); });
}

LibrarySession::~LibrarySession() = default;

void LibrarySession::SetModified(bool modified) {
  if (modified) {
    history_.MarkUnsaved();
  } else {
    history_.MarkSaved();
  }
  UpdateModified();
}

void LibrarySession::UpdateModified() {
  emit events_->EditsChanged();
  const bool modified = history_.Modified();
  if (modified_ == modified) return;
  modified_ = modified;
  emit events_->ModifiedChanged(modified_);
}

void LibrarySession::SetLibraryPath(const std::string& path) {
  if (libraryPath_ == path) return;
  libraryPath_ = path;
  emit events_->LibraryPathChanged(libraryPath_);
}

void LibrarySession::ReportError(const std::string& message) {
  prompts_.ShowError(message);
}

std::string LibrarySession::ShownName(const std::string& stored) const {
  return libraryPath_.empty() ? stored : libraryPath_ + ": " + stored;
}

std::string LibrarySession::ShownMessage(const Error& error) const {
  return AsLibraryFile(error, *folder_, libraryPath_);
}

std::string LibrarySession::ReadStoredFile(const std::string& stored) const {
  try {
    return ReadWholeFile(folder_->FilePath(stored));
  } catch (const FileError&) {
    throw FileError(ShownName(stored), "cannot be read");
  }
}

FileStart LibrarySession::ReadStoredFileStart(const std::string& stored, std::size_t count) const {
  try {
    return ReadFileStart(folder_->FilePath(stored), count);
  } catch (const FileError&) {
    throw FileError(ShownName(stored), "cannot be read");
  }
}

std::optional<std::filesystem::path> LibrarySession::ModelFilePath(const QModelIndex& entry) const {
  if (!entry.isValid()) return std::nullopt;
  const std::optional<std::string> stored = folder_->FindFile(ModelTree::TextUtf8(entry));
  if (!stored) return std::nullopt;
  return folder_->FilePath(*stored);
}

// The whole library is read and checked before anything changes, so a damaged library
// leaves the path, the settings, the tree and the working folder as they were. Reading and
// unpacking run as a task that can be cancelled up to the moment the unpacked folder takes
// the place of the one in use.
bool LibrarySession::OpenLibrary(const std::string& path) {
  OpenedLibrary opened;
  try {
    runner_->Run({"Opening " + path, true},
                 [&](TaskProgress& progress) { opened = ReadLibrary(path, progress); });
  } catch (const TaskCancelled&) {
    return false;
  } catch (const Error& error) {
    ReportError(error.what());
    return false;
  }
  folder_->TakeOver(*opened.Staged);
  // The folder given up holds the files of the library before: removing them takes a while.
  runner_->Run({"Opening " + path, false}, [&](TaskProgress&) { opened.Staged.reset(); });
  ShowOpened(path, opened);
  return true;
}

LibrarySession::OpenedLibrary LibrarySession::ReadLibrary(const std::string& path,
                                                          TaskProgress& progress) const {
  OpenedLibrary opened;
  const std::string treeSource = path + " (" + kTreeFileName + ")";
  try {
    opened.Image = ReadLibraryFile(path);
    ContentHash hash;
    hash.Add(opened.Image.Bytes);
    opened.Stamp = StampAfter(PathFromUtf8(path), hash.Value());
    opened.Settings = ApplySettingsLines(opened.Image.SettingsLines, settings_);
    if (const LibraryChunk* chunk = opened.Image.FindFile(kTreeFileName)) {
      opened.Tree = ReadTreeText(opened.Image.Content(*chunk), treeSource);
    } else if (folder_->HasFile(kTreeFileName)) {
      // A library without a tree file shows the tree file the working folder holds.
      opened.Tree = ReadTreeText(folder_->ReadFile(kTreeFileName), treeSource);
    } else {
      throw FileError(path, std::string("holds no ") + kTreeFileName);
    }
  } catch (const FormatError& error) {
    throw Error(error.In(path).what());
  }
  StopWhenCancelled(progress);
  opened.Staged = StageLibrary(*folder_, opened.Image, path, progress);
  StopWhenCancelled(progress);
  return opened;
}

// The library shown is the file as it stands: changes to the one it replaces (kept when
// their save was refused) are not changes of this one, and cannot be undone in it.
void LibrarySession::ShowOpened(const std::string& path, const OpenedLibrary& opened) {
  ForgetEdits();
  SetModified(false);
  SetLibraryPath(path);
  diskStamp_ = opened.Stamp;
  settings_ = opened.Settings;
  emit events_->SettingsReplaced(settings_);
  tree_.Replace(opened.Tree.Lines);
  emit events_->TreeReplaced();
  RefreshIcons();
  const LibraryImage& image = opened.Image;
  openFindings_ = {opened.Tree.Error, image.SkippedNames, image.ReplacedNames, image.TrailingBytes};
  if (const auto notice = SkippedFilesNotice(image)) prompts_.Notify(*notice);
  if (opened.Tree.Error) {
    // The entries before the faulty line stay; nothing is selected.
    ReportError(opened.Tree.Error->what());
  } else {
    emit events_->EntryShowRequested(tree_.FirstModelEntry());
  }
  emit events_->LibraryOpened();
}

// Everything the tree reaches goes into the library, or the save stops and says which file
// it would have left out.
void LibrarySession::CheckTreeFiles() const {
  const std::vector<std::string> others = folder_->OtherEntries();
  for (const QModelIndex& entry : tree_.TreeOrder()) {
    const std::string text = ModelTree::TextUtf8(entry);
    for (const std::string& other : others) {
      if (SameFileName(other, text)) throw FileError(ShownName(other), kNotRegular);
    }
    if (ModelTree::IsModelEntry(entry) && !folder_->HasFile(text)) {
      throw FileError(ShownName(text), "is missing from the working folder and cannot be saved");
    }
  }
}

void LibrarySession::WriteTreeFile() {
  try {
    folder_->WriteFile(kTreeFileName, WriteTreeText(tree_.Lines()));
  } catch (const FileError& error) {
    throw Error(ShownMessage(error));
  }
}

// The files go to the library one by one through one buffer, so a save holds one model
// file in memory, not the whole library twice. The packing runs as a task without Cancel:
// it changes nothing until the new library replaces the file, and then it is done.
void LibrarySession::WriteLibrary(const std::string& path) {
  CheckTreeFiles();
  WriteTreeFile();
  const FileNameIndex listing = folder_->List();
  std::string head;
  try {
    head = WriteLibraryHead(SettingsLines(settings_), listing.Names());
  } catch (const FormatError& error) {
    throw error.In(path);
  }
  std::optional<FileStamp> written;
  runner_->Run({"Saving " + path, false}, [&](TaskProgress& progress) {
    AtomicFileWriter writer(PathFromUtf8(path), {.durability = Durability::Synced});
    ContentHash hash;
    const auto write = [&](std::string_view piece) {
      writer.Write(piece);
      hash.Add(piece);
    };
    write(head);
    std::string bytes;
    std::size_t done = 0;
    for (const std::string& name : listing.Names()) {
      ReadWholeFileInto(folder_->FilePath(name), bytes);
      write(ChunkLength(bytes.size()));
      write(bytes);
      progress.Step(++done, listing.Names().size(), name);
    }
    writer.Commit();
    written = StampAfter(PathFromUtf8(path), hash.Value());
  });
  diskStamp_ = written;
  openFindings_ = {};
  SetModified(false);
}

bool LibrarySession::QuerySaveChanges() {
  if (!modified_) return true;
  switch (prompts_.Ask("Save changes to " + libraryPath_ + "?")) {
    case Answer::No:
      SetModified(false);
      return true;
    case Answer::Yes: {
      // A save that did not happen stops the asking command: changes are never dropped
      // because a dialog was cancelled. An empty tree has nothing to save and goes on.
      const SaveOutcome outcome = Save();
      return outcome == SaveOutcome::Saved || outcome == SaveOutcome::NothingToSave;
    }
    case Answer::Cancel:
      break;
  }
  return false;
}

// A library file that someone else saved over since it was opened here is not overwritten
// unasked: their changes would be lost without a word.
SaveOutcome LibrarySession::Save() {
  bool elsewhere = false;
  if (!libraryPath_.empty() && LibraryChangedOnDisk()) {
    const Answer answer =
        prompts_.Ask("The library " + libraryPath_ +
                     " was changed on disk since it was opened or saved here (by another window or "
                     "program).\nYes: overwrite it with this library.\nNo: save this library under "
                     "another name.\nCancel: save nothing.");
    if (answer == Answer::Cancel) return SaveOutcome::Abandoned;
    elsewhere = answer == Answer::No;
  }
  if (!RunRefresh()) return SaveOutcome::Failed;
  if (tree_.IsEmpty()) {
    prompts_.Notify("you must imported models to Save");
    return SaveOutcome::NothingToSave;
  }
  if (libraryPath_.empty() || elsewhere) return SaveToChosenFile();
  try {
    WriteLibrary(libraryPath_);
  } catch (const Error& error) {
    ReportError(error.what());
    return SaveOutcome::Failed;
  }
  return SaveOutcome::Saved;
}

SaveOutcome LibrarySession::SaveAs() {
  if (tree_.IsEmpty()) {
    prompts_.Notify("you must imported models to Save");
    return SaveOutcome::NothingToSave;
  }
  return SaveToChosenFile();
}

SaveOutcome LibrarySession::SaveToChosenFile() {
  std::optional<std::string> chosen = prompts_.ChooseSaveFile(kLibraryFilter);
  if (!chosen || chosen->empty()) return SaveOutcome::Abandoned;
  if (!PathFromUtf8(*chosen).has_extension()) *chosen += kLibraryExtension;
  if (IsExistingFile(PathFromUtf8(*chosen)) &&
      prompts_.Ask("OK to overwrite " + *chosen) != Answer::Yes) {
    return SaveOutcome::Abandoned;
  }
  try {
    WriteLibrary(*chosen);
  } catch (const Error& error) {
    ReportError(error.what());
    return SaveOutcome::Failed;
  }
  SetLibraryPath(*chosen);
  return SaveOutcome::Saved;
}

bool LibrarySession::LibraryChangedOnDisk() const {
  return diskStamp_ && !libraryPath_.empty() &&
         ChangedSince(PathFromUtf8(libraryPath_), *diskStamp_);
}

bool LibrarySession::ReopenFromDisk() {
  const std::string path = libraryPath_;
  return !path.empty() && OpenLibrary(path);
}

void LibrarySession::Open() {
  if (!QuerySaveChanges()) return;
  if (std::optional<std::string> chosen = prompts_.ChooseOpenFile(kLibraryFilter)) {
    OpenLibrary(*chosen);
  }
}

// New leaves the modified flag as it was; its edits can no longer be undone.
void LibrarySession::New() {
  const bool modified = modified_;
  ForgetEdits();
  if (modified) history_.MarkUnsaved();
  UpdateModified();
  openFindings_ = {};
  tree_.Replace({});
  emit events_->TreeReplaced();
  SetLibraryPath("");
  diskStamp_.reset();
  emit events_->PageCleared();
}

void LibrarySession::OpenAtStart(const std::vector<std::string>& arguments) {
  if (!arguments.empty() && IsExistingFile(PathFromUtf8(arguments.front()))) {
    OpenLibrary(arguments.front());
  }
}

void LibrarySession::Close() {
  folder_->Remove();
  ForgetEdits();
}

}  // namespace kalvaro
