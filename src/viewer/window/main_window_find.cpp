// Finding components: on the page on show (the find bar) and in every model of the library
// (the Find in Library panel); a hit is scrolled to the middle of the sheet and marked.
#include <QLineEdit>
#include <QListWidget>

#include "library/document.h"
#include "model/files/file_names.h"
#include "model/symbols/component_search.h"
#include "viewer/panels/find_bar.h"
#include "viewer/panels/library_find_panel.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/sheet/mark_overlay.h"
#include "viewer/sheet/sheet_view.h"
#include "viewer/window/main_window.h"

namespace kalvaro {

void MainWindow::BuildFinding() {
  marks_ = new MarkOverlay(document_, sheet_);
  libraryFind_ = new LibraryFindPanel(this);
  addDockWidget(Qt::RightDockWidgetArea, libraryFind_);
  connect(findBar_, &FindBar::TextEdited, this, [this] { FindOnPage(); });
  connect(findBar_, &FindBar::NextRequested, this, [this] { StepPageHit(1); });
  connect(findBar_, &FindBar::PreviousRequested, this, [this] { StepPageHit(-1); });
  connect(findBar_, &FindBar::Closed, this, [this] {
    marks_->Clear();
    sheet_->setFocus();
  });
  // Hits name models and component numbers of the library they were found in.
  connect(&document_, &Document::Opened, this, &MainWindow::ForgetHits);
  connect(libraryFind_, &LibraryFindPanel::SearchRequested, this, &MainWindow::FindInLibrary);
  connect(libraryFind_, &LibraryFindPanel::HitChosen, this, &MainWindow::ShowLibraryHit);
}

void MainWindow::ForgetHits() {
  pageHits_.clear();
  pageHitsModel_.clear();
  pageHit_ = 0;
  findBar_->ForgetCount();
  libraryHits_.clear();
  libraryFind_->SetHits({}, QString());
  marks_->Clear();
}

void MainWindow::OpenFindBar() {
  findBar_->Open();
  if (!findBar_->Text().isEmpty()) FindOnPage();
}

void MainWindow::OpenLibraryFind() {
  libraryFind_->Open();
}

// Typing goes to the first hit at once, as a browser's find does.
void MainWindow::FindOnPage() {
  pageHits_ = FindComponents(document_.CurrentPage().Data.Components,
                             SearchText(findBar_->Text().toStdString()));
  pageHitsModel_ = document_.CurrentModelName();
  pageHit_ = 0;
  ShowPageHit();
}

void MainWindow::StepPageHit(int step) {
  // Another page came on show since the hits were found: they are found again.
  if (pageHitsModel_ != document_.CurrentModelName()) {
    FindOnPage();
    return;
  }
  if (pageHits_.empty()) return;
  const int count = static_cast<int>(pageHits_.size());
  pageHit_ = ((pageHit_ + step) % count + count) % count;
  ShowPageHit();
}

void MainWindow::ShowPageHit() {
  const int count = static_cast<int>(pageHits_.size());
  findBar_->ShowCount(pageHit_, count);
  if (count == 0) {
    marks_->Clear();
    return;
  }
  MarkComponents({pageHits_[static_cast<std::size_t>(pageHit_)]});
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

// A cancelled search leaves the hits listed before.
void MainWindow::FindInLibrary(const QString& text) {
  try {
    libraryHits_ = librarySearch_.Find(document_.Session(), SearchText(text.toStdString()));
  } catch (const TaskCancelled&) {
    return;
  }
  QStringList labels;
  for (const LibraryHit& hit : libraryHits_)
    labels << QString::fromStdString(hit.Label);
  QString note = text.isEmpty() ? QString()
                 : libraryHits_.empty()
                     ? tr("No match")
                     : tr("%n component(s) found", nullptr, static_cast<int>(labels.size()));
  if (!librarySearch_.Unreadable().empty())
    note += tr("; %n model file(s) could not be read: ", nullptr,
               static_cast<int>(librarySearch_.Unreadable().size())) +
            QString::fromStdString(librarySearch_.Unreadable().front());
  libraryFind_->SetHits(labels, note);
}

// A hit of a tree entry's model shows it as a click on the entry does; a model only other
// models use shows its page alone.
void MainWindow::ShowLibraryHit(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= libraryHits_.size()) return;
  const LibraryHit hit = libraryHits_[static_cast<std::size_t>(row)];
  const QModelIndex entry = document_.Session().Tree().FindText(QString::fromStdString(hit.Entry));
  if (!hit.Entry.empty() && ModelTree::IsModelEntry(entry)) {
    tree_->Select(entry);
    ShowSelectedModel();
  } else {
    RememberView();
    if (!ShowPage(hit.ModelFile)) return;
    SetCaption(WindowCaption::SubModel(
        QString::fromStdString(hit.ModelFile.substr(0, hit.ModelFile.rfind('.')))));
  }
  if (SameFileName(document_.CurrentModelName(), hit.ModelFile)) MarkComponents({hit.Component});
}

}  // namespace kalvaro
