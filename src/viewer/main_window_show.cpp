// Showing a model: its page on the sheet, its block symbol under the tree, the models it
// uses as tabs, the caption, and moving through the tree.
#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QTabBar>
#include <algorithm>

#include "drawing/page_reader.h"
#include "drawing/sub_block.h"
#include "model/errors.h"
#include "model/model_file.h"
#include "viewer/block_symbol_panel.h"
#include "viewer/description_dialog.h"
#include "viewer/main_window.h"
#include "viewer/model_tree_view.h"
#include "viewer/sheet_view.h"

namespace kalvaro {
namespace {

constexpr const char* kModelExtension = ".mod";
constexpr const char* kMissingModel = "This model not exist  you must imported to list models";

}  // namespace

void MainWindow::SetCaption(const QString& caption) {
  setWindowTitle(caption);
}

QString MainWindow::LibraryPathText() const {
  return QString::fromStdString(session_.LibraryPath());
}

void MainWindow::ShowZoom() {
  editZoom_->setText(QString::number(settings_.Zoom) + QLatin1Char('%'));
}

void MainWindow::UpdateSelectionCommands() {
  const bool selected = tree_->Selected().isValid();
  removed1_->setEnabled(selected);
  for (QAction* report : reportActions_)
    report->setEnabled(selected);
}

void MainWindow::ShowSelectedModel() {
  const QModelIndex selected = tree_->Selected();
  if (ModelTree::IsModelEntry(selected)) {
    currentModelName_ = ModelTree::TextUtf8(selected);
    freshPage_.reset();
    // A page that could not be shown gets one message; the block symbol and the tabs stay.
    if (LoadModelPage()) {
      freshPage_ = session_.Folder().FindFile(currentModelName_);
      BuildSubBlockView();
      freshPage_.reset();
    }
    const QString modified = session_.Modified() ? QStringLiteral("* ") : QString();
    SetCaption(modified + LibraryPathText() + QStringLiteral(" :Model Show [ ") +
               ModelTree::Text(selected) + QStringLiteral(" ]"));
  }
  UpdateSelectionCommands();
}

// The page is read into a fresh page first, so a damaged model leaves the page on show.
bool MainWindow::LoadModelPage() {
  const std::optional<std::string> stored = session_.Folder().FindFile(currentModelName_);
  if (!stored) {
    session_.Prompts().Notify(kMissingModel);
    return false;
  }
  try {
    Page fresh = kalvaro::LoadModelPage(session_.Folder().FilePath(*stored).string(),
                                        settings_.Zoom, sheet_->Measure());
    page_ = std::move(fresh);
  } catch (const Error& error) {
    session_.Prompts().ShowError(error.what());
    return false;
  }
  sheet_->ShowLoadedPage();
  ShowZoom();
  return true;
}

bool MainWindow::DrawSubBlock(const std::string& storedName) {
  const std::string path = session_.Folder().FilePath(storedName).string();
  try {
    subBlock_->Draw([&](QPainter& painter, QSize size) {
      kalvaro::BuildSubBlockView(painter, size, path, settings_, sheet_->Measure());
    });
  } catch (const Error& error) {
    session_.Prompts().ShowError(error.what());
    return false;
  }
  subBlockModel_ = storedName;
  return true;
}

void MainWindow::BuildSubBlockView() {
  const std::optional<std::string> stored = session_.Folder().FindFile(currentModelName_);
  if (!stored) return;
  if (!DrawSubBlock(*stored)) return;
  std::vector<std::string> used;
  try {
    ModelFile model;
    model.LoadModelFile(session_.Folder().FilePath(*stored).string());
    model.LoadUsedModels();
    used = model.UsedModels();
  } catch (const Error& error) {
    session_.Prompts().ShowError(error.what());
    return;
  }
  RefillTabs(used);
}

// Moving a splitter or resizing the window draws the block symbol again at the panel's new
// size; the tabs and the page stay as they are.
void MainWindow::RedrawSubBlock() {
  if (subBlockModel_.empty() || !session_.Folder().HasFile(subBlockModel_)) return;
  try {
    subBlock_->Draw([&](QPainter& painter, QSize size) {
      kalvaro::BuildSubBlockView(painter, size, session_.Folder().FilePath(subBlockModel_).string(),
                                 settings_, sheet_->Measure());
    });
  } catch (const Error&) {
    // The same symbol was drawn before; a file changed since keeps the old picture.
  }
}

// Tab 0 is selected after the refill and shows its model, as a click on it would. No
// names: no tab, and the page on show stays.
void MainWindow::RefillTabs(const std::vector<std::string>& usedModels) {
  {
    const QSignalBlocker blocker(tabs_);
    while (tabs_->count() > 0)
      tabs_->removeTab(tabs_->count() - 1);
    for (const std::string& name : usedModels)
      tabs_->addTab(QString::fromStdString(name));
  }
  if (tabs_->count() > 0) SelectTab(0);
}

void MainWindow::SelectTab(int index) {
  {
    const QSignalBlocker blocker(tabs_);
    tabs_->setCurrentIndex(index);
  }
  ShowSelectedTab();
}

void MainWindow::ShowSelectedTab() {
  const int index = tabs_->currentIndex();
  if (index < 0 || currentModelName_.empty()) return;
  const QString text = tabs_->tabText(index);
  currentModelName_ = text.toStdString() + kModelExtension;
  // The first tab of a model just shown names that model: its page is on show already.
  const bool fresh = freshPage_ && session_.Folder().FindFile(currentModelName_) == freshPage_;
  if (!fresh) LoadModelPage();
  SetCaption(LibraryPathText() + QStringLiteral(" :Sub Model [ ") + text + QStringLiteral(" ]"));
}

void MainWindow::ShowModelAfterKey() {
  const QModelIndex selected = tree_->Selected();
  if (ModelTree::IsModelEntry(selected) && ModelTree::TextUtf8(selected) != currentModelName_) {
    ShowSelectedModel();
  }
}

// Next and Prev walk the whole tree in depth-first order, collapsed branches included.
void MainWindow::ShowNextModel() {
  const std::vector<QModelIndex> order = session_.Tree().TreeOrder();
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
  const std::vector<QModelIndex> order = session_.Tree().TreeOrder();
  const QModelIndex selected = tree_->Selected();
  if (!selected.isValid()) return;
  const auto at = std::find(order.begin(), order.end(), selected);
  if (at == order.end() || at == order.begin()) return;
  tree_->Select(*std::prev(at));
  ShowSelectedModel();
}

void MainWindow::ShowSubModel(const QString& name) {
  for (int i = 0; i < tabs_->count(); ++i) {
    if (tabs_->tabText(i) == name) {
      SelectTab(i);
      return;
    }
  }
  ShowDescription(sheet_->HoverIndex());
}

void MainWindow::ShowDescription(int componentIndex) {
  const auto& components = page_.Data.Components;
  if (componentIndex < 0 || static_cast<std::size_t>(componentIndex) >= components.size()) return;
  ShowComponentDescription(this, components[static_cast<std::size_t>(componentIndex)]);
}

}  // namespace kalvaro
