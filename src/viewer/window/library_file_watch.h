#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

namespace kalvaro {

class Document;
class ThreadedTaskRunner;

// Watches the open library's file: when another window or program saves over it, the user
// is offered to open it again as it is now. A save from this window changes the file too, but
// leaves it as this window last wrote it, so nothing is asked then.
class LibraryFileWatch final : public QObject {
  Q_OBJECT

 public:
  LibraryFileWatch(Document& document, const ThreadedTaskRunner& tasks, QObject* parent = nullptr);

  // Looks at the file now instead of after the settling time, for tests.
  void CheckNow();

 private:
  void Follow();
  void FileTouched();

  Document& document_;
  const ThreadedTaskRunner& tasks_;
  QFileSystemWatcher watcher_;
  // A save by rename fires several changes in a row: the file is looked at once they settle.
  QTimer settle_;
  bool asking_ = false;
};

}  // namespace kalvaro
