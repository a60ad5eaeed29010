#pragma once

#include <QStringList>

class QSettings;

namespace kalvaro {

// The libraries opened or saved last, most recent first, as File > Open Recent lists them.
// With settings they are read from and written to them at each change, so that the next
// start, and another window started meanwhile, find the same list; without, the list lives
// as long as this object.
class RecentLibraries {
 public:
  static constexpr int kMaxCount = 8;
  static constexpr const char* kSettingsKey = "RecentLibraries";

  explicit RecentLibraries(QSettings* settings = nullptr);

  QStringList Paths() const;
  // path goes first; the same file met again leaves its older place; the oldest beyond
  // kMaxCount go.
  void Add(const QString& path);
  void Remove(const QString& path);

  // The form paths are kept and compared in: absolute and clean.
  static QString Normalized(const QString& path);

 private:
  void Store(const QStringList& paths);

  QSettings* settings_;
  QStringList paths_;
};

}  // namespace kalvaro
