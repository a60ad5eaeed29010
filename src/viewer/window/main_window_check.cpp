// The library check: its findings in a dock beside the sheet, the status bar's word after an
// open that found faults, and showing what a finding is about.
#include <QLabel>
#include <QStatusBar>
#include <string>

#include "model/files/file_names.h"
#include "model/text/errors.h"
#include "viewer/panels/library_check_panel.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/window/background_check.h"
#include "viewer/window/main_window.h"
#include "viewer/window/object_names.h"
#include "viewer/window/threaded_task_runner.h"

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

void MainWindow::BuildCheckDock() {
  checkDock_ = new LibraryCheckPanel(this);
  addDockWidget(Qt::RightDockWidgetArea, checkDock_);
  checkDock_->hide();
  connect(checkDock_, &LibraryCheckPanel::FindingChosen, this, &MainWindow::ShowFinding);
  checkNotice_ = new QLabel(statusBar());
  checkNotice_->setObjectName(QLatin1String(object_names::kCheckNotice));
  checkNotice_->setTextFormat(Qt::RichText);
  checkNotice_->hide();
  statusBar()->addPermanentWidget(checkNotice_);
  connect(checkNotice_, &QLabel::linkActivated, this, [this] { CheckLibrary(); });
  // The findings and the word belong to the library that was on show.
  connect(&document_, &Document::TreeReset, this, [this] {
    offeredCheck_->Stop();
    checkDock_->Clear();
    checkNotice_->hide();
  });
  connect(&document_, &Document::Opened, this, &MainWindow::OfferCheck);
  connect(offeredCheck_.get(), &BackgroundCheck::Checked, this, &MainWindow::ShowFaultCount);
}

// The check reads every model; it runs as a task the user can cancel, which changes nothing.
void MainWindow::CheckLibrary() {
  offeredCheck_->Stop();
  checkNotice_->hide();
  LibraryCheckResult result;
  try {
    const LibraryContents contents = document_.Session().CheckContents();
    tasks_->Run({"Checking the library", true}, [&](TaskProgress& progress) {
      LibraryContents read = contents;
      std::size_t done = 0;
      read.Read = [&](const std::string& stored) {
        StopWhenCancelled(progress);
        progress.Step(++done, contents.Files.size(), stored);
        return contents.Read(stored);
      };
      result = kalvaro::CheckLibrary(read);
    });
  } catch (const TaskCancelled&) {
    return;
  } catch (const Error& error) {
    checkDock_->Clear();
    document_.Prompts().ShowError(document_.Session().ShownMessage(error));
    return;
  }
  checkDock_->ShowResult(result);
  checkDock_->show();
  checkDock_->raise();
}

// The check reads every model in full: the opened library shows first, and the check runs
// on its own thread over the files as they are now.
void MainWindow::OfferCheck() {
  offeredGeneration_ = document_.Session().Folder().Generation();
  offeredCheck_->Start(document_.Session().CheckContents());
}

void MainWindow::FinishOfferedCheck() {
  offeredCheck_->Finish();
}

// Only faults are worth a word: warnings describe libraries the program shows well. A word
// about files changed since is not given.
void MainWindow::ShowFaultCount(int faults) {
  if (faults == 0 || offeredGeneration_ != document_.Session().Folder().Generation()) return;
  checkNotice_->setText(
      QStringLiteral("This library has %1 %2. <a href=\"check\">Check Library</a>")
          .arg(faults)
          .arg(faults == 1 ? QStringLiteral("fault") : QStringLiteral("faults")));
  checkNotice_->show();
}

// A tree entry is selected, and shown when it is a model entry; a model file is shown as a
// click on its entry shows it, or as a sub-model when no entry names it.
void MainWindow::ShowFinding(const QString& file, int entry) {
  const ModelTree& tree = document_.Session().Tree();
  QModelIndex target;
  if (entry >= 0) target = tree.EntryAt(static_cast<std::size_t>(entry));
  if (!target.isValid() && !file.isEmpty()) target = ModelEntryNaming(tree, file.toStdString());
  if (target.isValid()) {
    tree_->Select(target);
    if (ModelTree::IsModelEntry(target)) ShowSelectedModel();
    return;
  }
  if (!file.isEmpty() && ShowPage(file.toStdString())) {
    QString name = file;
    if (HasModelExtension(file.toStdString())) name.chop(4);
    SetCaption(WindowCaption::SubModel(name));
  }
}

}  // namespace kalvaro
