// The "&Edit" menu: undo and redo of the library's edits.
#include <QAction>
#include <QSet>
#include <optional>
#include <string>

#include "model/text/errors.h"
#include "viewer/check/check_feature.h"
#include "viewer/check/library_check_panel.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/where_used/where_used_feature.h"
#include "viewer/where_used/where_used_panel.h"
#include "viewer/window/main_window.h"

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

ShownState TakeShownState(MainWindow& window) {
  ShownState state;
  for (const QModelIndex& entry : window.Session().Tree().TreeOrder())
    if (window.TreeView()->isExpanded(entry)) state.Expanded.insert(EntryPath(entry));
  if (window.WhereUsed().Dock()->isVisible())
    state.WhereUsedModel = window.WhereUsed().Dock()->Model();
  const std::string& shown = window.Doc().ShownModelFileName();
  try {
    if (!shown.empty()) state.ShownBytes = window.Session().ReadStoredFile(shown);
  } catch (const Error&) {
    // unreadable before: whatever comes after is shown when asked
  }
  return state;
}

// The groups open before open again; a page whose file the edit rewrote is read again; the
// docks that the tree's reset emptied show the library as it is now.
void RestoreShownState(MainWindow& window, const ShownState& state) {
  for (const QModelIndex& entry : window.Session().Tree().TreeOrder())
    if (state.Expanded.contains(EntryPath(entry))) window.TreeView()->expand(entry);
  const std::string& shown = window.Doc().ShownModelFileName();
  if (state.ShownBytes && !shown.empty()) {
    std::optional<std::string> now;
    try {
      now = window.Session().ReadStoredFile(shown);
    } catch (const Error&) {
    }
    // Shown again as a finding about it is: by its entry when one names it.
    if (now != state.ShownBytes) window.Checker().ShowFinding(QString::fromStdString(shown), -1);
  }
  if (!state.WhereUsedModel.isEmpty()) window.WhereUsed().ShowUsersOfModel(state.WhereUsedModel);
  if (window.Checker().Dock()->isVisible()) window.Checker().CheckLibrary();
}

}  // namespace

void MainWindow::Undo() {
  const ShownState state = TakeShownState(*this);
  if (!document_.Session().Undo()) return;
  FollowUndoneEdit();
  RestoreShownState(*this, state);
}

void MainWindow::Redo() {
  const ShownState state = TakeShownState(*this);
  if (!document_.Session().Redo()) return;
  FollowUndoneEdit();
  RestoreShownState(*this, state);
}

// The tree and the settings the document put back are shown already; the block symbol
// follows a method that changed.
void MainWindow::FollowUndoneEdit() {
  UpdateSelectionCommands();
  RedrawSubBlock();
}

void MainWindow::UpdateUndoCommands() {
  if (undo_ == nullptr || redo_ == nullptr) return;
  const std::optional<std::string> undo = document_.Session().UndoText();
  const std::optional<std::string> redo = document_.Session().RedoText();
  undo_->setText(EditCaption("&Undo", undo));
  undo_->setEnabled(undo.has_value());
  redo_->setText(EditCaption("&Redo", redo));
  redo_->setEnabled(redo.has_value());
}

}  // namespace kalvaro
