#pragma once

#include <QCursor>
#include <QPixmap>

namespace kalvaro {

// The pictures of the two zoom tools: a magnifier with a plus or a minus in its lens. The
// hot spot is the lens's centre, where the click aims. Drawn at a device pixel ratio, so
// a screen of ratio 2 gets a magnifier of twice the pixels at the same size.
QPixmap ZoomInCursorPixmap();
QPixmap ZoomOutCursorPixmap();
QPixmap ZoomInCursorPixmap(qreal ratio);
QPixmap ZoomOutCursorPixmap(qreal ratio);

QCursor ZoomInCursor(qreal ratio = 1);
QCursor ZoomOutCursor(qreal ratio = 1);

}  // namespace kalvaro
