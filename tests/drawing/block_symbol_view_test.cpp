#include "drawing/block_symbol_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "model/text/errors.h"
#include "page_fixture.h"
#include "support/model_file_builder.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::ModelFileBuilder;
using kalvaro::testing::PrintTo;

const QColor kMoneyGreen(192, 220, 192);
const QColor kRed(255, 0, 0);

QImage DrawWhole(const std::string& description, std::int32_t zoom = 5) {
  const WholeBlockSymbol layout = LayOutWholeBlockSymbol(description, zoom, ViewSettings{}, 96);
  QImage image(layout.Picture, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  DrawWholeBlockSymbol(painter, layout, description, ViewSettings{});
  return image;
}

// What the symbol inks: anything but the white ground and the frames' green.
QRect SymbolInkOf(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel != Qt::white && pixel != kMoneyGreen) box |= QRect(x, y, 1, 1);
    }
  return box;
}

struct WholeRow {
  const char* name;
  const char* description;
  std::int32_t zoom;
  int side;  // of the square, outline included, in pixels
};

class WholeBlockSymbolTest : public ::testing::TestWithParam<WholeRow> {};

// The picture holds what the symbol inks, wherever it stands against the header's box, with
// the frames all round and the symbol clear of them.
TEST_P(WholeBlockSymbolTest, HoldsTheWholeSymbolInsideTheFrames) {
  const WholeRow& row = GetParam();
  const QImage image = DrawWhole(row.description, row.zoom);
  const QRect ink = SymbolInkOf(image);
  EXPECT_EQ(ink.size(), QSize(row.side, row.side));
  EXPECT_EQ(ink.topLeft(), QPoint(13, 13));
  EXPECT_EQ(image.size(), ink.size() + QSize(26, 26));
  EXPECT_EQ(image.pixelColor(ink.center()), kRed);
  for (const QPoint edge : {QPoint(5, image.height() / 2), QPoint(image.width() / 2, 5),
                            QPoint(image.width() - 6, image.height() / 2),
                            QPoint(image.width() / 2, image.height() - 6)})
    EXPECT_EQ(image.pixelColor(edge), kMoneyGreen) << edge.x() << ", " << edge.y();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WholeBlockSymbolTest,
    ::testing::Values(
        WholeRow{"inside_the_header_box", "S,1,100,60;601,1;0,0;1,255,0,0,0;0,0,10,10;", 5, 11},
        WholeRow{"above_and_left_of_it", "S,1,100,60;601,1;0,0;1,255,0,0,0;-10,-10,10,10;", 5, 21},
        WholeRow{"beyond_a_small_box", "S,1,4,4;601,1;0,0;1,255,0,0,0;0,0,30,30;", 10, 61},
        WholeRow{"at_zoom_25", "S,1,100,60;601,1;0,0;1,255,0,0,0;-10,-10,10,10;", 25, 101}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlockSymbolView, SymbolWithoutWidthLeavesTheFramesEmpty) {
  QImage image = DrawWhole("S,1,0,60;601,1;0,0;1,255,0,0,0;0,0,10,10;");
  EXPECT_EQ(image.pixelColor(5, image.height() / 2), kMoneyGreen);
  EXPECT_TRUE(SymbolInkOf(image).isEmpty());
}

TEST(BlockSymbolView, BadSymbolDrawsNothing) {
  for (const char* bad : {"S,x,100,60;", "S,1,100,60;601;0;1,red,0,0,0;0,0,1,1;"}) {
    EXPECT_THROW(LayOutWholeBlockSymbol(bad, 5, ViewSettings{}, 96), FormatError) << bad;
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    EXPECT_THROW(
        DrawWholeBlockSymbol(painter, {QSize(60, 60), QPoint(13, 13), 5}, bad, ViewSettings{}),
        FormatError)
        << bad;
    painter.end();
    EXPECT_EQ(image.pixelColor(0, 0), Qt::black) << bad;
  }
}

// The black ink's bounding box in device pixels, and how many pixels it inks.
QRect BlackInk(const QImage& image, int* count = nullptr) {
  QRect box;
  int inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == Qt::black) {
        box |= QRect(x, y, 1, 1);
        ++inked;
      }
  if (count != nullptr) *count = inked;
  return box;
}

