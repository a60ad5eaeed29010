/*
 * Splits a model's chapter into pages of stacked blocks, each given a top and a height, from the
 * row counts and the body's size; nothing is painted here. LayOutChapter hands the blocks to a
 * ChapterFlow in reading order: drawing, symbol, then the two tables. The flow stacks them on its
 * last page and opens another, headed by a title, when the next does not fit.
 */
#include "publish/chapter_layout.h"

#include <algorithm>

#include "publish/book_paper.h"
#include "publish/book_tables.h"

namespace kalvaro {
namespace {

constexpr double kTitlePoints = 14;
// The drawing's share of the first page's body: the rest starts the symbol and the tables.
constexpr double kDrawingShare = 0.62;

class ChapterFlow {
 public:
  explicit ChapterFlow(double bodyHeight) : height_(bodyHeight) { StartPage(false); }

  // Sets Top itself, so callers pass 0, and does not look for room: ask Fits first.
  void Add(ChapterBlock block) {
    block.Top = y_;
    y_ += block.Height;
    pages_.back().push_back(block);
  }

  bool Fits(double height) const { return y_ + height <= height_; }
  // A page holding only its title takes whatever comes, so that nothing is pushed on forever.
  bool Fresh() const { return pages_.back().size() == 1; }

  void StartPage(bool continued) {
    pages_.emplace_back();
    y_ = 0;
    Add({ChapterBlock::Kind::Title, -1, -1, continued, 0, TitleHeight()});
  }

  void AddTable(int table, std::size_t rows) {
    // Room is asked for caption, header and one row together, so that a table's head is not left
    // alone at the foot of a page.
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

  std::vector<ChapterPage> Pages() && { return std::move(pages_); }

  static double TitleHeight() { return LineHeight(kTitlePoints) * 1.3; }

 private:
  void AddHead(int table, bool continued) {
    Add({ChapterBlock::Kind::Caption, table, -1, continued, 0, CaptionHeight()});
    Add({ChapterBlock::Kind::Row, table, -1, false, 0, RowHeight()});
  }

  double height_;
  double y_ = 0;
  std::vector<ChapterPage> pages_;
};

}  // namespace

QSizeF SymbolBoxSize() {
  return {260, 170};
}

std::vector<ChapterPage> LayOutChapter(const ChapterShape& shape, QSizeF body) {
  ChapterFlow flow(body.height());
  if (!shape.Readable) {
    flow.Add({ChapterBlock::Kind::Fault, -1, -1, false, 0, RowHeight() * 4});
    return std::move(flow).Pages();
  }
  // The title already stands on the page, so its height comes off: in a body 1000 high, title and
  // drawing together end at 620.
  const double drawing = body.height() * kDrawingShare - ChapterFlow::TitleHeight();
  flow.Add({ChapterBlock::Kind::Drawing, -1, -1, false, 0, drawing});
  const double symbol = CaptionHeight() + SymbolBoxSize().height();
  if (!flow.Fits(symbol)) flow.StartPage(true);
  flow.Add({ChapterBlock::Kind::Symbol, -1, -1, false, 0, symbol});
  flow.AddTable(0, shape.PortRows);
  flow.AddTable(1, shape.PartRows);
  return std::move(flow).Pages();
}

}  // namespace kalvaro
