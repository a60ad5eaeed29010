#include <QApplication>
#include <QMainWindow>

// The desktop program. Until the main window is built it opens an empty window with the
// caption the main window shows when no library is open.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Model Show [ ]"));
  window.resize(1040, 800);
  window.show();
  return QApplication::exec();
}
