#include "viewer/check/check_feature.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <string>

#include "library/document.h"
#include "model/text/errors.h"
#include "viewer/check/background_check.h"
#include "viewer/check/library_check_panel.h"
#include "viewer/navigation/model_navigator.h"
#include "viewer/window/object_names.h"
#include "viewer/window/threaded_task_runner.h"

namespace kalvaro {

CheckFeature::CheckFeature(Document& document, ThreadedTaskRunner& tasks, ModelNavigator& navigator,
                           QMainWindow& window)
    : document_(document),
      tasks_(tasks),
      navigator_(navigator),
      offered_(new BackgroundCheck(this)) {
  dock_ = new LibraryCheckPanel(&window);
  window.addDockWidget(Qt::RightDockWidgetArea, dock_);
  dock_->hide();
  connect(dock_, &LibraryCheckPanel::FindingChosen, this, &CheckFeature::ShowFinding);
  notice_ = new QLabel(window.statusBar());
  notice_->setObjectName(QLatin1String(object_names::kCheckNotice));
  notice_->setTextFormat(Qt::RichText);
  notice_->hide();
  window.statusBar()->addPermanentWidget(notice_);
  connect(notice_, &QLabel::linkActivated, this, [this] { CheckLibrary(); });
  // The findings and the word belong to the library that was on show.
  connect(&document_, &Document::TreeReplaced, this, &CheckFeature::Forget);
  connect(&document_, &Document::TreeRestored, this, &CheckFeature::Forget);
  connect(&document_, &Document::LibraryOpened, this, &CheckFeature::OfferCheck);
  connect(offered_, &BackgroundCheck::Checked, this, &CheckFeature::ShowFaultCount);
}

CheckFeature::~CheckFeature() {
  offered_->Stop();
}

void CheckFeature::Forget() {
  offered_->Stop();
  dock_->Clear();
  notice_->hide();
}

void CheckFeature::CheckLibrary() {
  offered_->Stop();
  notice_->hide();
  LibraryCheckResult result;
  try {
    const LibraryContents contents = document_.Session().CheckContents();
    tasks_.Run({"Checking the library", true}, [&](TaskProgress& progress) {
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
    dock_->Clear();
    document_.Prompts().ShowError(document_.Session().ShownMessage(error));
    return;
  }
  dock_->ShowResult(result);
  dock_->show();
  dock_->raise();
}

// The check reads every model in full: the opened library shows first, and the check runs
// on its own thread over the files as they are now.
void CheckFeature::OfferCheck() {
  offeredGeneration_ = document_.Session().Folder().Generation();
  offered_->Start(document_.Session().CheckContents());
}

void CheckFeature::FinishOfferedCheck() {
  offered_->Finish();
}

void CheckFeature::StopOfferedCheck() {
  offered_->Stop();
}

// Only faults are worth a word: warnings describe libraries the program shows well. A word
// about files changed since is not given.
void CheckFeature::ShowFaultCount(int faults) {
  if (faults == 0 || offeredGeneration_ != document_.Session().Folder().Generation()) return;
  notice_->setText(QStringLiteral("This library has %1 %2. <a href=\"check\">Check Library</a>")
                       .arg(faults)
                       .arg(faults == 1 ? QStringLiteral("fault") : QStringLiteral("faults")));
  notice_->show();
}

// A tree entry is selected, and shown when it is a model entry; a model file is shown as a
// click on its entry shows it, or as a sub-model when no entry names it.
void CheckFeature::ShowFinding(const QString& file, int entry) {
  if (entry >= 0) {
    const QModelIndex target = document_.Session().Tree().EntryAt(static_cast<std::size_t>(entry));
    if (target.isValid()) {
      navigator_.ShowEntry(target);
      return;
    }
  }
  if (!file.isEmpty()) navigator_.ShowModelFile(file.toStdString());
}

}  // namespace kalvaro
