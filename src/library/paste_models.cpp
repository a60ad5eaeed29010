// Copy and paste of models between libraries (LibrarySession).
#include <algorithm>
#include <functional>

#include "library/library_session.h"
#include "library/model_tree.h"
#include "library/working_folder.h"
#include "model/files/file_names.h"
#include "model/formats/library_file.h"
#include "model/formats/tree_file.h"
#include "model/text/errors.h"
#include "model/transfer/used_closure.h"

namespace kalvaro {
namespace {

// Gives the clip's own top entries: lines at depth 0 whose text names a file in the clip. Deeper
// lines and group lines are passed over, and a clip without a tree file gives an empty list, so a
// paste of it adds files but no entries.
std::vector<std::string> ListedModels(const LibraryImage& clip) {
  std::vector<std::string> models;
  const LibraryChunk* tree = clip.FindFile(kTreeFileName);
  if (tree == nullptr) return models;
  for (const TreeLine& line : ReadTreeText(clip.Content(*tree), kTreeFileName).Lines)
    if (line.Depth == 0 && clip.FindFile(line.Text) != nullptr) models.push_back(line.Text);
  return models;
}

// Names are compared as file names through SameFileName, not byte by byte.
bool Named(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(),
                     [&name](const std::string& other) { return SameFileName(other, name); });
}

// A library of the models, every model they use, and the tree.
std::string PackModels(const WorkingFolder& folder, const std::vector<std::string>& models,
                       const std::vector<TreeLine>& tree, const std::vector<std::string>& settings,
                       const std::string& source) {
  // The store only borrows the folder by reference, so it must not outlive this call.
  const FileStore store{[&folder](const std::string& name) { return folder.FindFile(name); },
                        [&folder](const std::string& name) { return folder.ReadFile(name); }};
  std::vector<LibraryEntry> files;
  for (const std::string& name : WithUsedModels(store, models, source).Files)
    files.push_back({name, folder.ReadFile(name)});
  // The tree is written from the caller's lines, not copied from the folder's tree file, so it
  // lists just what was taken.
  files.push_back({kTreeFileName, WriteTreeText(tree)});
  return WriteLibraryBytes(settings, files);
}

}  // namespace

// Every model gets a line at depth 0, the depth ListedModels reads back on paste. The line carries
// the stored spelling of the name; a model with no file in the folder gets no line.
std::string LibrarySession::CopiedModels(const std::vector<QModelIndex>& entries) const {
  std::vector<std::string> models;
  for (const QModelIndex& entry : entries)
    if (ModelTree::IsModelEntry(entry)) models.push_back(ModelTree::TextUtf8(entry));
  std::vector<TreeLine> tree;
  for (const std::string& model : models)
    if (const auto stored = folder_->FindFile(model)) tree.push_back({0, *stored});
  return PackModels(*folder_, models, tree, SettingsLines(settings_), ShownName(LibraryPath()));
}

std::string LibrarySession::GroupAsLibrary(const QModelIndex& group) const {
  std::vector<TreeLine> tree;
  std::vector<std::string> models;
  // A std::function, because the lambda has to call itself by name. Each entry goes in before its
  // children with its depth counted from the group: the group is 0, its children 1, their children
  // 2.
  const std::function<void(const QModelIndex&, int)> take = [&](const QModelIndex& entry,
                                                                int depth) {
    tree.push_back({depth, ModelTree::TextUtf8(entry)});
    if (ModelTree::IsModelEntry(entry)) models.push_back(ModelTree::TextUtf8(entry));
    for (int row = 0; row < tree_.rowCount(entry); ++row)
      take(tree_.index(row, 0, entry), depth + 1);
  };
  take(group, 0);
  return PackModels(*folder_, models, tree, SettingsLines(settings_), ShownName(LibraryPath()));
}

std::vector<std::string> LibrarySession::PasteConflicts(const LibraryImage& clip) const {
  std::vector<std::string> conflicts;
  for (const LibraryChunk& chunk : clip.Files) {
    if (SameFileName(chunk.Name, kTreeFileName)) continue;
    const std::optional<std::string> stored = folder_->FindFile(chunk.Name);
    // Equal bytes are no conflict. The name given back is the folder's spelling, which PasteModels
    // looks for in its replaced list.
    if (stored && folder_->ReadFile(*stored) != clip.Content(chunk)) conflicts.push_back(*stored);
  }
  return conflicts;
}

void LibrarySession::PasteModels(const QModelIndex& group, const LibraryImage& clip,
                                 const std::vector<std::string>& replaced) {
  const std::vector<std::string> models = ListedModels(clip);
  std::string text;
  for (const std::string& model : models)
    text += (text.empty() ? "" : ", ") + model;
  BeginEdit("Paste " + text, true, group);
  QModelIndex added;
  try {
    for (const LibraryChunk& chunk : clip.Files) {
      if (SameFileName(chunk.Name, kTreeFileName)) continue;
      const std::optional<std::string> stored = folder_->FindFile(chunk.Name);
      // A file the folder lacks is written. One with the same bytes is left alone, and one with
      // other bytes is overwritten only when the caller named it in replaced.
      if (stored &&
          (folder_->ReadFile(*stored) == clip.Content(chunk) || !Named(replaced, *stored)))
        continue;
      // Has to come before the write, or the edit would hold the new bytes instead of the old
      // ones.
      KeepBefore(stored.value_or(chunk.Name));
      folder_->WriteFile(stored.value_or(chunk.Name), clip.Content(chunk));
    }
    KeepBefore(kTreeFileName);
    for (const std::string& model : models) {
      // Looked up after the files are written, so the entry shows the name as stored. A model
      // whose file was kept as the folder had it still gets its entry.
      const std::string name = folder_->FindFile(model).value_or(model);
      const QString entry = QString::fromStdString(name);
      // An entry already under the group is not doubled. When all are there, added stays invalid
      // and nothing is selected below.
      if (tree_.ChildText(group, entry).isValid()) continue;
      added = tree_.AddEntry(group, entry, ModelTree::kModelIcon);
    }
    WriteTreeFile();
  } catch (const Error& error) {
    // What was written stays in the edit, so undo takes it back.
    ReportError(ShownMessage(error));
  }
  CommitEdit(added);
  if (added.isValid()) emit events_->EntrySelected(added);
}

}  // namespace kalvaro
