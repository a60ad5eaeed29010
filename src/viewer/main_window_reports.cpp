// The reports on the model on show, printing and export of its page, the manual and the
// about box.
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTabBar>

#include "drawing/pin_symbols.h"
#include "viewer/about_dialog.h"
#include "viewer/export_dialog.h"
#include "viewer/help_window.h"
#include "viewer/main_window.h"
#include "viewer/model_tree_view.h"
#include "viewer/model_uses_report.h"
#include "viewer/parts_dialog.h"
#include "viewer/print_preview.h"
#include "viewer/printing.h"
#include "viewer/sheet_view.h"
#include "viewer/structure_window.h"

namespace kalvaro {

// The reports name the used model whose tab is selected; without one their captions stay.
std::optional<QString> MainWindow::SelectedTabText() const {
  const int index = tabs_->currentIndex();
  if (index < 0) return std::nullopt;
  return tabs_->tabText(index);
}

void MainWindow::ShowModelUses() {
  kalvaro::ShowModelUses(this, CurrentModelPath(), ModelTree::Text(tree_->Selected()),
                         session_.Prompts());
}

void MainWindow::ShowStructure() {
  ShowModelStructure(*structureWindow_, CurrentModelPath(), SelectedTabText(), session_.Prompts());
}

// The pictures follow single-colour mode as the sheet does.
void MainWindow::ShowPartsUses() {
  partsDialog_->SetRenderSettings({settings_.Zoom, settings_.AloneMode, settings_.AloneColor});
  partsDialog_->ShowPartsUses(page_.Data, SelectedTabText());
}

void MainWindow::ShowPortsUses() {
  partsDialog_->SetRenderSettings({settings_.Zoom, settings_.AloneMode, settings_.AloneColor});
  partsDialog_->ShowPortsUses(page_.Data, SelectedTabText());
}

// Printing and export.

QPrinter& MainWindow::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

// The print bitmap is drawn at the sheet's own text resolution, so its texts keep the sizes
// they have on screen.
void MainWindow::Print() {
  if (const std::optional<std::string> failure =
          PrintPage(Printer(), page_, settings_, sheet_->logicalDpiY())) {
    session_.Prompts().ShowError(*failure);
  }
}

void MainWindow::PrintSetup() {
  kalvaro::PrintSetup(this, Printer());
}

void MainWindow::PrintPreview() {
  if (const std::optional<std::string> failure =
          ShowPrintPreview(this, page_, settings_, Printer())) {
    session_.Prompts().ShowError(*failure);
  }
}

// The picture is offered beside the open library, named after the model on show.
QString MainWindow::SuggestedExportPath() const {
  const QString library = LibraryPathText();
  const QDir folder = library.isEmpty() ? QDir::home() : QFileInfo(library).absoluteDir();
  const QString model =
      currentModelName_.empty()
          ? QStringLiteral("page")
          : QFileInfo(QString::fromStdString(currentModelName_)).completeBaseName();
  return folder.filePath(model + QStringLiteral(".png"));
}

void MainWindow::Export() {
  ShowExportDialog(this, page_, settings_, session_.Prompts(), SuggestedExportPath());
}

// The manual.

void MainWindow::SetHelpPaths() {
  SetHelpFolder(FindHelpFolder());
}

// A window already open for another folder goes: the next help command opens the new one.
void MainWindow::SetHelpFolder(const QString& folder) {
  helpFolder_ = folder;
  delete helpWindow_;
  helpWindow_ = nullptr;
}

HelpWindow& MainWindow::Help() {
  if (helpFolder_.isEmpty()) SetHelpPaths();
  if (helpWindow_ == nullptr) helpWindow_ = new HelpWindow(helpFolder_, this);
  return *helpWindow_;
}

void MainWindow::ShowHelpContents() {
  Help().ShowContents();
}

void MainWindow::ShowHelpIndex() {
  Help().ShowIndex();
}

void MainWindow::ShowIntroduction() {
  Help().ShowIntroduction();
}

void MainWindow::ShowFuturePage() {
  Help().ShowFutureInTovrin();
}

void MainWindow::ShowAbout() {
  if (helpFolder_.isEmpty()) SetHelpPaths();
  ShowAboutBox(this, helpFolder_, session_.Prompts());
}

}  // namespace kalvaro
