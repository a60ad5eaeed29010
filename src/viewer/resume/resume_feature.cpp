/*
 * Carries the recent libraries and the window's layout between the settings and the window. A
 * library opened or saved reaches the list through RememberLibrary, which signals of the document
 * and the editing feature call, and the menu is then rebuilt from the list. Choosing an entry runs
 * the other way, through OpenRecentLibrary to the editing feature. StoreWindowState does nothing
 * until UseSettings has handed over the settings.
 */
#include "viewer/resume/resume_feature.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QToolBar>

#include "library/document.h"
#include "viewer/editing/editing_feature.h"
#include "viewer/resume/recent_libraries.h"
#include "viewer/resume/window_state.h"
#include "viewer/window/object_names.h"
#include "viewer/window/window_action.h"

namespace kalvaro {

ResumeFeature::ResumeFeature(Document& document, EditingFeature& editing, QMainWindow& window)
    : document_(document),
      editing_(editing),
      window_(window),
      recent_(std::make_unique<RecentLibraries>()),
      recentMenu_(window.findChild<QMenu*>(QLatin1String(object_names::kOpenRecent))) {
  connect(&document_, &Document::LibraryPathChanged, this, &ResumeFeature::RememberLibrary);
  connect(&editing_, &EditingFeature::Saved, this, &ResumeFeature::RememberLibrary);
  // Another window of the program may have opened a library since: the settings they share
  // hold it.
  if (recentMenu_ != nullptr)
    connect(recentMenu_, &QMenu::aboutToShow, this, &ResumeFeature::RefillRecentMenu);
  RefillRecentMenu();
}

ResumeFeature::~ResumeFeature() = default;

// settings must not be null: Restore is given the object itself.
void ResumeFeature::UseSettings(std::unique_ptr<QSettings> settings) {
  // The list holds a plain pointer to the settings, so it goes before the assignment below can
  // delete the ones it points to.
  recent_.reset();
  settings_ = std::move(settings);
  recent_ = std::make_unique<RecentLibraries>(settings_.get());
  window_state::Restore(*settings_, window_);
  // The tool bar's menu item shows whether the restored tool bar is on show.
  auto* bar = window_.findChild<QToolBar*>(QLatin1String(object_names::kToolBar));
  QAction* item = WindowAction(window_, object_names::kShow1);
  // isHidden tells whether the bar itself was hidden; isVisible would be false for every bar here,
  // since the window is not shown yet.
  if (bar != nullptr && item != nullptr) item->setChecked(!bar->isHidden());
  RefillRecentMenu();
}

void ResumeFeature::StoreWindowState() {
  if (settings_) window_state::Store(*settings_, window_);
}

void ResumeFeature::RememberLibrary() {
  const std::string& path = document_.Session().LibraryPath();
  if (path.empty()) return;
  recent_->Add(QString::fromStdString(path));
  RefillRecentMenu();
}

// The entry chosen may be the one running this: the old entries leave the menu and its
// children at once, and go once their signals are done.
void ResumeFeature::RefillRecentMenu() {
  if (recentMenu_ == nullptr) return;
  // actions() returns a list of its own, so taking entries off the menu does not upset the loop.
  for (QAction* old : recentMenu_->actions()) {
    recentMenu_->removeAction(old);
    old->setParent(nullptr);
    old->deleteLater();
  }
  const QStringList paths = recent_->Paths();
  for (qsizetype i = 0; i < paths.size(); ++i) {
    QString shown = QDir::toNativeSeparators(paths[i]);
    // A single & in a menu text marks the shortcut letter: "R&D" has to be written "R&&D" to show
    // as it is.
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    // The path is filled in last, so a "%1" inside it is not taken for a place to fill. The first
    // entry reads "&1 " and its path, with 1 as its shortcut key.
    QAction* entry = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
    entry->setObjectName(QString::fromLatin1(object_names::kRecentLibrary).arg(i + 1));
    // The path is copied into the handler, because paths is gone by the time the entry is chosen.
    connect(entry, &QAction::triggered, this, [this, path = paths[i]] { OpenRecentLibrary(path); });
  }
  recentMenu_->menuAction()->setEnabled(!paths.isEmpty());
}

void ResumeFeature::OpenRecentLibrary(const QString& path) {
  // A folder of that name counts as missing too.
  if (!QFileInfo(path).isFile()) {
    document_.Prompts().ShowError("The library " + QDir::toNativeSeparators(path).toStdString() +
                                  " no longer exists; it is taken off the recent libraries.");
    recent_->Remove(path);
    RefillRecentMenu();
    return;
  }
  editing_.OpenLibraryFile(path);
}

}  // namespace kalvaro
