// The library commands, the view commands and what the library session tells the window.
#include <QAction>
#include <QToolBar>

#include "drawing/page_layout.h"
#include "model/errors.h"
#include "viewer/import_model_dialog.h"
#include "viewer/main_window.h"
#include "viewer/model_tree_view.h"
#include "viewer/sheet_view.h"

namespace kalvaro {

// The library commands.

void MainWindow::New() {
  session_.New();
}

void MainWindow::Open() {
  session_.Open();
}

void MainWindow::Save() {
  session_.Save();
}

void MainWindow::SaveAs() {
  session_.SaveAs();
}

void MainWindow::ImportModel() {
  if (!importDialog_->Execute(tree_->Selected())) return;
  session_.ImportEntries(tree_->Selected(), importDialog_->ParentText(),
                         importDialog_->ModelText());
}

void MainWindow::ExtractModel() {
  session_.ExtractModel(tree_->Selected());
}

void MainWindow::RemoveEntry() {
  session_.RemoveEntry(tree_->Selected());
  UpdateSelectionCommands();
}

void MainWindow::Refresh() {
  session_.Refresh();
}

// The view settings. The menus' check marks show them; the session keeps the same values
// for the next save.

void MainWindow::CommitSettings() {
  session_.SetSettings(settings_);
  SyncSettingsMenus();
}

void MainWindow::SyncSettingsMenus() {
  showGride_->setChecked(settings_.ShowGrid);
  showGrideLine_->setChecked(settings_.ShowGridLines);
  colorlone1_->setChecked(settings_.AloneMode);
  showSubBlock1_->setChecked(settings_.ShowSubBlock);
  save2_->setChecked(settings_.Method == SubBlockMethod::Save);
  data1_->setChecked(settings_.Method == SubBlockMethod::Data);
  sample1_->setChecked(settings_.Method == SubBlockMethod::Sample);
  panel1_->setVisible(settings_.ShowSubBlock);
}

std::optional<std::int32_t> MainWindow::ChooseColor(std::int32_t current) {
  return session_.Prompts().ChooseColor(current);
}

// The grid and the grid lines exclude each other when set here; only the grid lines count
// as a change of the library.
void MainWindow::ToggleGrid() {
  settings_.ShowGrid = !settings_.ShowGrid;
  if (settings_.ShowGrid) settings_.ShowGridLines = false;
  CommitSettings();
  sheet_->RepaintView();
}

void MainWindow::ToggleGridLines() {
  settings_.ShowGridLines = !settings_.ShowGridLines;
  if (settings_.ShowGridLines) settings_.ShowGrid = false;
  CommitSettings();
  sheet_->RepaintView();
  session_.SetModified(true);
}

void MainWindow::ChooseSheetColor() {
  const std::optional<std::int32_t> chosen = ChooseColor(settings_.SheetColor);
  if (!chosen) return;
  settings_.SheetColor = *chosen;
  CommitSettings();
  sheet_->RepaintView();
  session_.SetModified(true);
}

void MainWindow::ChooseWireColor() {
  const std::optional<std::int32_t> chosen = ChooseColor(settings_.WireColor);
  if (!chosen) return;
  settings_.WireColor = *chosen;
  CommitSettings();
  sheet_->RepaintView();
  session_.SetModified(true);
}

// Turning single-colour mode on asks for its colour; a cancelled choice leaves the mode off.
// The repaint comes from the timer, as a scroll change's does.
void MainWindow::ChooseAloneColor() {
  const bool before = settings_.AloneMode;
  settings_.AloneMode = !before;
  if (settings_.AloneMode) {
    if (const std::optional<std::int32_t> chosen = ChooseColor(settings_.AloneColor)) {
      settings_.AloneColor = *chosen;
    } else {
      settings_.AloneMode = false;
    }
  }
  CommitSettings();
  sheet_->StartRepaintTimer();
  if (settings_.AloneMode != before) session_.SetModified(true);
}

void MainWindow::ToggleSubBlock() {
  settings_.ShowSubBlock = !settings_.ShowSubBlock;
  CommitSettings();
}

void MainWindow::ToggleToolBar() {
  toolBar_->setVisible(toolBar_->isHidden());
  toolBarShow_->setChecked(!toolBar_->isHidden());
}

void MainWindow::ShowPanel(bool down) {
  panel3_->setVisible(down);
  sheet_->RepaintView();
}

void MainWindow::SetSubBlockMethod(SubBlockMethod method) {
  settings_.Method = method;
  CommitSettings();
  if (currentModelName_.empty()) return;
  session_.SetModified(true);
  BuildSubBlockView();
}

// What the library session tells.

// The page on show was laid out at the old zoom: it follows the library's zoom at once.
void MainWindow::SettingsReplaced(const ViewSettings& settings) {
  settings_ = settings;
  SyncSettingsMenus();
  ShowZoom();
  if (page_.Zoom != settings_.Zoom && settings_.Zoom > 0) {
    try {
      LayoutPage(page_, page_.Zoom, settings_.Zoom, sheet_->Measure());
    } catch (const Error& error) {
      session_.Prompts().ShowError(error.what());
    }
  }
  sheet_->RepaintView();
}

void MainWindow::TreeReplaced() {
  tree_->Select(QModelIndex());
  UpdateSelectionCommands();
}

void MainWindow::SelectEntry(const QModelIndex& entry) {
  tree_->Select(entry);
}

void MainWindow::ShowModelEntry(const QModelIndex& entry) {
  tree_->Select(entry);
  ShowSelectedModel();
}

void MainWindow::ExpandEntry(const QModelIndex& entry) {
  tree_->expand(entry);
}

// New empties the page; the model last shown stays named, as do its tabs.
void MainWindow::PageCleared() {
  page_.Data = PageData{};
  SetCaption(QStringLiteral("Model Show []"));
  sheet_->StartRepaintTimer();
}

}  // namespace kalvaro
