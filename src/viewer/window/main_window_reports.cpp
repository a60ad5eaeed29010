// The reports on the model on show, printing and export of its page, the manual and the
// about box.
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTabBar>

#include "drawing/pin_symbols.h"
#include "viewer/dialogs/about_dialog.h"
#include "viewer/dialogs/export_dialog.h"
#include "viewer/dialogs/help_window.h"
#include "viewer/dialogs/model_uses_report.h"
#include "viewer/dialogs/parts_dialog.h"
#include "viewer/dialogs/structure_window.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/sheet/print_preview.h"
#include "viewer/sheet/printing.h"
#include "viewer/sheet/sheet_view.h"
#include "viewer/window/main_window.h"

namespace kalvaro {

// The reports name the used model whose tab is selected; without one their captions stay.
std::optional<QString> MainWindow::SelectedTabText() const {
  const int index = tabs_->currentIndex();
  if (index < 0) return std::nullopt;
  return tabs_->tabText(index);
}

void MainWindow::ShowModelUses() {
  kalvaro::ShowModelUses(this, document_.ShownModel(), ModelTree::Text(tree_->Selected()),
                         document_.ShownModelFileName());
}

void MainWindow::ShowStructure() {
  ShowModelStructure(*structureWindow_, document_.ShownModel(), SelectedTabText());
}

// The pictures follow single-colour mode as the sheet does.
void MainWindow::ShowPartsUses() {
  const ViewSettings& settings = document_.Settings();
  partsDialog_->SetRenderSettings({settings.Zoom, settings.AloneMode, settings.AloneColor});
  partsDialog_->ShowPartsUses(document_.CurrentPage().Data, SelectedTabText());
}

void MainWindow::ShowPortsUses() {
  const ViewSettings& settings = document_.Settings();
  partsDialog_->SetRenderSettings({settings.Zoom, settings.AloneMode, settings.AloneColor});
  partsDialog_->ShowPortsUses(document_.CurrentPage().Data, SelectedTabText());
}

// Printing and export.

QPrinter& MainWindow::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

// The print bitmap is drawn at the sheet's own text resolution, so its texts keep the sizes
// they have on screen.
void MainWindow::Print() {
  if (const std::optional<std::string> failure = PrintPage(
          Printer(), document_.CurrentPage(), document_.Settings(), sheet_->logicalDpiY())) {
    document_.Prompts().ShowError(*failure);
  }
}

void MainWindow::PrintSetup() {
  kalvaro::PrintSetup(this, Printer());
}

void MainWindow::PrintPreview() {
  if (const std::optional<std::string> failure =
          ShowPrintPreview(this, document_.CurrentPage(), document_.Settings(), Printer())) {
    document_.Prompts().ShowError(*failure);
  }
}

// The picture is offered beside the open library, named after the model on show.
QString MainWindow::SuggestedExportPath() const {
  const QString library = LibraryPathText();
  const QDir folder = library.isEmpty() ? QDir::home() : QFileInfo(library).absoluteDir();
  const QString model =
      document_.CurrentModelName().empty()
          ? QStringLiteral("page")
          : QFileInfo(QString::fromStdString(document_.CurrentModelName())).completeBaseName();
  return folder.filePath(model + QStringLiteral(".png"));
}

void MainWindow::Export() {
  ShowExportDialog(this, document_.CurrentPage(), document_.Settings(), document_.Prompts(),
                   SuggestedExportPath());
}

// The manual.

void MainWindow::SetHelpPaths() {
  SetHelpFolder(FindHelpFolder());
}

// A window already open for another folder goes: the next help command opens the new one.
void MainWindow::SetHelpFolder(const QString& folder) {
  helpFolder_ = folder;
  helpWindow_.reset();
}

HelpWindow& MainWindow::Help() {
  if (helpFolder_.isEmpty()) SetHelpPaths();
  if (!helpWindow_) helpWindow_ = std::make_unique<HelpWindow>(helpFolder_, this);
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
  ShowAboutBox(this, helpFolder_, document_.Prompts());
}

}  // namespace kalvaro
