// A library file dropped on the window.
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QTimer>

#include "viewer/editing/editing_feature.h"
#include "viewer/window/library_drop.h"
#include "viewer/window/main_window.h"

namespace kalvaro {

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
  QTimer::singleShot(0, this, [this, path] { editing_->OpenLibraryFile(path); });
}

}  // namespace kalvaro
