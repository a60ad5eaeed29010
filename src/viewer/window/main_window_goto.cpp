// Going where the feature parts point: a tree entry, a model file by its entry or alone, the
// old version of a compared model, and the components marked on the page on show.
#include <algorithm>

#include "library/document.h"
#include "model/files/file_names.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/sheet/mark_overlay.h"
#include "viewer/sheet/sheet_view.h"
#include "viewer/window/main_window.h"

namespace kalvaro {
namespace {

// The first model entry that names file, letter case aside.
QModelIndex ModelEntryNaming(const ModelTree& tree, const std::string& file) {
  for (const QModelIndex& entry : tree.TreeOrder())
    if (ModelTree::IsModelEntry(entry) && SameFileName(ModelTree::TextUtf8(entry), file))
      return entry;
  return {};
}

}  // namespace

void MainWindow::ShowEntry(const QModelIndex& entry) {
  tree_->Select(entry);
  if (ModelTree::IsModelEntry(entry)) ShowSelectedModel();
}

bool MainWindow::ShowModelFile(const std::string& file) {
  const QModelIndex entry = ModelEntryNaming(document_.Session().Tree(), file);
  if (entry.isValid()) {
    ShowEntry(entry);
    return true;
  }
  RememberView();
  if (!ShowPage(file)) return false;
  QString name = QString::fromStdString(file);
  if (HasModelExtension(file)) name.chop(4);
  SetCaption(WindowCaption::SubModel(name));
  return true;
}

bool MainWindow::ShowOtherModel(std::shared_ptr<const ModelRecord> record,
                                const std::string& name) {
  RememberView();
  if (!document_.ShowOtherModel(std::move(record), name)) return false;
  sheet_->ShowLoadedPage();
  ShowZoom();
  return true;
}

void MainWindow::MarkComponents(const std::vector<int>& components) {
  if (components.empty()) return;
  CentreOnComponent(components.front());
  marks_->SetMarks(components);
}

const std::vector<int>& MainWindow::MarkedComponents() const {
  return marks_->Marks();
}

void MainWindow::CentreOnComponent(int index) {
  const Page& page = document_.CurrentPage();
  if (index < 0 || static_cast<std::size_t>(index) >= page.Data.Components.size()) return;
  const PixelRect& box = page.Data.Components[static_cast<std::size_t>(index)].Bounds;
  const int x = (box.Left + box.Right) / 2 - sheet_->width() / 2;
  const int y = (box.Top + box.Bottom) / 2 - sheet_->height() / 2;
  // The sheet keeps the offsets inside the page when it takes them.
  document_.SetScroll(std::max(0, x), std::max(0, y));
  sheet_->ShowLoadedPage();
}

}  // namespace kalvaro
