#pragma once

#include <QRectF>
#include <string>
#include <vector>

#include "model/formats/model_record.h"

class QPainter;

namespace kalvaro {

// A table of a model's chapter: its caption, column titles and rows of UTF-8 texts.
struct BookTable {
  std::string Caption;
  std::vector<std::string> Columns;
  std::vector<std::vector<std::string>> Rows;
  std::vector<double> Lefts;  // where each column starts in a row's box; empty until measured
};

// The port table: the port number, its kind (where the block symbol draws it) and its name.
BookTable PortTable(const ModelRecord& model);
// The structure by gates: the row label, the part kind name and the pins.
BookTable PartTable(const ModelRecord& model);

// The height of a caption line and of one row (the column titles' row included).
double CaptionHeight();
double RowHeight();

// Paints the caption in bold, "(continued)" after it on a later page.
void PaintCaption(QPainter& painter, const QRectF& box, const BookTable& table, bool continued);
// Measures where each column starts: a narrow gap after the widest text of the column before
// it. Text extraction in reading order (pdftotext) keeps texts that close together in one
// block and gives its lines in turn, so the table reads row by row; spread over the width, its
// columns would be blocks of their own, read one after the other.
void MeasureColumns(QPainter& painter, BookTable& table);

// Paints row (-1: the column titles) of a table into box, the whole width of the body; a
// row the table does not have says "none". The last column takes the rest of the box; texts
// too long for their column end in an ellipsis.
void PaintRow(QPainter& painter, const QRectF& box, const BookTable& table, int row);

}  // namespace kalvaro
