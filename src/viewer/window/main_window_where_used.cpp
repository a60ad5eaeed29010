// Where used: which models use the one asked about, in a dock beside the sheet, and showing
// a user chosen there.
#include <QDockWidget>
#include <string>

#include "library/where_used_index.h"
#include "model/files/file_names.h"
#include "model/symbols/sub_model_components.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/panels/where_used_panel.h"
#include "viewer/window/main_window.h"

namespace kalvaro {
namespace {

constexpr const char* kModelExtension = ".mod";
constexpr std::size_t kExtensionLength = 4;

// Used models lists name models without the extension their files have.
QString ModelName(const std::string& fileName) {
  if (!HasModelExtension(fileName)) return QString::fromStdString(fileName);
  return QString::fromStdString(fileName.substr(0, fileName.size() - kExtensionLength));
}

}  // namespace

// The index is read from the working folder only when the dock is first asked for after the
// folder's files changed, so the window pays nothing for it until then.
void MainWindow::BuildWhereUsedDock() {
  whereUsed_ = std::make_unique<WhereUsedIndex>(document_.Session().Folder());
  whereUsedDock_ = new WhereUsedPanel(this);
  addDockWidget(Qt::RightDockWidgetArea, whereUsedDock_);
  whereUsedDock_->hide();
  connect(whereUsedDock_, &WhereUsedPanel::UserChosen, this, &MainWindow::ShowUser);
  connect(this, &MainWindow::MarkRequested, this, &MainWindow::MarkComponents);
  // The models listed belong to the library that was open.
  connect(&document_, &Document::TreeReset, whereUsedDock_, &WhereUsedPanel::Clear);
}

void MainWindow::ShowWhereUsed() {
  const QModelIndex selected = tree_->Selected();
  std::string fileName = document_.ShownModelFileName();
  if (ModelTree::IsModelEntry(selected)) fileName = ModelTree::TextUtf8(selected);
  if (fileName.empty()) {
    whereUsedDock_->Clear();
  } else {
    whereUsedDock_->ShowUsers(ModelName(fileName), whereUsed_->Current());
  }
  whereUsedDock_->show();
  whereUsedDock_->raise();
}

void MainWindow::ShowWhereUsedFor(const QString& model) {
  whereUsedDock_->ShowUsers(model, whereUsed_->Current());
  whereUsedDock_->show();
}

// A user the tree names is shown as a click on its entry shows it; any other as a tab shows
// a sub-model. Only a page that did show gets its components marked.
void MainWindow::ShowUser(const QString& user, const QString& used) {
  const std::string fileName = user.toStdString() + kModelExtension;
  const ModelTree& tree = document_.Session().Tree();
  QModelIndex entry;
  for (const QModelIndex& candidate : tree.TreeOrder()) {
    if (ModelTree::IsModelEntry(candidate) &&
        SameFileName(ModelTree::TextUtf8(candidate), fileName)) {
      entry = candidate;
      break;
    }
  }
  if (entry.isValid()) {
    tree_->Select(entry);
    ShowSelectedModel();
  } else if (ShowPage(fileName)) {
    SetCaption(WindowCaption::SubModel(user));
  }
  if (!SameFileName(document_.ShownModelFileName(), fileName)) return;
  emit MarkRequested(
      ComponentsPlacing(document_.CurrentPage().Data.Components, used.toStdString()));
}

}  // namespace kalvaro
