#include "viewer/sheet/zoom_cursors.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace kalvaro {
namespace {

constexpr int kSide = 32;
constexpr QPoint kLensCentre(12, 12);
constexpr int kLensRadius = 9;

// Drawn twice, a wide white stroke under a narrow black one, so the cursor stays visible on
// the white sheet and on dark wires alike.
void DrawMagnifier(QPainter& painter, bool plus) {
  const int r = kLensRadius;
  const int arm = 4;
  for (int pass = 0; pass < 2; ++pass) {
    const QColor color = pass == 0 ? Qt::white : Qt::black;
    const qreal extra = pass == 0 ? 2.0 : 0.0;
    painter.setPen(QPen(color, 2.0 + extra, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(pass == 0 ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
    painter.drawEllipse(kLensCentre, r, r);
    painter.setPen(QPen(color, 4.0 + extra, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(kLensCentre.x() + r * 0.72, kLensCentre.y() + r * 0.72),
                     QPointF(kSide - 4, kSide - 4));
    painter.setPen(QPen(color, 2.0 + extra, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(kLensCentre.x() - arm, kLensCentre.y(), kLensCentre.x() + arm,
                     kLensCentre.y());
    if (plus)
      painter.drawLine(kLensCentre.x(), kLensCentre.y() - arm, kLensCentre.x(),
                       kLensCentre.y() + arm);
  }
}

QPixmap MagnifierPixmap(bool plus, qreal ratio) {
  const int side = static_cast<int>(std::ceil(kSide * ratio));
  QPixmap pixmap(side, side);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing, true);
  DrawMagnifier(painter, plus);
  return pixmap;
}

}  // namespace

// Made on each call: a pixmap kept in a static would outlive the application object.
QPixmap ZoomInCursorPixmap() {
  return MagnifierPixmap(true, 1);
}

QPixmap ZoomOutCursorPixmap() {
  return MagnifierPixmap(false, 1);
}

QPixmap ZoomInCursorPixmap(qreal ratio) {
  return MagnifierPixmap(true, ratio);
}

QPixmap ZoomOutCursorPixmap(qreal ratio) {
  return MagnifierPixmap(false, ratio);
}

// The hot spot is in logical pixels, as the pixmap's ratio tells the cursor.
QCursor ZoomInCursor(qreal ratio) {
  return QCursor(ZoomInCursorPixmap(ratio), kLensCentre.x(), kLensCentre.y());
}

QCursor ZoomOutCursor(qreal ratio) {
  return QCursor(ZoomOutCursorPixmap(ratio), kLensCentre.x(), kLensCentre.y());
}

}  // namespace kalvaro
