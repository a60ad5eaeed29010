#pragma once

#include <QRectF>
#include <cstddef>
#include <string>
#include <vector>

#include "publish/book/book_paper.h"

class QPainter;

namespace kalvaro {

// One line of the contents: a tree entry, indented by its depth, with the page its model's
// chapter starts on (0 for a group).
struct ContentsLine {
  int Depth = 0;
  std::string Text;
  int Page = 0;
};

// How many contents lines a page holds, and how many pages the contents take (at least one).
int ContentsLinesPerPage(const BookSheet& sheet);
int ContentsPageCount(std::size_t lines, const BookSheet& sheet);

// Where a line of the contents (from 0) is drawn: the contents page it is on (from 0) and its
// box there, the whole width of the body, in pixels of kBookDpi.
struct ContentsPlace {
  int Page = 0;
  QRectF Box;
};
ContentsPlace PlaceOfContentsLine(const BookSheet& sheet, std::size_t line);

// Contents page index (from 0): its share of the lines, "Contents" over the first.
void PaintContentsPage(QPainter& painter, const BookSheet& sheet,
                       const std::vector<ContentsLine>& lines, int index);

// The title page: the library's name, "Model library", the date and the number of models.
void PaintTitlePage(QPainter& painter, const BookSheet& sheet, const std::string& library,
                    const std::string& date, std::size_t models);

}  // namespace kalvaro
