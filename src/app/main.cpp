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
#include "viewer/window/qt_user_prompts.h"

// The desktop program: one window; the first argument names a library to open at start.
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
  kalvaro::QtUserPrompts prompts;
  std::unique_ptr<kalvaro::MainWindow> window;
  try {
    window = std::make_unique<kalvaro::MainWindow>(prompts);
  } catch (const kalvaro::Error& error) {
    kalvaro::CloseSplash(splash);
    // Without its working folder the program cannot hold a library.
    QMessageBox::critical(nullptr, QStringLiteral("Kalvaro"), QString::fromStdString(error.what()));
    return 1;
  }
  kalvaro::CloseSplash(splash);
  prompts.SetParent(window.get());
  // The user's own settings: the recent libraries and the window as it was left.
  window->Resumer().UseSettings(
      std::make_unique<QSettings>(QStringLiteral("Kalvaro"), QStringLiteral("Kalvaro")));
  window->show();

  window->Help().SetHelpPaths();
  std::vector<std::string> arguments;
  const QStringList given = QApplication::arguments();
  for (qsizetype i = 1; i < given.size(); ++i)
    arguments.push_back(given[i].toStdString());
  window->OpenAtStart(arguments);

  kalvaro::ScheduleScreenshot(*window);
  return QApplication::exec();
}
