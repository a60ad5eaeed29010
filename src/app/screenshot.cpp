#include "app/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <memory>

namespace kalvaro {
namespace {

constexpr int kPollMs = 50;
// The sheet repaints from a 1 ms timer after the first layout; a short settling time after
// the window is exposed lets every pending repaint run first.
constexpr qint64 kSettleMs = 400;
constexpr qint64 kGiveUpMs = 15000;

// KALVARO_SCREENSHOT_STEPS: what to do before the picture, steps separated by ";": the
// object name of a command (its action is triggered), "type:TEXT" (the text goes into the
// text field that has the focus) or "enter" (Return to the widget that has the focus). The
// manual's pictures are made this way.
void RunSteps(QWidget& window, const QString& steps) {
  for (const QString& step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    // The window may not be active on a virtual display: its own focus child counts.
    QWidget* focus = window.focusWidget();
    if (step.startsWith(QLatin1String("type:"))) {
      if (auto* field = qobject_cast<QLineEdit*>(focus)) field->setText(step.mid(5));
    } else if (step == QLatin1String("enter")) {
      if (focus != nullptr) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(focus, &press);
      }
    } else if (auto* action = window.findChild<QAction*>(step)) {
      action->trigger();
    } else {
      std::fprintf(stderr, "kalvaro: no command %s for the screenshot\n", qPrintable(step));
    }
    QApplication::processEvents();
  }
}

}  // namespace

void ScheduleScreenshot(QWidget& window) {
  const QString target = qEnvironmentVariable("KALVARO_SCREENSHOT");
  if (target.isEmpty()) return;
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  auto* poll = new QTimer(&window);
  poll->setInterval(kPollMs);
  QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, clock, target] {
    const bool exposed = window.windowHandle() && window.windowHandle()->isExposed();
    if (clock->elapsed() < kGiveUpMs && (!exposed || clock->elapsed() < kSettleMs)) return;
    poll->stop();
    RunSteps(window, qEnvironmentVariable("KALVARO_SCREENSHOT_STEPS"));
    const bool saved = window.grab().save(target, "PNG");
    if (!saved) std::fprintf(stderr, "kalvaro: could not write %s\n", qPrintable(target));
    QCoreApplication::exit(saved ? 0 : 1);
  });
  poll->start();
}

}  // namespace kalvaro
