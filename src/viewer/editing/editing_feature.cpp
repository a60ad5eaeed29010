#include "viewer/editing/editing_feature.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QSet>
#include <optional>
#include <string>

#include "library/document.h"
#include "model/text/errors.h"
#include "viewer/check/check_feature.h"
#include "viewer/check/library_check_panel.h"
#include "viewer/dialogs/import_model_dialog.h"
#include "viewer/navigation/navigation.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/where_used/where_used_feature.h"
#include "viewer/where_used/where_used_panel.h"
#include "viewer/window/object_names.h"
#include "viewer/window/window_action.h"

namespace kalvaro {
namespace {

// "&Undo Delete Counter4.mod": an entry's own "&" must not become a mnemonic.
QString EditCaption(const char* verb, const std::optional<std::string>& edit) {
  QString caption = QLatin1String(verb);
  if (edit)
    caption += QLatin1Char(' ') +
               QString::fromStdString(*edit).replace(QLatin1Char('&'), QLatin1String("&&"));
  return caption;
}

// An entry by the texts on the way down to it: undo and redo make the entries afresh.
QString EntryPath(const QModelIndex& entry) {
  QString path = ModelTree::Text(entry);
  for (QModelIndex up = entry.parent(); up.isValid(); up = up.parent())
    path.prepend(ModelTree::Text(up) + QLatin1Char('\n'));
  return path;
}

// What the window shows that putting back another state of the library must keep: the open
// groups, and the bytes of the model file on show.
struct ShownState {
  QSet<QString> Expanded;
  std::optional<std::string> ShownBytes;
  QString WhereUsedModel;  // empty: the dock is hidden or asked about nothing
};

ShownState TakeShownState(Document& document, const ModelTreeView& tree,
                          const WhereUsedFeature& whereUsed) {
  ShownState state;
  for (const QModelIndex& entry : document.Session().Tree().TreeOrder())
    if (tree.isExpanded(entry)) state.Expanded.insert(EntryPath(entry));
  if (whereUsed.Dock()->isVisible()) state.WhereUsedModel = whereUsed.Dock()->Model();
  const std::string& shown = document.ShownModelFileName();
  try {
    if (!shown.empty()) state.ShownBytes = document.Session().ReadStoredFile(shown);
  } catch (const Error&) {
    // unreadable before: whatever comes after is shown when asked
  }
  return state;
}

// The groups open before open again; a page whose file the edit rewrote is read again; the
// docks that the tree's reset emptied show the library as it is now.
void RestoreShownState(Document& document, ModelTreeView& tree, const EditingFeature::Parts& parts,
                       const ShownState& state) {
  for (const QModelIndex& entry : document.Session().Tree().TreeOrder())
    if (state.Expanded.contains(EntryPath(entry))) tree.expand(entry);
  const std::string& shown = document.ShownModelFileName();
  if (state.ShownBytes && !shown.empty()) {
    std::optional<std::string> now;
    try {
      now = document.Session().ReadStoredFile(shown);
    } catch (const Error&) {
    }
    // Shown again by its entry when one names it.
    if (now != state.ShownBytes) parts.Navigator.ShowModelFile(shown);
  }
  if (!state.WhereUsedModel.isEmpty()) parts.WhereUsed.ShowUsersOfModel(state.WhereUsedModel);
  if (parts.Checker.Dock()->isVisible()) parts.Checker.CheckLibrary();
}

}  // namespace

EditingFeature::EditingFeature(Document& document, ModelTreeView& tree, const Parts& parts,
                               QMainWindow& window)
    : document_(document),
      tree_(tree),
      parts_(parts),
      importDialog_(std::make_unique<ImportModelDialog>(document.Session(), &window)),
      remove_(WindowAction(window, object_names::kRemoved1)),
      undo_(WindowAction(window, object_names::kEditUndo)),
      redo_(WindowAction(window, object_names::kEditRedo)) {
  redo_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  connect(&document_, &Document::EditsChanged, this, &EditingFeature::UpdateUndoCommands);
  UpdateUndoCommands();
  connect(tree_.selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &EditingFeature::FollowSelection);
  // A reset tree keeps no selection and says nothing of it.
  connect(&document_, &Document::TreeReplaced, this, &EditingFeature::FollowSelection);
  connect(&document_, &Document::TreeRestored, this, &EditingFeature::FollowSelection);
  connect(this, &EditingFeature::EntriesChanged, this, &EditingFeature::FollowSelection);
  FollowSelection();
}

void EditingFeature::FollowSelection() {
  remove_->setEnabled(tree_.Selected().isValid());
}

EditingFeature::~EditingFeature() = default;

void EditingFeature::New() {
  document_.Session().New();
  emit Renewed();
}

void EditingFeature::Open() {
  document_.Session().Open();
}

void EditingFeature::OpenLibraryFile(const QString& path) {
  if (!document_.Session().QuerySaveChanges()) return;
  document_.Session().OpenLibrary(path.toStdString());
}

void EditingFeature::Save() {
  if (document_.Session().Save() == SaveOutcome::Saved) emit Saved();
}

void EditingFeature::SaveAs() {
  if (document_.Session().SaveAs() == SaveOutcome::Saved) emit Saved();
}

void EditingFeature::ImportModel() {
  if (!importDialog_->Execute(tree_.Selected())) return;
  document_.Session().ImportEntries(tree_.Selected(), importDialog_->ParentText(),
                                    importDialog_->ModelText());
}

void EditingFeature::ExtractModel() {
  document_.Session().ExtractModel(tree_.Selected());
}

void EditingFeature::RemoveEntry() {
  document_.Session().RemoveEntry(tree_.Selected());
  emit EntriesChanged();
}

void EditingFeature::Refresh() {
  document_.Session().Refresh();
}

void EditingFeature::Undo() {
  const ShownState state = TakeShownState(document_, tree_, parts_.WhereUsed);
  if (!document_.Session().Undo()) return;
  emit EntriesChanged();
  RestoreShownState(document_, tree_, parts_, state);
}

void EditingFeature::Redo() {
  const ShownState state = TakeShownState(document_, tree_, parts_.WhereUsed);
  if (!document_.Session().Redo()) return;
  emit EntriesChanged();
  RestoreShownState(document_, tree_, parts_, state);
}

void EditingFeature::DropEntry(DropTarget drop, const QModelIndex& target) {
  document_.Session().DropEntry(tree_.Selected(), drop, target);
}

void EditingFeature::RefreshIcons() {
  document_.Session().RefreshIcons();
}

void EditingFeature::OpenAtStart(const std::vector<std::string>& arguments) {
  document_.Session().OpenAtStart(arguments);
}

bool EditingFeature::ConfirmClose() {
  return document_.Session().ConfirmClose();
}

void EditingFeature::CloseLibrary() {
  document_.Session().Close();
}

void EditingFeature::UpdateUndoCommands() {
  const std::optional<std::string> undo = document_.Session().UndoText();
  const std::optional<std::string> redo = document_.Session().RedoText();
  undo_->setText(EditCaption("&Undo", undo));
  undo_->setEnabled(undo.has_value());
  redo_->setText(EditCaption("&Redo", redo));
  redo_->setEnabled(redo.has_value());
}

}  // namespace kalvaro
