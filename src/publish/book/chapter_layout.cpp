#include "publish/book/chapter_layout.h"

#include <algorithm>

#include "publish/book/book_paper.h"
#include "publish/book/book_tables.h"

namespace kalvaro {
namespace {

constexpr double kTitlePoints = 14;
// The drawing's share of the first page's body: the rest starts the symbol and the tables.
constexpr double kDrawingShare = 0.62;
constexpr double kSymbolGap = 24;

class ChapterFlow {
 public:
  explicit ChapterFlow(QSizeF body) : body_(body) { StartPage(false); }

  // Puts the block at the next place; a block of no width takes the rest of the line.
  void Add(ChapterBlock block) {
    block.Top = y_;
    block.Left = left_;
    if (block.Width <= 0) block.Width = body_.width() - left_;
    y_ += block.Height;
    pages_.back().push_back(block);
  }

  bool Fits(double height) const { return y_ + height <= body_.height(); }
  // A page holding only its title takes whatever comes, so that nothing is pushed on forever.
  bool Fresh() const { return pages_.back().size() == 1; }

  void StartPage(bool continued) {
    pages_.emplace_back();
    y_ = 0;
    Add({ChapterBlock::Kind::Title, -1, -1, continued, 0, TitleHeight()});
  }

  void AddTable(int table, std::size_t rows) {
    const double head = CaptionHeight() + RowHeight();
    if (!Fits(head + RowHeight()) && !Fresh()) StartPage(true);
    AddHead(table, false);
    // An empty table still shows one row, saying so.
    for (std::size_t row = 0; row < std::max<std::size_t>(rows, 1); ++row) {
      if (!Fits(RowHeight()) && !Fresh()) {
        StartPage(true);
        AddHead(table, true);
      }
      Add({ChapterBlock::Kind::Row, table, static_cast<int>(row), false, 0, RowHeight()});
    }
  }

  // A whole table in a column from (left, top) that it fits into; the flow goes on below what
  // it went on below before. Returns where the table ends.
  double AddBeside(int table, std::size_t rows, double left, double top) {
    const double y = y_;
    y_ = top;
    left_ = left;
    AddTable(table, rows);
    const double end = y_;
    y_ = y;
    left_ = 0;
    return end;
  }

  static double TableHeight(std::size_t rows) {
    return CaptionHeight() + RowHeight() * static_cast<double>(1 + std::max<std::size_t>(rows, 1));
  }

  double Y() const { return y_; }

  std::vector<ChapterPage> Pages() && { return std::move(pages_); }

  static double TitleHeight() { return LineHeight(kTitlePoints) * 1.3; }

 private:
  void AddHead(int table, bool continued) {
    Add({ChapterBlock::Kind::Caption, table, -1, continued, 0, CaptionHeight()});
    Add({ChapterBlock::Kind::Row, table, -1, false, 0, RowHeight()});
  }

  QSizeF body_;
  double y_ = 0;
  double left_ = 0;
  std::vector<ChapterPage> pages_;
};

}  // namespace

QSizeF SymbolBoxSize() {
  return {260, 170};
}

std::vector<ChapterPage> LayOutChapter(const ChapterShape& shape, QSizeF body) {
  ChapterFlow flow(body);
  if (!shape.Readable) {
    flow.Add({ChapterBlock::Kind::Fault, -1, -1, false, 0, RowHeight() * 4});
    return std::move(flow).Pages();
  }
  const double drawing = body.height() * kDrawingShare - ChapterFlow::TitleHeight();
  flow.Add({ChapterBlock::Kind::Drawing, -1, -1, false, 0, drawing});
  const double symbol = CaptionHeight() + SymbolBoxSize().height();
  if (!flow.Fits(symbol)) flow.StartPage(true);
  const double top = flow.Y();
  flow.Add({ChapterBlock::Kind::Symbol, -1, -1, false, 0, symbol, 0, SymbolBoxSize().width()});
  // Tables that fit beside the symbol stand there, one below the other, rather than start a
  // page of their own below it.
  const double beside = SymbolBoxSize().width() + kSymbolGap;
  const double ports = ChapterFlow::TableHeight(shape.PortRows);
  if (ports > symbol) {
    flow.AddTable(0, shape.PortRows);
    flow.AddTable(1, shape.PartRows);
    return std::move(flow).Pages();
  }
  const double portsEnd = flow.AddBeside(0, shape.PortRows, beside, top);
  if (portsEnd + ChapterFlow::TableHeight(shape.PartRows) <= top + symbol)
    flow.AddBeside(1, shape.PartRows, beside, portsEnd);
  else
    flow.AddTable(1, shape.PartRows);
  return std::move(flow).Pages();
}

}  // namespace kalvaro
