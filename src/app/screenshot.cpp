#include "app/screenshot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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
    const bool saved = window.grab().save(target, "PNG");
    if (!saved) std::fprintf(stderr, "kalvaro: could not write %s\n", qPrintable(target));
    QCoreApplication::exit(saved ? 0 : 1);
  });
  poll->start();
}

}  // namespace kalvaro
