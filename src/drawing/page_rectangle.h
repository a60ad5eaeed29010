#pragma once

#include <QBrush>
#include <QPen>
#include <QRectF>

class QPainter;

namespace kalvaro {

// A rectangle as a Windows canvas draws one from (left, top) to (right, bottom): the fill
// covers the pixels left ... right - 1 and top ... bottom - 1, the outline runs on those edge
// pixels, and a wider pen is centred there.
void DrawCanvasRectangle(QPainter& painter, const QRectF& corners, const QPen& pen,
                         const QBrush& brush);

}  // namespace kalvaro
