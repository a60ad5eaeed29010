// The window's own commands: the tool bar, the left side, the tree filter.
#include <QAction>
#include <QToolBar>
#include <optional>
#include <string>

#include "viewer/panels/model_tree_view.h"
#include "viewer/panels/tree_filter_edit.h"
#include "viewer/sheet/sheet_view.h"
#include "viewer/window/main_window.h"

namespace kalvaro {

void MainWindow::ToggleToolBar() {
  toolBar_->setVisible(toolBar_->isHidden());
  toolBarShow_->setChecked(!toolBar_->isHidden());
}

// The left side comes back first when it was hidden: the box lies above the tree.
void MainWindow::OpenInNewWindow() {
  if (std::optional<std::string> chosen =
          document_.Prompts().ChooseOpenFile(LibrarySession::kLibraryFilter))
    emit NewWindowRequested(*chosen);
}

void MainWindow::FocusTreeFilter() {
  if (layout_.LeftPane->isHidden()) {
    panelButton_->setChecked(true);
    ShowPanel(true);
  }
  layout_.TreeFilter->StartTyping();
}

void MainWindow::ShowPanel(bool down) {
  layout_.LeftPane->setVisible(down);
  layout_.Sheet->RepaintView();
}

}  // namespace kalvaro
