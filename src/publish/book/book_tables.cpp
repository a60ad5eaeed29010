#include "publish/book/book_tables.h"

#include <QPainter>

#include "model/formats/structure_rows.h"
#include "publish/book/book_paper.h"

namespace kalvaro {
namespace {

constexpr double kTablePoints = 8.5;
constexpr double kCaptionPoints = 10.5;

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
  BookTable table{"Ports", {"Port", "Kind", "Name"}, {0.15, 0.35, 0.5}, {}};
  for (std::size_t i = 0; i < model.Ports.size(); ++i) {
    const Port& port = model.Ports[i];
    table.Rows.push_back({std::to_string(i), PortKindWord(port.Kind), port.Name});
  }
  return table;
}

BookTable PartTable(const ModelRecord& model) {
  BookTable table{"Structure by gates", {"Part", "Type Part", "Pins"}, {0.2, 0.3, 0.5}, {}};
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

void PaintRow(QPainter& painter, const QRectF& box, const BookTable& table, int row) {
  static const std::vector<std::string> none = {"none"};
  const bool titles = row < 0;
  const auto index = static_cast<std::size_t>(row);
  const std::vector<std::string>& cells =
      titles ? table.Columns : (index < table.Rows.size() ? table.Rows[index] : none);
  painter.save();
  painter.setFont(BookFont(kTablePoints, titles));
  painter.setPen(Qt::black);
  double left = box.left();
  for (std::size_t i = 0; i < cells.size() && i < table.Widths.size(); ++i) {
    const double width = box.width() * table.Widths[i];
    DrawTextLine(painter, QRectF(left + 2, box.top(), width - 4, box.height()), cells[i]);
    left += width;
  }
  painter.setPen(QPen(titles ? Qt::black : Qt::lightGray, 0.5));
  painter.drawLine(box.bottomLeft(), box.bottomRight());
  painter.restore();
}

}  // namespace kalvaro
