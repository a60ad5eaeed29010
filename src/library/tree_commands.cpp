// The tree commands of the library session: icon pass, Refresh, import, delete, extract,
// moving entries.
#include <string>
#include <unordered_set>
#include <utility>

#include "library/library_session.h"
#include "model/files/atomic_file_writer.h"
#include "model/files/file_names.h"
#include "model/files/file_system_ops.h"
#include "model/formats/model_file.h"
#include "model/formats/reachability.h"
#include "model/text/errors.h"
#include "model/text/utf8_path.h"

namespace kalvaro {
namespace {

std::string Utf8(const QString& text) {
  return text.toStdString();
}

}  // namespace

void LibrarySession::RefreshIcons() {
  // One listing serves the whole pass, so the folder is not listed again for each entry.
  const FileNameIndex listing = folder_->List();
  tree_.IconPass([&listing](const std::string& text) { return listing.Find(text).has_value(); });
}

// Loads every reachable model once, then deletes the model files nothing reaches. A model
// that cannot be loaded stops it before anything is deleted.
void LibrarySession::RemoveUnreachedFiles() {
  const FileNameIndex listing = folder_->List();
  std::vector<std::string> texts;
  // Group texts go in along with the model names; the source below decides which texts name a
  // file.
  for (const QModelIndex& entry : tree_.TreeOrder())
    texts.push_back(ModelTree::TextUtf8(entry));
  const std::vector<std::string> others = folder_->OtherEntries();
  ReachabilitySource source;
  // A reached name that is a link or a folder here would drop out of the library unseen.
  source.FindFile = [this, &listing, &others](const std::string& name) {
    // Regular files win. Only a name not found among them is held against the other entries, and a
    // match throws, which ends the pass before any deletion.
    std::optional<std::string> found = listing.Find(name);
    if (found) return found;
    for (const std::string& other : others)
      if (SameFileName(other, name)) throw FileError(ShownName(other), kNotRegular);
    return found;
  };
  // Only the used models lists count here: the pages, by far the most of each file, are
  // never read.
  std::size_t done = 0;
  // Stays null until the runner hands over its progress. The work sets it before ReachableFiles
  // runs, so UsedModels must not be called earlier.
  TaskProgress* progress = nullptr;
  source.UsedModels = [this, &done, &progress, &listing](const std::string& fileName) {
    StopWhenCancelled(*progress);
    // The total is the count of all files in the folder, as the number of reached ones is not
    // known yet; the steps may end short of it.
    progress->Step(++done, listing.Names().size(), fileName);
    constexpr std::size_t kFirstRead = 4096;  // the tables of most models
    FileStart start = ReadStoredFileStart(fileName, kFirstRead);
    // Reads again only when more is asked for than is held and the file has more. With 4096 bytes
    // held of a 10000-byte file, a request for 20 is served from them, while one for 6000 reads
    // the start anew. Past the end of the file it gives what there is.
    const auto readStart = [&](std::size_t count) {
      if (count > start.Bytes.size() && start.Bytes.size() < start.Size)
        start = ReadStoredFileStart(fileName, count);
      return start.Bytes.substr(0, count);
    };
    return ReadUsedModelsOnly(readStart, start.Size, ShownName(fileName));
  };
  // Reading changes nothing: a Cancel here leaves every file where it was.
  std::vector<std::string> reached;
  try {
    runner_->Run({"Refreshing", true}, [&](TaskProgress& running) {
      progress = &running;
      reached = ReachableFiles(texts, source);
    });
  } catch (const Error&) {
    // A failed pass must not leave the list of an earlier one behind as if it were current.
    usedFiles_.clear();
    throw;
  }
  usedFiles_ = std::move(reached);

  std::unordered_set<std::string> kept;
  for (const std::string& name : usedFiles_)
    kept.insert(FileNameKey(name));
  // Listed anew, so the deletions go by the folder as it is after the long read.
  const FileNameIndex fresh = folder_->List();
  bool removed = false;
  for (const std::string& name : fresh.Names()) {
    // Files without a model extension are kept even when nothing reaches them.
    if (HasModelExtension(name) && !kept.contains(FileNameKey(name))) {
      // The edit needs the contents before the file is gone, or undo could not bring it back.
      KeepBefore(name);
      if (const std::error_code error = folder_->RemoveFile(name)) {
        // The exception skips the signal at the end, so files already removed are announced here.
        if (removed) emit events_->ModelFilesRemoved();
        throw FileError(ShownName(name), "cannot be deleted: " + ReasonOf(error));
      }
      removed = true;
    }
  }
  if (removed) emit events_->ModelFilesRemoved();
}

bool LibrarySession::Refresh() {
  return RunRefresh();
}

// The files removed before a failure stay removed: the edit keeps them for undo too.
bool LibrarySession::RunRefresh() {
  // A Cancel drops the edit and returns false without a message. Any other error is shown and also
  // gives false, but the edit is committed with whatever was removed before it.
  BeginEdit("Refresh", false);
  bool done = true;
  try {
    RemoveUnreachedFiles();
  } catch (const TaskCancelled&) {
    AbandonEdit();
    return false;
  } catch (const Error& error) {
    ReportError(error.what());
    done = false;
  }
  CommitEdit();
  return done;
}

// Takes the entry out of the tree and deletes no model file itself; a file that nothing reaches
// any more goes at the next Refresh.
void LibrarySession::RemoveEntry(const QModelIndex& selected) {
  if (!selected.isValid()) return;
  const std::string question =
      "Are you sure you want to delete the " + Utf8(ModelTree::Text(selected)) + " from your Tree";
  if (prompts_.Ask(question) != Answer::Yes) return;
  BeginEdit("Delete " + ModelTree::TextUtf8(selected), true, selected);
  try {
    // Done before the tree changes, so a failure here can still drop the whole edit.
    KeepBefore(kTreeFileName);
  } catch (const Error& error) {
    AbandonEdit();
    ReportError(ShownMessage(error));
    return;
  }
  tree_.RemoveEntry(selected);
  try {
    // If writing fails, the entry is already out of the tree, so the edit is still committed and
    // can be undone.
    WriteTreeFile();
  } catch (const Error& error) {
    ReportError(error.what());
  }
  CommitEdit();
}

void LibrarySession::ExtractModel(const QModelIndex& selected) {
  if (!ModelTree::IsModelEntry(selected)) return;
  const std::optional<std::string> folder = prompts_.ChooseFolder("Extract Model", extractFolder_);
  if (!folder) return;
  // Remembered even when the user then declines to overwrite; the next chooser starts there.
  extractFolder_ = *folder;
  const QString text = ModelTree::Text(selected);
  const std::filesystem::path target = PathFromUtf8(*folder) / PathFromUtf8(Utf8(text));
  std::error_code error;
  // This form of exists does not throw. When it cannot tell, it gives false, no question is asked,
  // and the write below reports any trouble.
  if (std::filesystem::exists(target, error) &&
      prompts_.Ask("OK to overwrite[ " + Utf8(text) + " ]") != Answer::Yes) {
    return;
  }
  try {
    // The model is read in full before the writer is called, so a failed read leaves an existing
    // target untouched.
    WriteFileAtomically(target, folder_->ReadFile(ModelTree::TextUtf8(selected)),
                        {.durability = Durability::Synced});
  } catch (const Error& failure) {
    ReportError(failure.what());
  }
}

// Puts the model under the parent when the tree has that text. Otherwise the parent becomes a new
// group beside the selected entry, and the model, if one was given, goes into it. With both texts
// empty nothing is added and the user is told.
void LibrarySession::ImportEntries(const QModelIndex& selected, const QString& parentText,
                                   const QString& modelText) {
  const QString parent = ModelTree::Tidy(parentText);
  const QString model = ModelTree::Tidy(modelText);
  // The dialog's copy began the edit when there was a file to copy.
  if (!openEdit_) BeginEdit("Import " + Utf8(model.isEmpty() ? parent : model), true);
  try {
    KeepBefore(kTreeFileName);
  } catch (const Error& error) {
    // Committed, not abandoned: the edit may already hold the file the dialog copied.
    CommitEdit();
    ReportError(ShownMessage(error));
    return;
  }
  QModelIndex added;
  if (const QModelIndex found = tree_.FindText(parent); found.isValid() && !model.isEmpty()) {
    emit events_->EntrySelected(found);
    added = tree_.AddEntry(found, model, ModelTree::kModelIcon);
  }
  if (!added.isValid() && !parent.isEmpty()) {
    added = tree_.AddSibling(selected, parent, ModelTree::kGroupIcon);
    emit events_->EntrySelected(added);
    if (!model.isEmpty()) added = tree_.AddEntry(added, model, ModelTree::kModelIcon);
  }
  if (!added.isValid()) prompts_.Notify("you mast Add Nom of Parent or Type");
  // Set before the commit, so an import that added no entry is not marked as a modification.
  openEdit_->MarksModified = added.isValid();
  try {
    WriteTreeFile();
  } catch (const Error& error) {
    ReportError(error.what());
  }
  CommitEdit(added);
}

QModelIndex LibrarySession::DropEntry(const QModelIndex& selected, DropTarget drop,
                                      const QModelIndex& target) {
  // The label is taken before the move, while the index still points at the entry.
  if (selected.isValid()) BeginEdit("Move " + ModelTree::TextUtf8(selected), false, selected);
  const QModelIndex moved = tree_.Move(selected, drop, target);
  if (!moved.isValid()) {
    AbandonEdit();
    return moved;
  }
  CommitEdit(moved);
  // The new parent is expanded first, so that the moved entry can be seen when it is selected.
  if (moved.parent().isValid()) emit events_->EntryExpanded(moved.parent());
  emit events_->EntrySelected(moved);
  return moved;
}

}  // namespace kalvaro
