// Coming back to work: the recent libraries, a library file dropped on the window, and the
// window's place kept from one run to the next.
#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTimer>
#include <QToolBar>

#include "viewer/panels/model_tree_view.h"
#include "viewer/window/library_drop.h"
#include "viewer/window/main_window.h"
#include "viewer/window/object_names.h"
#include "viewer/window/recent_libraries.h"
#include "viewer/window/window_state.h"

namespace kalvaro {

void MainWindow::PrepareResume() {
  recent_ = std::make_unique<RecentLibraries>();
  recentMenu_ = findChild<QMenu*>(QLatin1String(object_names::kOpenRecent));
  setAcceptDrops(true);
  connect(&document_, &Document::PathChanged, this, &MainWindow::RememberLibrary);
  connect(tree_, &ModelTreeView::LibraryDropped, this, &MainWindow::OpenLibraryFile,
          Qt::QueuedConnection);
  RefillRecentMenu();
}

void MainWindow::UseSettings(std::unique_ptr<QSettings> settings) {
  recent_.reset();
  settings_ = std::move(settings);
  recent_ = std::make_unique<RecentLibraries>(settings_.get());
  window_state::Restore(*settings_, *this);
  toolBarShow_->setChecked(!toolBar_->isHidden());
  RefillRecentMenu();
}

// The libraries opened and saved: a New leaves the list as it is.
void MainWindow::RememberLibrary() {
  const std::string& path = document_.Session().LibraryPath();
  if (path.empty()) return;
  recent_->Add(QString::fromStdString(path));
  RefillRecentMenu();
}

// The entry chosen may be the one running this: the old entries leave the menu and its
// children at once, and go once their signals are done.
void MainWindow::RefillRecentMenu() {
  if (recentMenu_ == nullptr) return;
  for (QAction* old : recentMenu_->actions()) {
    recentMenu_->removeAction(old);
    old->setParent(nullptr);
    old->deleteLater();
  }
  const QStringList paths = recent_->Paths();
  for (qsizetype i = 0; i < paths.size(); ++i) {
    QString shown = QDir::toNativeSeparators(paths[i]);
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    QAction* entry = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
    entry->setObjectName(QString::fromLatin1(object_names::kRecentLibrary).arg(i + 1));
    connect(entry, &QAction::triggered, this, [this, path = paths[i]] { OpenRecentLibrary(path); });
  }
  recentMenu_->menuAction()->setEnabled(!paths.isEmpty());
}

void MainWindow::OpenLibraryFile(const QString& path) {
  if (!document_.Session().QuerySaveChanges()) return;
  document_.Session().OpenLibrary(path.toStdString());
}

void MainWindow::OpenRecentLibrary(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    document_.Prompts().ShowError("The library " + QDir::toNativeSeparators(path).toStdString() +
                                  " no longer exists; it is taken off the recent libraries.");
    recent_->Remove(path);
    RefillRecentMenu();
    return;
  }
  OpenLibraryFile(path);
}

// A library file dragged from outside is opened; nothing else is taken. The open waits for
// the drop to end, so that the question about unsaved changes does not hold the drag source.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedLibrary(event->mimeData()).isEmpty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (DroppedLibrary(event->mimeData()).isEmpty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString path = DroppedLibrary(event->mimeData());
  if (path.isEmpty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  QTimer::singleShot(0, this, [this, path] { OpenLibraryFile(path); });
}

}  // namespace kalvaro
