// Showing a model: its page on the sheet, its block symbol under the tree, the models it
// uses as tabs, the caption, and moving through the tree.
#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QTabBar>
#include <algorithm>
#include <utility>
#include <vector>

#include "drawing/page_reader.h"
#include "drawing/sub_block.h"
#include "model/files/file_names.h"
#include "model/formats/model_record.h"
#include "model/text/errors.h"
#include "viewer/dialogs/description_dialog.h"
#include "viewer/panels/block_symbol_panel.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/sheet/sheet_view.h"
#include "viewer/window/main_window.h"
#include "viewer/window/scoped_count.h"

namespace kalvaro {
namespace {

constexpr const char* kModelExtension = ".mod";

}  // namespace

void MainWindow::SetCaption(WindowCaption caption) {
  caption_ = std::move(caption);
  RefreshCaption();
}

void MainWindow::RefreshCaption() {
  setWindowTitle(caption_.Text(LibraryPathText(), document_.Session().Modified()));
}

QString MainWindow::LibraryPathText() const {
  return QString::fromStdString(document_.Session().LibraryPath());
}

void MainWindow::ShowZoom() {
  editZoom_->setText(QString::number(document_.Settings().Zoom) + QLatin1Char('%'));
}

void MainWindow::UpdateSelectionCommands() {
  const bool selected = tree_->Selected().isValid();
  deleteModel_->setEnabled(selected);
  for (QAction* report : reportActions_)
    report->setEnabled(selected);
}

void MainWindow::ShowSelectedModel() {
  const QModelIndex selected = tree_->Selected();
  if (ModelTree::IsModelEntry(selected)) {
    RememberView();
    freshPage_.reset();
    // A page that could not be shown gets one message; the block symbol and the tabs stay.
    if (document_.ShowEntryModel(ModelTree::TextUtf8(selected))) {
      const ScopedCount quiet(replaying_);  // the first tab's show is part of this one
      entryText_ = ModelTree::Text(selected);
      path_ = {QFileInfo(entryText_).completeBaseName().toStdString()};
      ownerDepth_ = 0;
      tabOwner_.reset();
      sheet_->ShowLoadedPage();
      ShowZoom();
      freshPage_ = document_.Session().Folder().FindFile(document_.CurrentModelName());
      BuildSubBlockView();
      freshPage_.reset();
    }
    SetCaption(WindowCaption::Model(ModelTree::Text(selected)));
    NoteVisit();
  }
  UpdateSelectionCommands();
}

bool MainWindow::ShowPage(const std::string& name) {
  if (!document_.ShowModel(name)) return false;
  sheet_->ShowLoadedPage();
  ShowZoom();
  return true;
}

// A symbol that cannot be drawn is told once and leaves the panel empty: a picture of
// another model never stays beside the page.
void MainWindow::DrawSubBlock(const ModelRecord& model, bool tell) {
  try {
    subBlock_->Draw([&](QPainter& painter, QSize size) {
      kalvaro::BuildSubBlockView(painter, size, model, document_.Settings(), document_.Measure());
    });
  } catch (const Error& error) {
    subBlock_->Clear();
    if (tell) document_.Prompts().ShowError(error.what());
  }
}

// The tabs follow the entry's model even when its symbol cannot be drawn.
void MainWindow::BuildSubBlockView() {
  const ModelRecord* model = PanelModel();
  if (model == nullptr) return;
  DrawSubBlock(*model, true);
  RefillTabs(model->UsedModels);
}

// Moving a splitter or resizing the window draws the block symbol again at the panel's new
// size from the model already read; the tabs and the page stay as they are. A symbol that
// failed was told when the model was shown.
void MainWindow::RedrawSubBlock() {
  if (const ModelRecord* model = PanelModel()) DrawSubBlock(*model, false);
}

const ModelRecord* MainWindow::PanelModel() const {
  return tabOwner_ ? tabOwner_.get() : document_.EntryModel();
}

// Tab 0 is selected after the refill and shows its model, as a click on it would. No
// names: no tab, and the page on show stays.
void MainWindow::RefillTabs(const std::vector<std::string>& usedModels) {
  FillTabs(usedModels, QString());
  if (tabs_->count() > 0) SelectTab(0);
}

void MainWindow::FillTabs(const std::vector<std::string>& usedModels, const QString& selected) {
  const QSignalBlocker blocker(tabs_);
  while (tabs_->count() > 0)
    tabs_->removeTab(tabs_->count() - 1);
  for (const std::string& name : usedModels)
    tabs_->addTab(QString::fromStdString(name));
  if (const int index = TabNamed(selected); index >= 0) tabs_->setCurrentIndex(index);
}

void MainWindow::SelectTab(int index) {
  {
    const QSignalBlocker blocker(tabs_);
    tabs_->setCurrentIndex(index);
  }
  ShowSelectedTab();
}

// The tab's model is one step below the tabs' owner; the owner's own tab is the owner.
void MainWindow::ShowSelectedTab() {
  const int index = tabs_->currentIndex();
  if (index < 0 || document_.CurrentModelName().empty()) return;
  RememberView();
  const QString text = tabs_->tabText(index);
  const std::string name = text.toStdString() + kModelExtension;
  // The first tab of a model just shown names that model: its page is on show already.
  const bool fresh = freshPage_ && document_.Session().Folder().FindFile(name) == freshPage_;
  if (fresh || ShowPage(name)) {
    if (ownerDepth_ < path_.size()) {
      path_.resize(ownerDepth_ + 1);
      if (!SameFileName(path_.back(), text.toStdString())) path_.push_back(text.toStdString());
    }
  }
  SetCaption(WindowCaption::SubModel(text));
  NoteVisit();
}

void MainWindow::ShowModelAfterKey() {
  const QModelIndex selected = tree_->Selected();
  if (ModelTree::IsModelEntry(selected) &&
      ModelTree::TextUtf8(selected) != document_.CurrentModelName()) {
    ShowSelectedModel();
  }
}

// Next and Prev walk the whole tree in depth-first order, collapsed branches included; the
// entries the tree filter hides are passed over.
void MainWindow::ShowNextModel() {
  std::vector<QModelIndex> order = document_.Session().Tree().TreeOrder();
  std::erase_if(order, [this](const QModelIndex& entry) { return tree_->IsFilteredOut(entry); });
  const QModelIndex selected = tree_->Selected();
  if (!selected.isValid()) {
    if (!order.empty()) tree_->Select(order.front());
    return;
  }
  const auto at = std::find(order.begin(), order.end(), selected);
  if (at == order.end() || std::next(at) == order.end()) return;
  tree_->Select(*std::next(at));
  ShowSelectedModel();
}

void MainWindow::ShowPreviousModel() {
  std::vector<QModelIndex> order = document_.Session().Tree().TreeOrder();
  std::erase_if(order, [this](const QModelIndex& entry) { return tree_->IsFilteredOut(entry); });
  const QModelIndex selected = tree_->Selected();
  if (!selected.isValid()) return;
  const auto at = std::find(order.begin(), order.end(), selected);
  if (at == order.end() || at == order.begin()) return;
  tree_->Select(*std::prev(at));
  ShowSelectedModel();
}

void MainWindow::ShowDescription(int componentIndex) {
  const auto& components = document_.CurrentPage().Data.Components;
  if (componentIndex < 0 || static_cast<std::size_t>(componentIndex) >= components.size()) return;
  ShowComponentDescription(this, components[static_cast<std::size_t>(componentIndex)]);
}

}  // namespace kalvaro