// At a device pixel ratio of 2 the panel's symbol is fitted in the device's pixels: twice the
// ink each way, at the same place in the widget's units, not a picture scaled up.
TEST(BlockSymbolView, FittedSymbolUsesTheDevicePixels) {
  const std::string description =
      "S,1,40,30;601,1;0,0;1,255,0,0,0;0,0,40,30;7,P,1,0,0,0,0,0,0,0;0,5,5,5;";
  auto draw = [&](qreal ratio) {
    QImage image((QSizeF(200, 160) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawFittedBlockSymbol(painter, QSize(200, 160), description, ViewSettings{});
    return image;
  };
  int inkOne = 0, inkTwo = 0;
  const QRect one = BlackInk(draw(1.0), &inkOne);
  const QRect two = BlackInk(draw(2.0), &inkTwo);
  // Lines one device pixel thick: twice the ink of ratio 1, where a picture scaled up has
  // four times as much.
  EXPECT_LT(inkTwo, 3 * inkOne);
  ASSERT_FALSE(one.isEmpty());
  EXPECT_NEAR(two.width(), 2 * one.width(), 4);
  EXPECT_NEAR(two.height(), 2 * one.height(), 4);
  EXPECT_NEAR(two.left(), 2 * one.left(), 4);
  EXPECT_NEAR(two.top(), 2 * one.top(), 4);
}

struct MethodRow {
  const char* name;
  bool extras;
  BlockSymbolMethod method;
  bool saved;  // the saved symbol is shown
};

class BlockSymbolMethodTest : public ::testing::TestWithParam<MethodRow> {};

TEST_P(BlockSymbolMethodTest, ChoosesTheSymbol) {
  const MethodRow& row = GetParam();
  ModelFileBuilder builder;
  builder.Port("A0", 11).Port("Y", 12).UsedModel("m").BlockText("M").SavedSymbol(
      "SAVED,0,10,10;601,1;0,0;");
  builder.SymbolExtrasText(0, 0, 0, "");
  if (row.extras) builder.ExtraRecord("x");
  const ModelRecord model = ReadModelRecord(builder.Bytes(), "m.mod");
  std::string text =
      BlockSymbolText(model, row.method, BlockSymbolLabelWidth(kalvaro::testing::Measure()));
  EXPECT_EQ(text.starts_with("SAVED,"), row.saved) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BlockSymbolMethodTest,
    ::testing::Values(MethodRow{"save", false, BlockSymbolMethod::Save, true},
                      MethodRow{"data", false, BlockSymbolMethod::Data, false},
                      MethodRow{"sample", false, BlockSymbolMethod::Sample, false},
                      MethodRow{"extras_win_over_data", true, BlockSymbolMethod::Data, true},
                      MethodRow{"extras_win_over_sample", true, BlockSymbolMethod::Sample, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChoiceRow {
  const char* name;
  bool saved;  // the model has a saved symbol
  bool extras;
  BlockSymbolMethod method;
  const char* shown;  // the symbol's name
  bool missing;       // the Data symbol stands in for a missing saved symbol
};

class BlockSymbolChoiceTest : public ::testing::TestWithParam<ChoiceRow> {};

// The panel never fails for want of a saved symbol; it shows the Data symbol and says why.
TEST_P(BlockSymbolChoiceTest, StandsInForAMissingSavedSymbol) {
  const ChoiceRow& row = GetParam();
  ModelFileBuilder builder;
  builder.Port("A0", 11).Port("Y", 12).UsedModel("m").BlockText("M");
  if (row.saved) builder.SavedSymbol("SAVED,0,10,10;601,1;0,0;");
  builder.SymbolExtrasText(0, 0, 0, "");
  if (row.extras) builder.ExtraRecord("x");
  const ModelRecord model = ReadModelRecord(builder.Bytes(), "m.mod");
  const BlockSymbolChoice choice =
      ChooseBlockSymbol(model, row.method, BlockSymbolLabelWidth(kalvaro::testing::Measure()));
  EXPECT_TRUE(choice.Text.starts_with(std::string(row.shown) + ",")) << choice.Text;
  EXPECT_EQ(choice.SavedSymbolMissing, row.missing);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BlockSymbolChoiceTest,
    ::testing::Values(
        ChoiceRow{"saved", true, false, BlockSymbolMethod::Save, "SAVED", false},
        ChoiceRow{"no_saved", false, false, BlockSymbolMethod::Save, "M", true},
        ChoiceRow{"no_saved_extras", false, true, BlockSymbolMethod::Sample, "M", true},
        ChoiceRow{"no_saved_data", false, false, BlockSymbolMethod::Data, "M", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
