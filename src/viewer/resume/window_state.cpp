/*
 * Keeps the window's layout as byte arrays in the settings and puts it back. Store and Restore
 * share the keys and the state version, so both have to change together. Restore ends in
 * FitWindow, which leaves the arithmetic to FitToScreen, a function of two rectangles that touches
 * no window.
 */
#include "viewer/resume/window_state.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QSplitter>

namespace kalvaro::window_state {
namespace {

constexpr const char* kGeometryKey = "Window/Geometry";
constexpr const char* kStateKey = "Window/State";
constexpr const char* kSplitterKey = "Window/Splitter/%1";
// restoreState leaves the window as it is when the stored version differs from this one.
constexpr int kStateVersion = 1;

QString SplitterKey(const QSplitter& splitter) {
  return QString::fromLatin1(kSplitterKey).arg(splitter.objectName());
}

// The screen the window's middle lies on; the first screen when it lies on none.
QScreen* ScreenOf(const QMainWindow& window) {
  if (QScreen* screen = QGuiApplication::screenAt(window.geometry().center())) return screen;
  return QGuiApplication::primaryScreen();
}

void FitWindow(QMainWindow& window) {
  const QScreen* screen = ScreenOf(window);
  // A maximized or full-screen window already takes its size from the screen.
  if (screen == nullptr || window.isMaximized() || window.isFullScreen()) return;
  const QRect fitted = FitToScreen(window.geometry(), screen->availableGeometry());
  if (fitted == window.geometry()) return;
  window.resize(fitted.size());
  window.move(fitted.topLeft());
}

}  // namespace

QRect FitToScreen(const QRect& wanted, const QRect& available) {
  if (available.isEmpty() || available.contains(wanted)) return wanted;
  // On a free area of 1920 x 1040 the limit is 1728 x 936, so a window of 2500 x 800 becomes 1728
  // x 800. A small one lying partly outside keeps its size and only moves.
  const QSize size = wanted.size().boundedTo(available.size() * 9 / 10);
  QRect fitted(QPoint(), size);
  fitted.moveCenter(available.center());
  return fitted;
}

void Store(QSettings& settings, const QMainWindow& window) {
  settings.setValue(QLatin1String(kGeometryKey), window.saveGeometry());
  settings.setValue(QLatin1String(kStateKey), window.saveState(kStateVersion));
  // Splitters without a name are passed over: they would all share one key.
  for (const QSplitter* splitter : window.findChildren<QSplitter*>()) {
    if (!splitter->objectName().isEmpty())
      settings.setValue(SplitterKey(*splitter), splitter->saveState());
  }
  settings.sync();
}

void Restore(QSettings& settings, QMainWindow& window) {
  // A key never stored gives an empty array, which Qt refuses, so the window keeps the place it
  // has.
  window.restoreGeometry(settings.value(QLatin1String(kGeometryKey)).toByteArray());
  window.restoreState(settings.value(QLatin1String(kStateKey)).toByteArray(), kStateVersion);
  for (QSplitter* splitter : window.findChildren<QSplitter*>()) {
    const QVariant stored = settings.value(SplitterKey(*splitter));
    if (!splitter->objectName().isEmpty() && stored.isValid())
      splitter->restoreState(stored.toByteArray());
  }
  FitWindow(window);
}

}  // namespace kalvaro::window_state
