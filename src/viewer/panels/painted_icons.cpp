/*
 * Draws the tree's and tool bar's pictures in code, so no image files are needed. Each drawing
 * function works on a transparent square of 16 by 16 with its own pens and brushes, and one helper
 * supplies the painter and wraps the result in an icon. Some drawings build on others or take a
 * flag that mirrors them. Tree pictures are made once and shared, while tool pictures are painted
 * anew at each request.
 */
#include "viewer/panels/painted_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <functional>

namespace kalvaro {
namespace {

constexpr int kSide = 16;

QIcon Painted(const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(kSide, kSide);
  // A new pixmap's content is undefined until it is filled.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing, true);
  draw(painter);
  // Painting has to end before the icon takes the pixmap.
  painter.end();
  return QIcon(pixmap);
}

void ClosedFolder(QPainter& p) {
  p.setPen(QPen(QColor(150, 110, 20), 1));
  p.setBrush(QColor(240, 200, 80));
  // Edges lie on half coordinates so that a pen of width 1 fills whole pixels: centred on 1.5 it
  // covers 1 to 2 and stays sharp under antialiasing.
  p.drawRect(QRectF(1.5, 4.5, 13, 9));
  // The tab ends at y 4.5, the top edge of the body, so the two share one line.
  p.drawRect(QRectF(1.5, 2.5, 5, 2));
}

void OpenFolder(QPainter& p) {
  p.setPen(QPen(QColor(150, 110, 20), 1));
  p.setBrush(QColor(225, 180, 60));
  p.drawRect(QRectF(1.5, 3.5, 12, 10));
  p.setBrush(QColor(250, 220, 120));
  // The slanted front is drawn second and covers the lower part of the back.
  p.drawPolygon(QPolygonF({{1.5, 13.5}, {4.5, 7.5}, {15.5, 7.5}, {12.5, 13.5}}));
}

// A small block with pins: a model.
void ModelBlock(QPainter& p) {
  p.setPen(QPen(QColor(20, 60, 140), 1));
  p.setBrush(QColor(200, 225, 255));
  p.drawRect(QRectF(4.5, 2.5, 7, 11));
  for (double y : {5.5, 10.5})
    p.drawLine(QPointF(1, y), QPointF(4.5, y));
  p.drawLine(QPointF(11.5, 8), QPointF(15, 8));
}

void Magnifier(QPainter& p, bool plus) {
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(QColor(230, 245, 255));
  p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
  // The circle's centre is (6, 6) and its radius 4.5, so its rim crosses the diagonal near (9.2,
  // 9.2). Starting at (9, 9) leaves no gap before the handle.
  p.drawLine(QPointF(9, 9), QPointF(14.5, 14.5));
  p.setPen(QPen(Qt::black, 1.2));
  p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
  if (plus) p.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
}

void Pointer(QPainter& p) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF({{3, 1}, {3, 14}, {6, 11}, {9, 15}, {11, 14}, {8, 10}, {12, 10}}));
}

void Arrow(QPainter& p, bool right) {
  p.setPen(QPen(QColor(0, 90, 0), 1));
  p.setBrush(QColor(40, 170, 40));
  QPolygonF arrow({{2, 6}, {9, 6}, {9, 2}, {15, 8}, {9, 14}, {9, 10}, {2, 10}});
  // Mirrored about the middle of the picture: the tip goes from x 15 to 1 and the tail from 2 to
  // 14.
  if (!right) {
    for (QPointF& point : arrow)
      point.setX(kSide - point.x());
  }
  p.drawPolygon(arrow);
}

void Import(QPainter& p) {
  ClosedFolder(p);
  // ClosedFolder leaves its own pen set, so the plus needs a new one, and it must come second to
  // lie on top of the folder.
  p.setPen(QPen(QColor(0, 120, 0), 2));
  p.drawLine(QPointF(11, 7), QPointF(11, 15));
  p.drawLine(QPointF(7, 11), QPointF(15, 11));
}

void Extract(QPainter& p) {
  ModelBlock(p);
  p.setPen(QPen(QColor(160, 40, 0), 1.5));
  // The shaft starts inside the block and ends at (15, 6), where both strokes of the head meet.
  p.drawLine(QPointF(8, 13), QPointF(15, 6));
  p.drawLine(QPointF(15, 6), QPointF(11, 6));
  p.drawLine(QPointF(15, 6), QPointF(15, 10));
}

void Cross(QPainter& p) {
  p.setPen(QPen(QColor(200, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(3, 3), QPointF(13, 13));
  p.drawLine(QPointF(13, 3), QPointF(3, 13));
}

void Gate(QPainter& p) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(255, 240, 200));
  QPainterPath gate;
  gate.moveTo(3, 3);
  gate.lineTo(8, 3);
  // Angles count anticlockwise from three o'clock, so 90 is the top of the circle and -180 sweeps
  // clockwise: from (8, 3) through (13, 8) to (8, 13).
  gate.arcTo(QRectF(3, 3, 10, 10), 90, -180);
  gate.lineTo(3, 13);
  gate.closeSubpath();
  p.drawPath(gate);
}

