#pragma once

#include <QRectF>
#include <string>
#include <vector>

#include "model/formats/model_record.h"

class QPainter;

namespace kalvaro {

// A table of a model's chapter: its caption, column titles with the share of the width
// each takes, and its rows of UTF-8 texts.
struct BookTable {
  std::string Caption;
  std::vector<std::string> Columns;
  std::vector<double> Widths;  // shares of the table's width, adding up to 1
  std::vector<std::vector<std::string>> Rows;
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
// Paints row (-1: the column titles) of a table into box, the whole width of the body; a
// row the table does not have says "none".
void PaintRow(QPainter& painter, const QRectF& box, const BookTable& table, int row);

}  // namespace kalvaro
