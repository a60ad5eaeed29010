#include "viewer/where_used/where_used_feature.h"

#include <QMainWindow>
#include <string>

#include "library/document.h"
#include "library/where_used_index.h"
#include "model/files/file_names.h"
#include "model/symbols/sub_model_components.h"
#include "viewer/navigation/model_navigator.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/where_used/where_used_panel.h"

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
WhereUsedFeature::WhereUsedFeature(Document& document, ModelNavigator& navigator,
                                   const ModelTreeView& tree, QMainWindow& window)
    : document_(document),
      navigator_(navigator),
      tree_(tree),
      index_(std::make_unique<WhereUsedIndex>(document.Session().Folder())) {
  dock_ = new WhereUsedPanel(&window);
  window.addDockWidget(Qt::RightDockWidgetArea, dock_);
  dock_->hide();
  connect(dock_, &WhereUsedPanel::UserChosen, this, &WhereUsedFeature::ShowUser);
  connect(this, &WhereUsedFeature::MarkRequested, this,
          [this](const std::vector<int>& indexes) { navigator_.MarkComponents(indexes); });
  // The models listed belong to the library that was open.
  connect(&document_, &Document::TreeReplaced, dock_, &WhereUsedPanel::Clear);
  connect(&document_, &Document::TreeRestored, dock_, &WhereUsedPanel::Clear);
}

WhereUsedFeature::~WhereUsedFeature() = default;

void WhereUsedFeature::ShowUsersOfSelection() {
  const QModelIndex selected = tree_.Selected();
  std::string model = document_.ShownModelFileName();
  if (ModelTree::IsModelEntry(selected)) model = ModelTree::TextUtf8(selected);
  if (model.empty()) {
    dock_->Clear();
  } else {
    dock_->ShowUsers(ModelName(model), index_->Current());
  }
  dock_->show();
  dock_->raise();
}

void WhereUsedFeature::ShowUsersOfModel(const QString& model) {
  dock_->ShowUsers(model, index_->Current());
  dock_->show();
}

// Only a page that did show gets its components marked.
void WhereUsedFeature::ShowUser(const QString& user, const QString& used) {
  const std::string fileName = user.toStdString() + kModelExtension;
  navigator_.ShowModelFile(fileName);
  if (!SameFileName(document_.ShownModelFileName(), fileName)) return;
  emit MarkRequested(
      ComponentsPlacing(document_.CurrentPage().Data.Components, used.toStdString()));
}

}  // namespace kalvaro
