// The library session's edit history: recording edits, undo and redo.
#include <system_error>
#include <utility>

#include "library/library_session.h"
#include "model/files/file_names.h"
#include "model/files/file_system_ops.h"
#include "model/text/errors.h"

namespace kalvaro {

void LibrarySession::BeginEdit(std::string text, bool marksModified, const QModelIndex& subject) {
  // An edit still open is committed, not dropped: ImportFile leaves its edit open, and this is one
  // way it reaches the history.
  if (openEdit_) CommitEdit();
  openEdit_.emplace();
  openEdit_->Text = std::move(text);
  openEdit_->MarksModified = marksModified;
  openEdit_->TreeBefore = tree_.Lines();
  openEdit_->SettingsBefore = settings_;
  // A place instead of the index, because undo replaces the tree before it selects.
  openEdit_->SelectBefore = tree_.PlaceOf(subject);
}

// Only the first change of a file counts: its bytes before the edit.
void LibrarySession::KeepBefore(const std::string& name) {
  if (!openEdit_) return;
  for (const FileChange& change : openEdit_->Files)
    if (SameFileName(change.NameBefore, name)) return;
  FileChange change;
  const std::optional<std::string> stored = folder_->FindFile(name);
  // The stored spelling wins over the one asked for. With no such file Before stays empty, which
  // tells undo to remove the file.
  change.NameBefore = stored.value_or(name);
  if (stored) {
    try {
      change.Before = kept_.Keep(folder_->ReadFile(*stored));
    } catch (const FileError& error) {
      throw FileError(ShownName(*stored), std::string("cannot be kept for undo: ") + error.what());
    }
  }
  openEdit_->Files.push_back(std::move(change));
}

void LibrarySession::DropKept(const FileChange& change) {
  if (change.Before) kept_.Drop(*change.Before);
  // FinishChange can give both sides the same key, which must be dropped only once.
  if (change.After && change.After != change.Before) kept_.Drop(*change.After);
}

// Lets go of the record and its kept bytes; files already written are not put back.
void LibrarySession::AbandonEdit() {
  if (!openEdit_) return;
  for (const FileChange& change : openEdit_->Files)
    DropKept(change);
  openEdit_.reset();
}

// A file written again with the bytes it had is no change.
void LibrarySession::FinishChange(FileChange& change) {
  const std::optional<std::string> stored = folder_->FindFile(change.NameBefore);
  change.NameAfter = stored.value_or(change.NameBefore);
  // After stays empty for a file that is gone. If Before is empty too, CommitEdit sees no change.
  if (!stored) return;
  const std::string bytes = folder_->ReadFile(*stored);
  // The name must match as well, so a file stored under a new spelling still gets an After of its
  // own.
  if (change.Before && change.NameAfter == change.NameBefore &&
      kept_.Read(*change.Before) == bytes) {
    change.After = change.Before;
    return;
  }
  change.After = kept_.Keep(bytes);
}

void LibrarySession::CommitEdit(const QModelIndex& subject) {
  if (!openEdit_) return;
  LibraryEdit edit = std::move(*openEdit_);
  // Closed before the work below, so that each return, the failure path included, leaves no edit
  // open.
  openEdit_.reset();
  edit.TreeAfter = tree_.Lines();
  edit.SettingsAfter = settings_;
  edit.SelectAfter = tree_.PlaceOf(subject);
  std::vector<FileChange> changed;
  try {
    for (FileChange& change : edit.Files) {
      FinishChange(change);
      if (change.After != change.Before) {
        changed.push_back(std::move(change));
      } else {
        DropKept(change);
      }
    }
  } catch (const Error& error) {
    // The edit is done but cannot be taken back: no undo may lead to the saved state now.
    ReportError(ShownMessage(error));
    // The whole history goes, not just this edit.
    ForgetEdits();
    history_.MarkUnsaved();
    UpdateModified();
    return;
  }
  edit.Files = std::move(changed);
  // An edit that changed nothing, such as a rename ending in the same text, gets no undo step; a
  // different selection alone does not count.
  if (edit.Files.empty() && edit.TreeBefore == edit.TreeAfter &&
      edit.SettingsBefore == edit.SettingsAfter) {
    return;
  }
  history_.Push(std::move(edit));
  UpdateModified();
}

void LibrarySession::EditSettings(const ViewSettings& settings, const std::string& text) {
  // Must come before the assignment, since it takes the settings to go back to.
  BeginEdit(text, true);
  settings_ = settings;
  CommitEdit();
}

void LibrarySession::ImportFile(const std::string& name, std::string_view bytes) {
  BeginEdit("Import " + name, true);
  try {
    // Before the write, or the new bytes would be kept as the old ones. On success the edit stays
    // open, so tree changes made before the next commit join the same undo step.
    KeepBefore(name);
    folder_->WriteFile(name, bytes);
  } catch (const Error&) {
    AbandonEdit();
    throw;
  }
}

std::optional<std::string> LibrarySession::UndoText() const {
  const LibraryEdit* edit = history_.NextUndo();
  return edit ? std::optional<std::string>(edit->Text) : std::nullopt;
}

std::optional<std::string> LibrarySession::RedoText() const {
  const LibraryEdit* edit = history_.NextRedo();
  return edit ? std::optional<std::string>(edit->Text) : std::nullopt;
}

bool LibrarySession::Undo() {
  // An edit still open becomes the step to undo.
  CommitEdit();
  const LibraryEdit* edit = history_.NextUndo();
  if (edit == nullptr) return false;
  // Files go first because they can fail: the history, tree and settings then stay put and the
  // same step can be tried again.
  if (!ApplyFiles(*edit, false)) return false;
  history_.StepBack();
  // After the step back, because it ends in UpdateModified, which asks the history whether the
  // library is modified.
  ApplyEdit(*edit, false);
  return true;
}

bool LibrarySession::Redo() {
  CommitEdit();
  const LibraryEdit* edit = history_.NextRedo();
  if (edit == nullptr) return false;
  if (!ApplyFiles(*edit, true)) return false;
  history_.StepForward();
  ApplyEdit(*edit, true);
  return true;
}

// Undo goes through the files last to first, redo first to last. A failure stops at the
// file it names; the kept bytes stay, so a later try can still finish the step.
bool LibrarySession::ApplyFiles(const LibraryEdit& edit, bool forward) {
  bool removed = false;
  bool done = true;
  const std::size_t count = edit.Files.size();
  for (std::size_t i = 0; i < count && done; ++i) {
    // With three files, undo visits 2, 1, 0 and redo 0, 1, 2.
    const FileChange& change = edit.Files[forward ? i : count - 1 - i];
    const std::optional<std::string>& key = forward ? change.After : change.Before;
    const std::string& name = forward ? change.NameAfter : change.NameBefore;
    const std::string& other = forward ? change.NameBefore : change.NameAfter;
    try {
      if (key) {
        folder_->WriteFile(name, kept_.Read(*key));
      } else if (const std::optional<std::string> stored = folder_->FindFile(other)) {
        if (const std::error_code error = folder_->RemoveFile(*stored))
          throw FileError(ShownName(*stored), "cannot be deleted: " + ReasonOf(error));
        removed = true;
      }
    } catch (const Error& error) {
      ReportError(ShownMessage(error));
      done = false;
    }
  }
  // Sent even when a later file failed, since the removals before it have happened.
  if (removed) emit events_->ModelFilesRemoved();
  return done;
}

// The tree is put back only when the edit changed it, so that moves of the settings or the
// files keep the tree's selection and open entries.
void LibrarySession::ApplyEdit(const LibraryEdit& edit, bool forward) {
  if (edit.TreeBefore != edit.TreeAfter) {
    tree_.Replace(forward ? edit.TreeAfter : edit.TreeBefore);
    RefreshIcons();
    // The place is looked up only now, in the tree just put back.
    emit events_->TreeRestored(tree_.EntryAt(forward ? edit.SelectAfter : edit.SelectBefore));
  } else if (!edit.Files.empty()) {
    RefreshIcons();
  }
  if (edit.SettingsBefore != edit.SettingsAfter) {
    // Starts from the current settings and hands over the edit's two snapshots, swapped for undo.
    settings_ = forward ? ApplySettingsChange(settings_, edit.SettingsBefore, edit.SettingsAfter)
                        : ApplySettingsChange(settings_, edit.SettingsAfter, edit.SettingsBefore);
    emit events_->SettingsReplaced(settings_);
  }
  UpdateModified();
}

void LibrarySession::ForgetEdits() {
  // No DropKept is needed here, as the whole store is cleared below; the history goes with it
  // because its edits hold keys into that store.
  openEdit_.reset();
  history_.Clear();
  kept_.Clear();
}

}  // namespace kalvaro
