/*
 * Works out the geometry of a sheet and draws the text lines, headers and footers on it. Lengths
 * in millimetres, inches and points all become pixels of kBookDpi here, so the boxes of a sheet
 * and the heights of its lines can be added and compared directly.
 */
#include "publish/book/book_paper.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>

namespace kalvaro {
namespace {

constexpr double kMarginMm = 15;
constexpr double kBandPoints = 9;

double MmToPixels(double mm) {
  // The 15 mm margin becomes 15 / 25.4 * 96, about 56.7 pixels.
  return mm / 25.4 * kBookDpi;
}

}  // namespace

QPageSize BookPageSize(BookPaper paper) {
  switch (paper) {
    case BookPaper::A3:
      return QPageSize(QPageSize::A3);
    case BookPaper::Letter:
      return QPageSize(QPageSize::Letter);
    case BookPaper::A4:
      break;
  }
  return QPageSize(QPageSize::A4);
}

BookSheet MakeBookSheet(BookPaper paper, bool landscape) {
  BookSheet sheet;
  // Paper sizes are upright, so landscape only swaps width and height; the margins and bands are
  // then taken from the turned sheet.
  QSizeF size = BookPageSize(paper).size(QPageSize::Inch) * kBookDpi;
  sheet.Size = landscape ? size.transposed() : size;
  sheet.Landscape = landscape;
  const double margin = MmToPixels(kMarginMm);
  // 9 points give a line of 16.2 pixels and a band of about 25.9.
  const double band = LineHeight(kBandPoints) * 1.6;
  const QRectF inside(margin, margin, sheet.Size.width() - 2 * margin,
                      sheet.Size.height() - 2 * margin);
  sheet.Header = QRectF(inside.left(), inside.top(), inside.width(), band);
  sheet.Footer = QRectF(inside.left(), inside.bottom() - band, inside.width(), band);
  // Half a band stays free above the body and half below it, which is why its height loses one
  // whole band.
  sheet.Body = QRectF(inside.left(), sheet.Header.bottom() + band / 2, inside.width(),
                      sheet.Footer.top() - sheet.Header.bottom() - band);
  return sheet;
}

QFont BookFont(double points, bool bold) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

double LineHeight(double points) {
  // A point is 1/72 inch, and 1.35 adds the room between lines: 10 points are 13.3 pixels and take
  // 18.
  return points * kBookDpi / 72.0 * 1.35;
}

void DrawTextLine(QPainter& painter, const QRectF& box, const std::string& text,
                  Qt::Alignment align) {
  // Measures with the painter's current font on its own device, so callers must set the font
  // before they call.
  const QFontMetricsF metrics(painter.font(), painter.device());
  const QString shown =
      metrics.elidedText(QString::fromStdString(text), Qt::ElideRight, box.width());
  painter.drawText(box, Qt::AlignVCenter | align, shown);
}

void PaintHeader(QPainter& painter, const BookSheet& sheet, const std::string& groupPath,
                 const std::string& library) {
  painter.save();
  painter.setFont(BookFont(kBandPoints));
  painter.setPen(Qt::black);
  const QRectF half(sheet.Header.left(), sheet.Header.top(), sheet.Header.width() / 2,
                    sheet.Header.height());
  DrawTextLine(painter, half, groupPath);
  DrawTextLine(painter, half.translated(half.width(), 0), library, Qt::AlignRight);
  // The grey pen is set after both texts, which have to stay black.
  painter.setPen(QPen(Qt::gray, 0.5));
  painter.drawLine(sheet.Header.bottomLeft(), sheet.Header.bottomRight());
  painter.restore();
}

void PaintFooter(QPainter& painter, const BookSheet& sheet, int page, int pages) {
  painter.save();
  painter.setFont(BookFont(kBandPoints));
  painter.setPen(Qt::black);
  DrawTextLine(painter, sheet.Footer,
               "Page " + std::to_string(page) + " of " + std::to_string(pages), Qt::AlignRight);
  painter.restore();
}

}  // namespace kalvaro
