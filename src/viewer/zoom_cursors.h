#pragma once

#include <QCursor>
#include <QPixmap>

namespace kalvaro {

// The pictures of the two zoom tools: a magnifier with a plus or a minus in its lens. The
// hot spot is the lens's centre, where the click aims.
QPixmap ZoomInCursorPixmap();
QPixmap ZoomOutCursorPixmap();

QCursor ZoomInCursor();
QCursor ZoomOutCursor();

}  // namespace kalvaro
