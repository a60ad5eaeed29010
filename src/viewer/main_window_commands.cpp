// The library commands, the view commands and what the library session tells the window.
#include <QAction>
#include <QToolBar>

#include "drawing/page_layout.h"
#include "model/errors.h"
#include "viewer/import_dialog.h"
#include "viewer/main_window.h"
#include "viewer/model_tree_view.h"
#include "viewer/sheet_view.h"

namespace kalvaro {

// The library commands.

void TForm_Import_Model::New1Click() {
  session_.New1Click();
}

void TForm_Import_Model::OpenClick() {
  session_.OpenClick();
}

void TForm_Import_Model::Save1Click() {
  session_.Save1Click();
}

void TForm_Import_Model::SaveAs1Click() {
  session_.SaveAs1Click();
}

void TForm_Import_Model::ToolButton_AddModelClick() {
  if (!importDialog_->Execute(tree_->Selected())) return;
  session_.ImportEntries(tree_->Selected(), importDialog_->ParentText(),
                         importDialog_->ModelText());
}

void TForm_Import_Model::Extractmodel1Click() {
  session_.Extractmodel1Click(tree_->Selected());
}

void TForm_Import_Model::Removed1Click() {
  session_.Removed1Click(tree_->Selected());
  UpdateSelectionCommands();
}

void TForm_Import_Model::Refrech1Click() {
  session_.Refrech1Click();
}

// The view settings. The menus' check marks show them; the session keeps the same values
// for the next save.

void TForm_Import_Model::CommitSettings() {
  session_.SetSettings(settings_);
  SyncSettingsMenus();
}

void TForm_Import_Model::SyncSettingsMenus() {
  showGride_->setChecked(settings_.ShowGrid);
  showGrideLine_->setChecked(settings_.ShowGridLines);
  colorlone1_->setChecked(settings_.AloneMode);
  showSubBlock1_->setChecked(settings_.ShowSubBlock);
  save2_->setChecked(settings_.Method == TSubBlockMethod::Save);
  data1_->setChecked(settings_.Method == TSubBlockMethod::Data);
  sample1_->setChecked(settings_.Method == TSubBlockMethod::Sample);
  panel1_->setVisible(settings_.ShowSubBlock);
}

std::optional<std::int32_t> TForm_Import_Model::ChooseColor(std::int32_t current) {
  return session_.Prompts().ChooseColor(current);
}

// The grid and the grid lines exclude each other when set here; only the grid lines count
// as a change of the library.
void TForm_Import_Model::ShowGrideClick() {
  settings_.ShowGrid = !settings_.ShowGrid;
  if (settings_.ShowGrid) settings_.ShowGridLines = false;
  CommitSettings();
  sheet_->RepaintView();
}

void TForm_Import_Model::ShowGrideLineClick() {
  settings_.ShowGridLines = !settings_.ShowGridLines;
  if (settings_.ShowGridLines) settings_.ShowGrid = false;
  CommitSettings();
  sheet_->RepaintView();
  session_.SetModified(true);
}

void TForm_Import_Model::SheetColorClick() {
  const std::optional<std::int32_t> chosen = ChooseColor(settings_.SheetColor);
  if (!chosen) return;
  settings_.SheetColor = *chosen;
  CommitSettings();
  sheet_->RepaintView();
  session_.SetModified(true);
}

void TForm_Import_Model::WaireColorClick() {
  const std::optional<std::int32_t> chosen = ChooseColor(settings_.WireColor);
  if (!chosen) return;
  settings_.WireColor = *chosen;
  CommitSettings();
  sheet_->RepaintView();
  session_.SetModified(true);
}

// Turning single-colour mode on asks for its colour; a cancelled choice leaves the mode off.
// The repaint comes from the timer, as a scroll change's does.
void TForm_Import_Model::ColorloneClick() {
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

void TForm_Import_Model::ShowSubBlockClick() {
  settings_.ShowSubBlock = !settings_.ShowSubBlock;
  CommitSettings();
}

void TForm_Import_Model::ToolBarShowClick() {
  toolBar_->setVisible(toolBar_->isHidden());
  toolBarShow_->setChecked(!toolBar_->isHidden());
}

void TForm_Import_Model::PanelButtonClick(bool down) {
  panel3_->setVisible(down);
  sheet_->RepaintView();
}

void TForm_Import_Model::MethodClick(TSubBlockMethod method) {
  settings_.Method = method;
  CommitSettings();
  if (currentModelName_.empty()) return;
  session_.SetModified(true);
  BuildSubBlockView();
}

// What the library session tells.

// The page on show was laid out at the old zoom: it follows the library's zoom at once.
void TForm_Import_Model::SettingsReplaced(const TViewSettings& settings) {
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

void TForm_Import_Model::TreeReplaced() {
  tree_->Select(QModelIndex());
  UpdateSelectionCommands();
}

void TForm_Import_Model::SelectEntry(const QModelIndex& entry) {
  tree_->Select(entry);
}

void TForm_Import_Model::ShowModelEntry(const QModelIndex& entry) {
  tree_->Select(entry);
  TreeView_ListModelClick();
}

void TForm_Import_Model::ExpandEntry(const QModelIndex& entry) {
  tree_->expand(entry);
}

// New empties the page; the model last shown stays named, as do its tabs.
void TForm_Import_Model::PageCleared() {
  page_.Data = TPageData{};
  SetCaption(QStringLiteral("Model Show []"));
  sheet_->StartRepaintTimer();
}

}  // namespace kalvaro
