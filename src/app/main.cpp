#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/screenshot.h"
#include "model/files/temporary_files.h"
#include "model/text/errors.h"
#include "viewer/dialogs/splash_window.h"
#include "viewer/help/help_feature.h"
#include "viewer/resume/resume_feature.h"
#include "viewer/window/main_window.h"
#include "viewer/window/window_set.h"

// The desktop program: a window per library, the first made at start for the library the
// first argument names.
// --version and --help are answered without a display.
int main(int argc, char** argv) {
  if (const std::optional<int> answered = kalvaro::AnswerWithoutWindow(argc, argv))
    return *answered;
  QApplication app(argc, argv);
  // A save or an extract cut short by a kill request leaves no hidden file beside the user's.
  kalvaro::TemporaryFiles::RemoveOnSignals();
  QApplication::setApplicationName(QStringLiteral("Kalvaro"));

  // The splash covers the making of the window and its long-lived dialogs only: it is gone
  // before the window first shows, so no picture of the window ever holds it.
  QPointer<kalvaro::SplashWindow> splash = kalvaro::ShowSplash();
  std::vector<std::string> arguments;
  const QStringList given = QApplication::arguments();
  for (qsizetype i = 1; i < given.size(); ++i)
    arguments.push_back(given[i].toStdString());
  // The user's own settings, one store for every window: the recent libraries and the window
  // as it was left.
  kalvaro::WindowSet windows([] {
    return std::make_unique<QSettings>(QStringLiteral("Kalvaro"), QStringLiteral("Kalvaro"));
  });
  kalvaro::MainWindow* window = nullptr;
  try {
    window = &windows.Make();
  } catch (const kalvaro::Error& error) {
    kalvaro::CloseSplash(splash);
    // Without its working folder the program cannot hold a library.
    QMessageBox::critical(nullptr, QStringLiteral("Kalvaro"), QString::fromStdString(error.what()));
    return 1;
  }
  kalvaro::CloseSplash(splash);
  windows.Show(*window, arguments);
  kalvaro::ScheduleScreenshot(*window);
  return QApplication::exec();
}
