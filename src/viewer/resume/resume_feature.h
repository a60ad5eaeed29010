#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QMainWindow;
class QMenu;
class QSettings;

namespace kalvaro {

class Document;
class EditingFeature;
class RecentLibraries;

// Coming back to work: File > Open Recent lists the libraries opened or saved last, and the
// window's place, tool bar, docks and splitters are kept from one run to the next in the
// settings it is given.
class ResumeFeature final : public QObject {
  Q_OBJECT

 public:
  // window holds the recent menu and is the one whose state is kept; editing opens libraries.
  ResumeFeature(Document& document, EditingFeature& editing, QMainWindow& window);
  ~ResumeFeature() override;

  // The settings to keep things in, given before the window shows; without them nothing is
  // kept beyond the window's life.
  void UseSettings(std::unique_ptr<QSettings> settings);
  // The window as it is now, for the next run.
  void StoreWindowState();
  const RecentLibraries& Recent() const { return *recent_; }
  // A recent library; one that no longer exists is told and taken off the list.
  void OpenRecentLibrary(const QString& path);
  // The library opened or saved goes first in the list; a New leaves the list as it is.
  void RememberLibrary();

 private:
  void RefillRecentMenu();

  Document& document_;
  EditingFeature& editing_;
  QMainWindow& window_;
  // The recent list reads the settings: it goes first.
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<RecentLibraries> recent_;
  QMenu* recentMenu_ = nullptr;
};

}  // namespace kalvaro
