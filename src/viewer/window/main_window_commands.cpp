// The library commands, the view commands and what the library session tells the window.
#include <QAction>
#include <QToolBar>

#include "model/text/errors.h"
#include "viewer/compare/compare_feature.h"
#include "viewer/dialogs/import_model_dialog.h"
#include "viewer/find/find_feature.h"
#include "viewer/panels/block_symbol_panel.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/panels/tree_filter_edit.h"
#include "viewer/sheet/sheet_view.h"
#include "viewer/window/main_window.h"

namespace kalvaro {
namespace {

// The top entry the tree shows; below it indexBelow walks the shown entries only.
QModelIndex FirstShownEntry(const QTreeView& tree) {
  const QAbstractItemModel& model = *tree.model();
  for (int row = 0; row < model.rowCount(); ++row)
    if (!tree.isRowHidden(row, QModelIndex())) return model.index(row, 0);
  return {};
}

}  // namespace

// The library commands.

void MainWindow::New() {
  document_.Session().New();
  // Nothing found in or compared with the library before stays.
  find_->ForgetHits();
  compare_->EndComparison();
}

void MainWindow::Open() {
  document_.Session().Open();
}

void MainWindow::Save() {
  if (document_.Session().Save() == SaveOutcome::Saved) RememberLibrary();
}

void MainWindow::SaveAs() {
  if (document_.Session().SaveAs() == SaveOutcome::Saved) RememberLibrary();
}

void MainWindow::ImportModel() {
  if (!importDialog_->Execute(tree_->Selected())) return;
  document_.Session().ImportEntries(tree_->Selected(), importDialog_->ParentText(),
                                    importDialog_->ModelText());
}

void MainWindow::ExtractModel() {
  document_.Session().ExtractModel(tree_->Selected());
}

void MainWindow::RemoveEntry() {
  document_.Session().RemoveEntry(tree_->Selected());
  UpdateSelectionCommands();
}

void MainWindow::Refresh() {
  document_.Session().Refresh();
}

// The view settings. The menus' check marks show them; the session keeps the same values
// for the next save.

// The menus follow through the document's SettingsChanged.
void MainWindow::CommitSettings(const ViewSettings& settings) {
  document_.ChangeSettings(settings);
}

void MainWindow::SyncSettingsMenus() {
  const ViewSettings& settings = document_.Settings();
  showGride_->setChecked(settings.ShowGrid);
  showGrideLine_->setChecked(settings.ShowGridLines);
  aloneColor_->setChecked(settings.AloneMode);
  showSubBlock_->setChecked(settings.ShowSubBlock);
  methodSave_->setChecked(settings.Method == SubBlockMethod::Save);
  methodData_->setChecked(settings.Method == SubBlockMethod::Data);
  methodSample_->setChecked(settings.Method == SubBlockMethod::Sample);
  symbolFrame_->setVisible(settings.ShowSubBlock);
}

std::optional<std::int32_t> MainWindow::ChooseColor(std::int32_t current) {
  return document_.Prompts().ChooseColor(current);
}

// The grid and the grid lines exclude each other when set here; only the grid lines count
// as a change of the library.
void MainWindow::ToggleGrid() {
  ViewSettings settings = document_.Settings();
  settings.ShowGrid = !settings.ShowGrid;
  if (settings.ShowGrid) settings.ShowGridLines = false;
  CommitSettings(settings);
  sheet_->RepaintView();
}

void MainWindow::ToggleGridLines() {
  ViewSettings settings = document_.Settings();
  settings.ShowGridLines = !settings.ShowGridLines;
  if (settings.ShowGridLines) settings.ShowGrid = false;
  document_.EditSettings(settings, "Show Gride Line");
  sheet_->RepaintView();
}

void MainWindow::ChooseSheetColor() {
  ViewSettings settings = document_.Settings();
  const std::optional<std::int32_t> chosen = ChooseColor(settings.SheetColor);
  if (!chosen) return;
  settings.SheetColor = *chosen;
  document_.EditSettings(settings, "Sheet Color");
  sheet_->RepaintView();
}

void MainWindow::ChooseWireColor() {
  ViewSettings settings = document_.Settings();
  const std::optional<std::int32_t> chosen = ChooseColor(settings.WireColor);
  if (!chosen) return;
  settings.WireColor = *chosen;
  document_.EditSettings(settings, "Waire Color");
  sheet_->RepaintView();
}

// Turning single-colour mode on asks for its colour; a cancelled choice leaves the mode off.
// The repaint comes from the timer, as a scroll change's does.
void MainWindow::ChooseAloneColor() {
  ViewSettings settings = document_.Settings();
  const bool before = settings.AloneMode;
  settings.AloneMode = !before;
  if (settings.AloneMode) {
    if (const std::optional<std::int32_t> chosen = ChooseColor(settings.AloneColor)) {
      settings.AloneColor = *chosen;
    } else {
      settings.AloneMode = false;
    }
  }
  if (settings.AloneMode != before) {
    document_.EditSettings(settings, "Alone Color");
  } else {
    CommitSettings(settings);
  }
  sheet_->StartRepaintTimer();
}

void MainWindow::ToggleSubBlock() {
  ViewSettings settings = document_.Settings();
  settings.ShowSubBlock = !settings.ShowSubBlock;
  CommitSettings(settings);
}

void MainWindow::ToggleToolBar() {
  toolBar_->setVisible(toolBar_->isHidden());
  toolBarShow_->setChecked(!toolBar_->isHidden());
}

// The left side comes back first when it was hidden: the box lies above the tree.
void MainWindow::FocusTreeFilter() {
  if (leftPane_->isHidden()) {
    panelButton_->setChecked(true);
    ShowPanel(true);
  }
  treeFilter_->StartTyping();
}

// Without a filter text the user only leaves the box: the entry on show stays, and only when
// none is does the first entry take its place.
void MainWindow::ShowFirstFilteredModel() {
  if (!tree_->IsFiltered() && tree_->Selected().isValid()) {
    tree_->setFocus();
    return;
  }
  for (QModelIndex entry = FirstShownEntry(*tree_); entry.isValid();
       entry = tree_->indexBelow(entry)) {
    if (!ModelTree::IsModelEntry(entry) || !tree_->FilterNames(entry)) continue;
    tree_->setFocus();
    tree_->Select(entry);
    tree_->RefilterAroundSelection();
    ShowSelectedModel();
    return;
  }
}

void MainWindow::ShowPanel(bool down) {
  leftPane_->setVisible(down);
  sheet_->RepaintView();
}

void MainWindow::SetSubBlockMethod(SubBlockMethod method) {
  ViewSettings settings = document_.Settings();
  settings.Method = method;
  if (document_.CurrentModelName().empty()) {
    CommitSettings(settings);
    return;
  }
  document_.EditSettings(settings, "Method to Show sub block");
  BuildSubBlockView();
}

// What the document tells.

void MainWindow::ConnectDocument() {
  connect(&document_, &Document::SettingsLoaded, this, &MainWindow::FollowLoadedSettings);
  connect(&document_, &Document::SettingsChanged, this, [this] {
    SyncSettingsMenus();
    ShowZoom();
  });
  connect(&document_, &Document::TreeReset, this, [this] {
    tree_->Select(QModelIndex());
    UpdateSelectionCommands();
  });
  connect(&document_, &Document::EntrySelected, this,
          [this](const QModelIndex& entry) { tree_->Select(entry); });
  connect(&document_, &Document::EntryShown, this, &MainWindow::ShowModelEntry);
  connect(&document_, &Document::EntryExpanded, this,
          [this](const QModelIndex& entry) { tree_->expand(entry); });
  connect(&document_, &Document::PageEmptied, this, &MainWindow::ClearPage);
  // The library stays open and named, with its flag, when only the model's file went.
  connect(&document_, &Document::ShownModelRemoved, this,
          [this] { SetCaption(WindowCaption::Library()); });
  connect(&document_, &Document::ModifiedFlagChanged, this, &MainWindow::RefreshCaption);
  connect(&document_, &Document::PathChanged, this, &MainWindow::RefreshCaption);
  connect(&document_, &Document::HistoryChanged, this, &MainWindow::UpdateUndoCommands);
}

// An open brought the library's settings; the page on show was laid out at its zoom already.
void MainWindow::FollowLoadedSettings() {
  SyncSettingsMenus();
  ShowZoom();
  sheet_->RepaintView();
}

void MainWindow::ShowModelEntry(const QModelIndex& entry) {
  tree_->Select(entry);
  ShowSelectedModel();
}

// The library changed under the page: nothing of the model shown before stays.
void MainWindow::ClearPage() {
  ForgetNavigation();
  RefillTabs({});
  subBlock_->Clear();
  SetCaption(WindowCaption::Fixed(QStringLiteral("Model Show []")));
  sheet_->StartRepaintTimer();
}

}  // namespace kalvaro
