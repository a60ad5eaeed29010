// Comparing the open library with another one (File > "Compare with Library..."): the
// differences in a dock panel, a changed model's page in review colours over the sheet, and
// a component difference centred and marked.
#include "library/library_comparison.h"
#include "model/errors.h"
#include "model/page_review.h"
#include "viewer/compare_panel.h"
#include "viewer/main_window.h"
#include "viewer/model_tree_view.h"
#include "viewer/review_overlay.h"
#include "viewer/sheet_view.h"

namespace kalvaro {

void MainWindow::BuildComparing() {
  comparePanel_ = new ComparePanel(this);
  addDockWidget(Qt::RightDockWidgetArea, comparePanel_);
  review_ = new ReviewOverlay(document_, sheet_);
  connect(comparePanel_, &ComparePanel::ModelChosen, this,
          [this](const QString& file) { ShowComparedModel(file.toStdString()); });
  connect(comparePanel_, &ComparePanel::DifferenceChosen, this,
          [this](const QString& file, int index) {
            ShowComparedDifference(file.toStdString(), index);
          });
  connect(comparePanel_, &ComparePanel::ModeChanged, review_, &ReviewOverlay::SetMode);
}

void MainWindow::CompareWithLibrary() {
  const std::optional<std::string> path =
      document_.Prompts().ChooseOpenFile(LibrarySession::kLibraryFilter);
  if (!path) return;
  try {
    comparison_ =
        std::make_unique<LibraryComparison>(kalvaro::CompareWithLibrary(Session(), *path));
  } catch (const Error& error) {
    document_.Prompts().ShowError(error.what());
    return;
  }
  review_->Stop();
  comparePanel_->Show(
      tr("%1 (old) against the open library (new)").arg(QString::fromStdString(*path)),
      comparison_->Diff);
}

// A model both versions hold shows its page with the old one under review; a model only the
// open library holds shows as it is.
bool MainWindow::ShowComparedModel(const std::string& file) {
  if (!comparison_) return false;
  const QModelIndex entry = Session().Tree().FindText(QString::fromStdString(file));
  if (ModelTree::IsModelEntry(entry)) {
    tree_->Select(entry);
    ShowSelectedModel();
  } else {
    RememberView();
    if (!ShowPage(file)) return false;
  }
  const LibraryChunk* before = comparison_->Other.FindFile(file);
  const ModelRecord* now = document_.ShownModel();
  if (before == nullptr || now == nullptr) {
    review_->Stop();
    return true;
  }
  try {
    ModelRecord old = ReadModelRecord(std::string(comparison_->Other.Content(*before)),
                                      comparison_->OtherPath + ": " + before->Name);
    PageReview review = ReviewPages(old, *now);
    review_->Start(document_.CurrentModelName(), std::move(old), std::move(review));
    comparedFile_ = file;
  } catch (const Error& error) {
    review_->Stop();
    document_.Prompts().ShowError(error.what());
  }
  return true;
}

// A component of the new page is centred and marked; one only the old page had is centred
// where it stood.
void MainWindow::ShowComparedDifference(const std::string& file, int index) {
  if (!comparison_) return;
  auto found = comparison_->Diff.ModelDifferences.find(file);
  if (found == comparison_->Diff.ModelDifferences.end() || index < 0 ||
      static_cast<std::size_t>(index) >= found->second.size())
    return;
  const Difference d = found->second[static_cast<std::size_t>(index)];
  if (comparedFile_ != file || !review_->Active()) {
    if (!ShowComparedModel(file)) return;
  }
  if (d.NewComponent >= 0) {
    MarkComponents({d.NewComponent});
  } else if (const std::optional<PixelRect> box = review_->OldBounds(d.OldComponent)) {
    document_.SetScroll(std::max(0, (box->Left + box->Right) / 2 - sheet_->width() / 2),
                        std::max(0, (box->Top + box->Bottom) / 2 - sheet_->height() / 2));
    sheet_->ShowLoadedPage();
  }
}

}  // namespace kalvaro
