#include "publish/book/book_tables.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "model/formats/structure_rows.h"
#include "publish/book/book_paper.h"

namespace kalvaro {
namespace {

constexpr double kTablePoints = 8.5;
constexpr double kCaptionPoints = 10.5;
// Room between a row's ends and its texts.
constexpr double kPad = 2;
// The gap after a column's widest text, as a share of the text's size: pdftotext joins words
// of one line that stand less than 0.7 of their size apart.
constexpr double kGapShare = 0.5;

double Gap() {
  return kGapShare * kTablePoints * kBookDpi / 72.0;
}

double WidestText(const QFontMetricsF& titles, const QFontMetricsF& rows, const BookTable& table,
                  std::size_t column) {
  double widest = titles.horizontalAdvance(QString::fromStdString(table.Columns[column]));
  for (const std::vector<std::string>& cells : table.Rows)
    if (column < cells.size())
      widest = std::max(widest, rows.horizontalAdvance(QString::fromStdString(cells[column])));
  return widest;
}

std::vector<double> ColumnLefts(QPainter& painter, const BookTable& table) {
  const QFontMetricsF titles(BookFont(kTablePoints, true), painter.device());
  const QFontMetricsF rows(BookFont(kTablePoints), painter.device());
  std::vector<double> lefts{0};
  for (std::size_t i = 0; i + 1 < table.Columns.size(); ++i)
    lefts.push_back(lefts.back() + WidestText(titles, rows, table, i) + Gap());
  return lefts;
}

// The first column (a number or a label) stands right-aligned against the second, so that a
// short one leaves no wide gap inside its row; the others start at their left edge, the last
// takes the rest of the row. The row's end room on the left and half a gap on the right keep
// the widest text whole whatever the rounding; a text beyond the row's end is cut short.
void PaintCell(QPainter& painter, const QRectF& row, const std::vector<double>& lefts,
               std::size_t column, const std::string& text) {
  const bool last = column + 1 == lefts.size();
  const double left = column == 0 ? row.left() - kPad : row.left() + lefts[column];
  const double right =
      last
          ? row.right()
          : std::min(row.left() + lefts[column + 1] - Gap() * (column == 0 ? 1 : 0.5), row.right());
  if (right <= left) return;
  DrawTextLine(painter, QRectF(left, row.top(), right - left, row.height()), text,
               column == 0 && !last ? Qt::AlignRight : Qt::AlignLeft);
}

std::string PortKindWord(std::uint8_t kind) {
  switch (kind) {
    case 10:
      return "output (right)";
    case 11:
      return "input (left)";
    case 12:
      return "bidirectional (bottom)";
    default:
      return std::to_string(kind) + " (not drawn)";
  }
}

}  // namespace

BookTable PortTable(const ModelRecord& model) {
  BookTable table{"Ports", {"Port", "Kind", "Name"}, {}, {}};
  for (std::size_t i = 0; i < model.Ports.size(); ++i) {
    const Port& port = model.Ports[i];
    table.Rows.push_back({std::to_string(i), PortKindWord(port.Kind), port.Name});
  }
  return table;
}

BookTable PartTable(const ModelRecord& model) {
  BookTable table{"Structure by gates", {"Part", "Type Part", "Pins"}, {}, {}};
  for (const StructureRow& row : StructureByGates(model.Parts))
    table.Rows.push_back({row.Label, row.KindName, row.Pins});
  return table;
}

double CaptionHeight() {
  return LineHeight(kCaptionPoints) * 1.5;
}

double RowHeight() {
  return LineHeight(kTablePoints);
}

void PaintCaption(QPainter& painter, const QRectF& box, const BookTable& table, bool continued) {
  painter.save();
  painter.setFont(BookFont(kCaptionPoints, true));
  painter.setPen(Qt::black);
  DrawTextLine(painter, box.adjusted(0, box.height() / 3, 0, 0),
               table.Caption + (continued ? " (continued)" : ""));
  painter.restore();
}

void MeasureColumns(QPainter& painter, BookTable& table) {
  table.Lefts = ColumnLefts(painter, table);
}

void PaintRow(QPainter& painter, const QRectF& box, const BookTable& table, int row) {
  const bool titles = row < 0;
  const auto index = static_cast<std::size_t>(row);
  painter.save();
  painter.setFont(BookFont(kTablePoints, titles));
  painter.setPen(Qt::black);
  const QRectF inside = box.adjusted(kPad, 0, -kPad, 0);
  if (!titles && index >= table.Rows.size()) {
    DrawTextLine(painter, inside, "none");
  } else {
    const std::vector<std::string>& cells = titles ? table.Columns : table.Rows[index];
    const std::vector<double> lefts =
        table.Lefts.empty() ? ColumnLefts(painter, table) : table.Lefts;
    for (std::size_t i = 0; i < cells.size() && i < lefts.size(); ++i)
      PaintCell(painter, inside, lefts, i, cells[i]);
  }
  painter.setPen(QPen(titles ? Qt::black : Qt::lightGray, 0.5));
  painter.drawLine(box.bottomLeft(), box.bottomRight());
  painter.restore();
}

}  // namespace kalvaro
