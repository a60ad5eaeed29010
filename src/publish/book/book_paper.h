#pragma once

#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <string>

#include "publish/book/book_options.h"

class QFont;
class QPainter;

namespace kalvaro {

// The book is painted at the screen's 96 pixels per inch, as single pictures are, so that the
// texts of a page keep their size against its shapes.
inline constexpr int kBookDpi = 96;

// One sheet of the book's paper in one orientation, in pixels of kBookDpi: the header band
// (group path, library name), the body and the footer band (page number).
struct BookSheet {
  QSizeF Size;
  bool Landscape = false;
  QRectF Header;
  QRectF Body;
  QRectF Footer;
};

QPageSize BookPageSize(BookPaper paper);
BookSheet MakeBookSheet(BookPaper paper, bool landscape);

// The book's type: "Arial" (Liberation Sans on Linux) at a size in points.
QFont BookFont(double points, bool bold = false);
// The room a line of that size takes, in pixels of kBookDpi.
double LineHeight(double points);

// The header: the group path on the left, the library name on the right, a rule under them;
// long texts are cut short with an ellipsis.
void PaintHeader(QPainter& painter, const BookSheet& sheet, const std::string& groupPath,
                 const std::string& library);
// The footer: "Page N of M" at the right. Text extraction in reading order (pdftotext) goes
// by where texts stand, top before bottom and left before right: a footer that ends at the
// right edge comes after everything on the page, a centred one before the texts to its right.
void PaintFooter(QPainter& painter, const BookSheet& sheet, int page, int pages);

// Draws a UTF-8 text in a box, left-aligned and vertically centred, cut short with an
// ellipsis when wider than the box.
void DrawTextLine(QPainter& painter, const QRectF& box, const std::string& text,
                  Qt::Alignment align = Qt::AlignLeft);

}  // namespace kalvaro
