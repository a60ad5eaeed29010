/*
 * Keeps a short list of paths in the settings, or in paths_ when there are none. Each change reads
 * the list through Paths, edits the copy and hands it to Store.
 */
#include "viewer/resume/recent_libraries.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace kalvaro {

RecentLibraries::RecentLibraries(QSettings* settings) : settings_(settings) {}

QString RecentLibraries::Normalized(const QString& path) {
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QStringList RecentLibraries::Paths() const {
  if (settings_ == nullptr) return paths_;
  QStringList stored = settings_->value(QLatin1String(kSettingsKey)).toStringList();
  // Empty entries go before the cut, so they take none of the kMaxCount places.
  stored.removeAll(QString());
  return stored.mid(0, kMaxCount);
}

void RecentLibraries::Add(const QString& path) {
  if (path.isEmpty()) return;
  const QString entry = Normalized(path);
  QStringList paths = Paths();
  // Removing before prepending moves a known path to the front: adding B to A, B, C gives B, A, C.
  paths.removeAll(entry);
  paths.prepend(entry);
  Store(paths.mid(0, kMaxCount));
}

void RecentLibraries::Remove(const QString& path) {
  QStringList paths = Paths();
  paths.removeAll(Normalized(path));
  Store(paths);
}

void RecentLibraries::Store(const QStringList& paths) {
  if (settings_ == nullptr) {
    paths_ = paths;
    return;
  }
  settings_->setValue(QLatin1String(kSettingsKey), paths);
  // Writes the change out at once and picks up what other programs changed in the settings
  // meanwhile.
  settings_->sync();
}

}  // namespace kalvaro
