// The window's own commands (tool bar, left side, tree filter) and what the document tells it.
#include <QAction>
#include <QToolBar>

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

// What the document tells.

void MainWindow::ConnectDocument() {
  connect(&document_, &Document::SettingsLoaded, this, &MainWindow::ShowZoom);
  connect(&document_, &Document::SettingsChanged, this, &MainWindow::ShowZoom);
  connect(&document_, &Document::TreeReset, this, [this] { layout_.Tree->Select(QModelIndex()); });
  connect(&document_, &Document::EntrySelected, this,
          [this](const QModelIndex& entry) { layout_.Tree->Select(entry); });
  connect(&document_, &Document::EntryExpanded, this,
          [this](const QModelIndex& entry) { layout_.Tree->expand(entry); });
  connect(&document_, &Document::PageChanged, this, &MainWindow::ShowZoom);
}

void MainWindow::ShowZoom() {
  editZoom_->setText(QString::number(document_.Settings().Zoom) + QLatin1Char('%'));
}

}  // namespace kalvaro
