#pragma once

#include <QRect>

class QMainWindow;
class QSettings;

namespace kalvaro {

// The main window as the user left it: its place and size, its tool bar and docks, and the
// sizes of its named splitters, kept in settings from one run to the next.
namespace window_state {

// The window's place, stored at close.
void Store(QSettings& settings, const QMainWindow& window);
// Puts back what Store kept, before the window shows; a window never stored, or stored
// larger than the screen it comes back on, fits that screen (FitToScreen).
void Restore(QSettings& settings, QMainWindow& window);

// The frame a window wanted at wanted gets on a screen whose free area is available: itself
// when it lies inside, else nine tenths of the free area at most, centred in it, so that
// the window's borders and title stay reachable.
QRect FitToScreen(const QRect& wanted, const QRect& available);

}  // namespace window_state
}  // namespace kalvaro
