#include "publish/book/chapter_layout.h"

#include <gtest/gtest.h>

#include <QRectF>
#include <map>

#include "publish/book/book_paper.h"

namespace kalvaro {
namespace {

using Kind = ChapterBlock::Kind;

struct ShapeRow {
  const char* name;
  ChapterShape shape;
  bool landscape;
};

class ChapterLayout : public ::testing::TestWithParam<ShapeRow> {};

// Every page starts with the model's name and holds what fits, no block over another; every
// row of both tables comes once, in order; a table's caption and column titles start every page it
// runs on and never end one.
TEST_P(ChapterLayout, FlowsTheTablesOntoFurtherPages) {
  const ChapterShape& shape = GetParam().shape;
  const QSizeF body = MakeBookSheet(BookPaper::A4, GetParam().landscape).Body.size();
  const std::vector<ChapterPage> pages = LayOutChapter(shape, body);
  ASSERT_FALSE(pages.empty());
  std::map<int, int> nextRow = {{0, 0}, {1, 0}};
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const ChapterPage& page = pages[p];
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.front().What, Kind::Title);
    EXPECT_EQ(page.front().Continued, p > 0);
    for (std::size_t b = 0; b < page.size(); ++b) {
      const ChapterBlock& block = page[b];
      const QRectF box(block.Left, block.Top, block.Width, block.Height);
      EXPECT_TRUE(QRectF(QPointF(0, 0), body).contains(box)) << "page " << p << " block " << b;
      for (std::size_t other = 0; other < b; ++other)
        EXPECT_FALSE(box.intersects(
            QRectF(page[other].Left, page[other].Top, page[other].Width, page[other].Height)))
            << "page " << p << " blocks " << other << " and " << b;
      if (block.What == Kind::Caption) {
        ASSERT_LT(b + 2, page.size()) << "a caption ends page " << p;
        EXPECT_EQ(page[b + 1].Row, -1);
        EXPECT_EQ(page[b + 2].Row, nextRow[block.Table]);
      }
      if (block.What == Kind::Row && block.Row >= 0) {
        EXPECT_EQ(block.Row, nextRow[block.Table]) << "page " << p;
        nextRow[block.Table] = block.Row + 1;
      }
    }
    if (p > 0 && page.size() > 1 && page[1].What == Kind::Row) ADD_FAILURE() << "no caption";
  }
  if (shape.Readable) {
    // An empty table still shows its one "none" row.
    EXPECT_EQ(nextRow[0], std::max<int>(1, static_cast<int>(shape.PortRows)));
    EXPECT_EQ(nextRow[1], std::max<int>(1, static_cast<int>(shape.PartRows)));
    EXPECT_EQ(pages.front()[1].What, Kind::Drawing);
  } else {
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(pages.front()[1].What, Kind::Fault);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ChapterLayout,
                         ::testing::Values(ShapeRow{"Unreadable", {false, 0, 0}, false},
                                           ShapeRow{"NoPortsNoParts", {true, 0, 0}, false},
                                           ShapeRow{"SmallTablesLandscape", {true, 3, 5}, true},
                                           ShapeRow{"OnePartLandscape", {true, 5, 1}, true},
                                           ShapeRow{"ManyParts", {true, 14, 300}, false},
                                           ShapeRow{"ManyPortsLandscape", {true, 200, 2}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class SmallChapter : public ::testing::TestWithParam<ShapeRow> {};

// Tables short enough to stand beside the block symbol, one below the other, keep the chapter
// on one page: a page of its own for one row wastes paper.
TEST_P(SmallChapter, StaysOnOnePage) {
  const ChapterShape& shape = GetParam().shape;
  const QSizeF body = MakeBookSheet(BookPaper::A4, GetParam().landscape).Body.size();
  const std::vector<ChapterPage> pages = LayOutChapter(shape, body);
  EXPECT_EQ(pages.size(), 1U);
  int rows = 0;
  for (const ChapterBlock& block : pages.front())
    if (block.What == Kind::Row && block.Row >= 0) ++rows;
  EXPECT_EQ(rows, static_cast<int>(std::max<std::size_t>(shape.PortRows, 1) +
                                   std::max<std::size_t>(shape.PartRows, 1)));
}

INSTANTIATE_TEST_SUITE_P(Shapes, SmallChapter,
                         ::testing::Values(ShapeRow{"OnePartLandscape", {true, 5, 1}, true},
                                           ShapeRow{"OnePartPortrait", {true, 5, 1}, false},
                                           ShapeRow{"NoPortsTwoParts", {true, 0, 2}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
