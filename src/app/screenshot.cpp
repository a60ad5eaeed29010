#include "app/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <memory>

#include "library/document.h"
#include "model/nets/net_lookup.h"
#include "model/nets/net_text.h"
#include "viewer/compare/compare_feature.h"
#include "viewer/sheet/mark_overlay.h"
#include "viewer/sheet/sheet_view.h"
#include "viewer/window/main_window.h"

namespace kalvaro {
namespace {

constexpr int kPollMs = 50;
// The sheet repaints from a 1 ms timer after the first layout; a short settling time after
// the window is exposed lets every pending repaint run first.
constexpr qint64 kSettleMs = 400;
constexpr qint64 kGiveUpMs = 15000;

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

// What a real double-click delivers: the pointer comes first.
void DoubleClick(QWidget& widget, QPoint middle) {
  SendMouse(widget, QEvent::MouseMove, middle, Qt::NoButton);
  SendMouse(widget, QEvent::MouseButtonPress, middle, Qt::LeftButton);
  SendMouse(widget, QEvent::MouseButtonRelease, middle, Qt::NoButton);
  SendMouse(widget, QEvent::MouseButtonDblClick, middle, Qt::LeftButton);
  SendMouse(widget, QEvent::MouseButtonRelease, middle, Qt::NoButton);
}

void DoubleClickMark(QWidget& window) {
  const auto* marks = window.findChild<MarkOverlay*>();
  if (marks == nullptr || marks->MarkedBoxes().empty() || marks->parentWidget() == nullptr) {
    std::fprintf(stderr, "kalvaro: no part is marked for the screenshot's double-click\n");
    return;
  }
  DoubleClick(*marks->parentWidget(), marks->MarkedBoxes().front().center());
}

// A click where the pin labelled pin ("U2.Y") meets its wires, as a user clicks a net.
void ClickPin(MainWindow& window, const QString& pin) {
  const Page& page = window.Doc().CurrentPage();
  const NetLookup& nets = window.Doc().Nets();
  for (const Net& net : nets.Nets().Nets) {
    for (const NetPin& joined : net.Pins) {
      if (QString::fromStdString(PinText(joined, page.Data.Components)) != pin) continue;
      const SheetPoint at = nets.PinLine(joined).From;
      const QPoint view(static_cast<int>(at.X - page.State.ScrollX),
                        static_cast<int>(at.Y - page.State.ScrollY));
      SendMouse(*window.Sheet(), QEvent::MouseMove, view, Qt::NoButton);
      SendMouse(*window.Sheet(), QEvent::MouseButtonPress, view, Qt::LeftButton);
      SendMouse(*window.Sheet(), QEvent::MouseButtonRelease, view, Qt::NoButton);
      return;
    }
  }
  std::fprintf(stderr, "kalvaro: no pin %s on a net for the screenshot's click\n", qPrintable(pin));
}

void SendKey(QWidget* focus, const QKeySequence& key) {
  if (focus == nullptr || key.isEmpty()) return;
  const QKeyCombination combination = key[0];
  QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
  QApplication::sendEvent(focus, &press);
}

// KALVARO_SCREENSHOT_STEPS: what to do before the picture, steps separated by ";": the
// object name of a command (its action is triggered), "type:TEXT" (the text goes into the
// text field that has the focus), "enter" (Return to the widget that has the focus),
// "key:KEY" (a key such as Esc or Down to that widget), "doubleclick:mark" (a double-click
// in the middle of the first part marked on the sheet, as Find marks it), "compare:LIB.mtr"
// (Compare with Library with that file), "difference:FILE.mod:N" (the Nth difference of
// that model in the comparison, from 0), "zoomin" (one zoom step on the sheet) or "click:U2.Y"
// (a click on the sheet where that pin meets its wires). The manual's pictures are made this way.
void RunSteps(QWidget& window, const QString& steps) {
  for (const QString& step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    // The window may not be active on a virtual display: its own focus child counts.
    QWidget* focus = window.focusWidget();
    if (step.startsWith(QLatin1String("type:"))) {
      if (auto* field = qobject_cast<QLineEdit*>(focus)) field->setText(step.mid(5));
    } else if (step == QLatin1String("enter")) {
      SendKey(focus, QKeySequence(Qt::Key_Return));
    } else if (step.startsWith(QLatin1String("key:"))) {
      SendKey(focus, QKeySequence::fromString(step.mid(4)));
    } else if (step == QLatin1String("doubleclick:mark")) {
      DoubleClickMark(window);
    } else if (step == QLatin1String("zoomin")) {
      if (auto* main = qobject_cast<MainWindow*>(&window)) main->Sheet()->ZoomIn();
    } else if (step.startsWith(QLatin1String("click:"))) {
      if (auto* main = qobject_cast<MainWindow*>(&window)) ClickPin(*main, step.mid(6));
    } else if (step.startsWith(QLatin1String("compare:"))) {
      if (auto* main = qobject_cast<MainWindow*>(&window))
        main->Comparer().CompareWithLibraryFile(step.mid(8).toStdString());
    } else if (step.startsWith(QLatin1String("difference:"))) {
      const QStringList parts = step.mid(11).split(QLatin1Char(':'));
      if (auto* main = qobject_cast<MainWindow*>(&window); main && parts.size() == 2)
        main->Comparer().ShowComparedDifference(parts[0].toStdString(), parts[1].toInt());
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
