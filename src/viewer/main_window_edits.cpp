// The "&Edit" menu: undo and redo of the library's edits.
#include <QAction>
#include <optional>
#include <string>

#include "viewer/main_window.h"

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

}  // namespace

void MainWindow::Undo() {
  if (document_.Session().Undo()) FollowUndoneEdit();
}

void MainWindow::Redo() {
  if (document_.Session().Redo()) FollowUndoneEdit();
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
