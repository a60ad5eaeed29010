/*
 * Lays out and paints the title page and the contents pages. The lines per page, the page count
 * and each line's box come from the same heading and line heights, so a page number or link worked
 * out before painting matches what is painted later.
 */
#include "publish/book/book_contents.h"

#include <QPainter>
#include <algorithm>

namespace kalvaro {
namespace {

constexpr double kHeadingPoints = 16;
constexpr double kLinePoints = 10;
constexpr double kIndent = 18;

double HeadingHeight() {
  return LineHeight(kHeadingPoints) * 1.6;
}

void PaintLine(QPainter& painter, const QRectF& box, const ContentsLine& line) {
  // Page 0 marks a group, which is set in bold and gets no page number.
  const bool group = line.Page == 0;
  painter.setFont(BookFont(kLinePoints, group));
  // The right eighth of the box stays free for the page number, so a long title is cut short
  // before it reaches the number.
  const QRectF text = box.adjusted(kIndent * line.Depth, 0, -box.width() / 8, 0);
  DrawTextLine(painter, text, line.Text);
  if (!group) DrawTextLine(painter, box, std::to_string(line.Page), Qt::AlignRight);
}

}  // namespace

int ContentsLinesPerPage(const BookSheet& sheet) {
  // The cast drops a line that would fit only in part: upright A4 leaves about 885 pixels under
  // the heading, at 18 a line, so 49 lines. The minimum of 1 keeps the callers from dividing by
  // zero.
  return std::max(
      1, static_cast<int>((sheet.Body.height() - HeadingHeight()) / LineHeight(kLinePoints)));
}

int ContentsPageCount(std::size_t lines, const BookSheet& sheet) {
  const auto perPage = static_cast<std::size_t>(ContentsLinesPerPage(sheet));
  // Rounds up: with 49 lines a page, 50 lines give (50 + 48) / 49 = 2 pages.
  return std::max(1, static_cast<int>((lines + perPage - 1) / perPage));
}

ContentsPlace PlaceOfContentsLine(const BookSheet& sheet, std::size_t line) {
  const auto perPage = static_cast<std::size_t>(ContentsLinesPerPage(sheet));
  const double height = LineHeight(kLinePoints);
  const double top =
      sheet.Body.top() + HeadingHeight() + static_cast<double>(line % perPage) * height;
  return {static_cast<int>(line / perPage),
          QRectF(sheet.Body.left(), top, sheet.Body.width(), height)};
}

void PaintContentsPage(QPainter& painter, const BookSheet& sheet,
                       const std::vector<ContentsLine>& lines, int index) {
  painter.save();
  painter.setPen(Qt::black);
  painter.setFont(BookFont(kHeadingPoints, true));
  const QRectF& body = sheet.Body;
  DrawTextLine(painter, QRectF(body.left(), body.top(), body.width(), HeadingHeight()),
               index == 0 ? "Contents" : "Contents (continued)");
  const auto perPage = static_cast<std::size_t>(ContentsLinesPerPage(sheet));
  const std::size_t first = static_cast<std::size_t>(index) * perPage;
  // Without lines the page shows its heading alone.
  for (std::size_t i = first; i < lines.size() && i < first + perPage; ++i)
    PaintLine(painter, PlaceOfContentsLine(sheet, i).Box, lines[i]);
  painter.restore();
}

void PaintTitlePage(QPainter& painter, const BookSheet& sheet, const std::string& library,
                    const std::string& date, std::size_t models) {
  painter.save();
  painter.setPen(Qt::black);
  const QRectF& body = sheet.Body;
  double top = body.top() + body.height() / 3;
  // Each call moves top down by the height of its line, so the order of the calls is the order on
  // the page.
  auto line = [&](const std::string& text, double points, bool bold) {
    painter.setFont(BookFont(points, bold));
    const double height = LineHeight(points) * 1.4;
    DrawTextLine(painter, QRectF(body.left(), top, body.width(), height), text, Qt::AlignHCenter);
    top += height;
  };
  line(library, 28, true);
  line("Model library", 14, false);
  top += LineHeight(14);
  line(date, 12, false);
  line(std::to_string(models) + (models == 1 ? " model" : " models"), 12, false);
  painter.restore();
}

}  // namespace kalvaro