void Port(QPainter& p) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(210, 240, 210));
  p.drawPolygon(QPolygonF({{1.5, 4.5}, {10.5, 4.5}, {14.5, 8}, {10.5, 11.5}, {1.5, 11.5}}));
}

void Grid(QPainter& p) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(1.5, 2.5, 13, 11));
  for (double y : {6.5, 10.0})
    p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
  p.drawLine(QPointF(5.5, 2.5), QPointF(5.5, 13.5));
}

void Panel(QPainter& p) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(1.5, 2.5, 13, 11));
  p.setBrush(QColor(120, 150, 210));
  // Shares the left, top and bottom edges of the white frame and so reads as a strip inside it.
  p.drawRect(QRectF(1.5, 2.5, 4, 11));
}

// A round button with a white arrow: back (left) or forward (right) through the history,
// unlike Next and Prev, which walk the tree.
void HistoryArrow(QPainter& p, bool forward) {
  p.setPen(QPen(QColor(30, 90, 160), 1));
  p.setBrush(QColor(60, 130, 210));
  p.drawEllipse(QRectF(1, 1, 14, 14));
  if (!forward) {
    // Together the two calls map x to 16 - x, so the arrow tip at 11.3 lands on 4.7. The
    // translation must come first; swapped, the arrow would fall outside the pixmap. The circle is
    // symmetric and needs no mirroring.
    p.translate(16, 0);
    p.scale(-1, 1);
  }
  p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(4.5, 8), QPointF(11, 8));
  p.drawPolyline(QPolygonF({{8, 4.8}, {11.3, 8}, {8, 11.2}}));
}

// A half turn with an arrow head: undo turns to the left, redo to the right.
void TurnArrow(QPainter& p, bool redo) {
  if (redo) {
    p.translate(16, 0);
    p.scale(-1, 1);
  }
  p.setPen(QPen(QColor(30, 90, 160), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // drawPath fills even an open path when a brush is set, which would turn the bend into a solid
  // shape. The brush is set later, for the head alone.
  p.setBrush(Qt::NoBrush);
  QPainterPath turn;
  turn.moveTo(4, 6);
  turn.lineTo(9.5, 6);
  // Both control points lie at x 15, which pulls the bend out to about x 13.6.
  turn.cubicTo(15, 6, 15, 13.5, 9.5, 13.5);
  turn.lineTo(6, 13.5);
  p.drawPath(turn);
  p.setBrush(QColor(30, 90, 160));
  p.setPen(QPen(QColor(30, 90, 160), 1));
  p.drawPolygon(QPolygonF({{1, 6}, {5.5, 2}, {5.5, 10}}));
}

}  // namespace

QIcon TreeIcon(int number) {
  // Made at the first call and kept, since the tree's delegate asks for a picture each time it
  // lays out or paints an entry. A pixmap needs the GUI application, so the first call must come
  // after that exists.
  static const QIcon closed = Painted(ClosedFolder);
  static const QIcon model = Painted(ModelBlock);
  static const QIcon open = Painted(OpenFolder);
  switch (number) {
    case 1:
      return model;
    case 3:
      return open;
    default:
      return closed;
  }
}

QIcon ToolIcon(ToolPicture picture) {
  switch (picture) {
    case ToolPicture::Pointer:
      return Painted(Pointer);
    case ToolPicture::ZoomIn:
      return Painted([](QPainter& p) { Magnifier(p, true); });
    case ToolPicture::ZoomOut:
      return Painted([](QPainter& p) { Magnifier(p, false); });
    case ToolPicture::Next:
      return Painted([](QPainter& p) { Arrow(p, true); });
    case ToolPicture::Prev:
      return Painted([](QPainter& p) { Arrow(p, false); });
    case ToolPicture::Import:
      return Painted(Import);
    case ToolPicture::Extract:
      return Painted(Extract);
    case ToolPicture::Delete:
      return Painted(Cross);
    case ToolPicture::PartsUses:
      return Painted(Gate);
    case ToolPicture::PortsUses:
      return Painted(Port);
    case ToolPicture::Structure:
      return Painted(Grid);
    case ToolPicture::Panel:
      return Painted(Panel);
    case ToolPicture::Back:
      return Painted([](QPainter& p) { HistoryArrow(p, false); });
    case ToolPicture::Forward:
      return Painted([](QPainter& p) { HistoryArrow(p, true); });
    case ToolPicture::Undo:
      return Painted([](QPainter& p) { TurnArrow(p, false); });
    case ToolPicture::Redo:
      return Painted([](QPainter& p) { TurnArrow(p, true); });
  }
  // Each enumerator returns above; any other value gets a null icon.
  return {};
}

}  // namespace kalvaro
