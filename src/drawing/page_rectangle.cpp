/*
 * Draws a rectangle whose corners may come in either order, filling it before the outline is laid
 * over it.
 */
#include "drawing/page_rectangle.h"

#include <QPainter>

namespace kalvaro {

void DrawCanvasRectangle(QPainter& painter, const QRectF& corners, const QPen& pen,
                         const QBrush& brush) {
  QRectF area = corners.normalized();
  if (brush.style() != Qt::NoBrush && area.width() > 0 && area.height() > 0)
    painter.fillRect(area, brush);
  if (pen.style() == Qt::NoPen) return;
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // Edges 10 and 20 become 10.5 and 19.5, the centres of pixels 10 and 19.
  painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace kalvaro
