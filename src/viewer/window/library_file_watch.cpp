#include "viewer/window/library_file_watch.h"

#include <QApplication>
#include <QFileInfo>

#include "library/document.h"
#include "viewer/window/threaded_task_runner.h"

namespace kalvaro {
namespace {

constexpr int kSettleMs = 300;

}  // namespace

LibraryFileWatch::LibraryFileWatch(Document& document, const ThreadedTaskRunner& tasks,
                                   QObject* parent)
    : QObject(parent), document_(document), tasks_(tasks) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &LibraryFileWatch::CheckNow);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &LibraryFileWatch::FileTouched);
  connect(&document_, &Document::LibraryPathChanged, this, &LibraryFileWatch::Follow);
  connect(&document_, &Document::LibraryOpened, this, &LibraryFileWatch::Follow);
}

void LibraryFileWatch::Follow() {
  if (const QStringList files = watcher_.files(); !files.isEmpty()) watcher_.removePaths(files);
  const QString path = QString::fromStdString(document_.Session().LibraryPath());
  if (!path.isEmpty() && QFileInfo::exists(path)) watcher_.addPath(path);
}

// A file replaced by a rename is no longer the one watched: the new one is watched instead.
void LibraryFileWatch::FileTouched() {
  Follow();
  settle_.start();
}

// While a task runs (a save of this window among them), or another question is open, the
// question waits for its end.
void LibraryFileWatch::CheckNow() {
  if (asking_) return;
  if (tasks_.Busy() || QApplication::activeModalWidget() != nullptr) {
    settle_.start();
    return;
  }
  Follow();
  LibrarySession& session = document_.Session();
  if (!session.LibraryChangedOnDisk()) return;
  asking_ = true;
  const std::string question =
      "The library " + session.LibraryPath() +
      " was changed on disk by another window or program. Open it again as it is now?" +
      (session.Modified() ? " The changes made here since the last save would be lost." : "");
  const bool reopen = session.Prompts().Ask(question) == Answer::Yes;
  asking_ = false;
  if (reopen) session.ReopenFromDisk();
}

}  // namespace kalvaro
