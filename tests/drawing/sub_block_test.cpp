/*
 * Tests how a block's symbol, given as text, is fitted, drawn and chosen. The zoom tests cover the
 * arithmetic alone, the drawing tests paint a description on an image and sample its pixels, and
 * the last two suites build a model file in memory, read it back and look at which symbol text
 * comes out. The symbol's name leads its text, so the choice tests need only compare the start of
 * the string.
 */
#include "drawing/sub_block.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "model/errors.h"
#include "page_fixture.h"
#include "support/model_file_builder.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using kalvaro::testing::ModelFileBuilder;
using kalvaro::testing::PrintTo;

struct ZoomRow {
  const char* name;
  QSize picture;
  std::int32_t width;
  std::int32_t height;
  std::int32_t zoom;
};

class SubBlockZoomTest : public ::testing::TestWithParam<ZoomRow> {};

TEST_P(SubBlockZoomTest, FitsThePicture) {
  const ZoomRow& row = GetParam();
  EXPECT_EQ(SubBlockZoom(row.picture, row.width, row.height), row.zoom);
}

// A unit takes zoom / 5 pixels, so 100 units need 160 pixels at zoom 8 and 180 at zoom 9: 8 is the
// largest that fits 161. For 300 units the fit would be below 3, and the floor of 5 applies
// although the symbol then overflows. A size of zero or less gives 0, not the floor.
INSTANTIATE_TEST_SUITE_P(Rows, SubBlockZoomTest,
                         ::testing::Values(ZoomRow{"narrower", {161, 161}, 100, 60, 8},
                                           ZoomRow{"floor_five", {161, 161}, 300, 300, 5},
                                           ZoomRow{"tiny_picture", {10, 10}, 100, 60, 5},
                                           ZoomRow{"no_width", {161, 161}, 0, 60, 0},
                                           ZoomRow{"no_height", {161, 161}, 100, 0, 0},
                                           ZoomRow{"negative", {161, 161}, -4, 60, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

const QColor kMoneyGreen(192, 220, 192);

QImage Draw(const std::string& description, QSize size = {161, 161}) {
  QImage image(size, QImage::Format_RGB32);
  // Black is the ground here so that white found later must have been painted by DrawSubBlock.
  image.fill(Qt::black);
  QPainter painter(&image);
  DrawSubBlock(painter, size, description, ViewSettings{});
  return image;
}

// A red square of 10 units, at zoom 8 in a 161-pixel picture: 16 pixels from (8, 8).
TEST(SubBlock, DrawsTheSymbolAtTheFitZoomInsideTheFrames) {
  // The square covers pixels 8 to 23 each way, so (15, 15) is inside it and (30, 30) is past it.
  // The samples at y = 80 lie below the square, which lets the frame colour show at x = 8.
  QImage image = Draw("S,1,100,60;601,1;0,0;1,255,0,0,0;0,0,10,10;");
  EXPECT_EQ(image.pixelColor(0, 80), Qt::white);
  EXPECT_EQ(image.pixelColor(5, 80), kMoneyGreen);
  EXPECT_EQ(image.pixelColor(8, 80), kMoneyGreen);
  EXPECT_EQ(image.pixelColor(15, 15), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(30, 30), Qt::white);
}

TEST(SubBlock, SymbolWithoutWidthLeavesTheFramesEmpty) {
  // The width of 0 makes the fit zoom 0. The frames are still painted, but (15, 15), red in the
  // test above, stays white.
  QImage image = Draw("S,1,0,60;601,1;0,0;1,255,0,0,0;0,0,10,10;");
  EXPECT_EQ(image.pixelColor(5, 80), kMoneyGreen);
  EXPECT_EQ(image.pixelColor(15, 15), Qt::white);
}

TEST(SubBlock, BadSymbolDrawsNothing) {
  QImage image(161, 161, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  // One text is bad in its first record and the other further on. Both must throw before a pixel
  // is painted, so the text has to be read completely before drawing starts.
  EXPECT_THROW(DrawSubBlock(painter, image.size(), "S,x,100,60;", ViewSettings{}), FormatError);
  EXPECT_THROW(
      DrawSubBlock(painter, image.size(), "S,1,100,60;601;0;1,red,0,0,0;0,0,1,1;", ViewSettings{}),
      FormatError);
  painter.end();
  EXPECT_EQ(image.pixelColor(0, 0), Qt::black);
}

TEST(SubBlock, PictureForAZoomFitsAtThatZoom) {
  const std::string description = "S,1,100,60;601,1;0,0;1,255,0,0,0;0,0,10,10;";
  // The zooms start at 5 because SubBlockZoom goes no lower for a symbol with a size; a smaller
  // one could not come back unchanged.
  for (std::int32_t zoom : {5, 7, 10, 25}) {
    QSize size = SubBlockPictureFor(description, zoom);
    EXPECT_EQ(SubBlockZoom(size, 100, 60), zoom) << zoom;
  }
}

// The black ink's bounding box in device pixels, and how many pixels it inks.
QRect BlackInk(const QImage& image, int* count = nullptr) {
  QRect box;
  int inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == Qt::black) {
        // Uniting with a null rectangle gives the other one, so the first black pixel becomes the
        // box. Only pure black counts, not antialiased greys.
        box |= QRect(x, y, 1, 1);
        ++inked;
      }
  if (count != nullptr) *count = inked;
  return box;
}

// At a device pixel ratio of 2 the panel's symbol is fitted in the device's pixels: twice the
// ink each way, at the same place in the widget's units, not a picture scaled up.
TEST(SubBlock, FittedSymbolUsesTheDevicePixels) {
  const std::string description =
      "S,1,40,30;601,1;0,0;1,255,0,0,0;0,0,40,30;7,P,1,0,0,0,0,0,0,0;0,5,5,5;";
  auto draw = [&](qreal ratio) {
    // At ratio 2 the image has 400 x 320 device pixels while the painter still works in 200 x 160
    // units. The ratio is set before the painter opens on the image.
    QImage image((QSizeF(200, 160) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawFittedSubBlock(painter, QSize(200, 160), description, ViewSettings{});
    return image;
  };
  int inkOne = 0, inkTwo = 0;
  const QRect one = BlackInk(draw(1.0), &inkOne);
  const QRect two = BlackInk(draw(2.0), &inkTwo);
  // Lines one device pixel thick: twice the ink of ratio 1, where a picture scaled up has
  // four times as much.
  EXPECT_LT(inkTwo, 3 * inkOne);
  // Two empty boxes would satisfy the four comparisons below, since 0 is twice 0. Those allow 4
  // device pixels for rounding.
  ASSERT_FALSE(one.isEmpty());
  EXPECT_NEAR(two.width(), 2 * one.width(), 4);
  EXPECT_NEAR(two.height(), 2 * one.height(), 4);
  EXPECT_NEAR(two.left(), 2 * one.left(), 4);
  EXPECT_NEAR(two.top(), 2 * one.top(), 4);
}

struct MethodRow {
  const char* name;
  bool extras;
  SubBlockMethod method;
  bool saved;  // the saved symbol is shown
};

class SubBlockMethodTest : public ::testing::TestWithParam<MethodRow> {};

TEST_P(SubBlockMethodTest, ChoosesTheSymbol) {
  const MethodRow& row = GetParam();
  ModelFileBuilder builder;
  // The saved symbol is named SAVED and the block text is M, so the start of the result tells
  // which source was used.
  builder.Port("A0", 11).Port("Y", 12).UsedModel("m").BlockText("M").SavedSymbol(
      "SAVED,0,10,10;601,1;0,0;");
  builder.SymbolExtrasText(0, 0, 0, "");
  if (row.extras) builder.ExtraRecord("x");
  const ModelRecord model = ReadModelRecord(builder.Bytes(), "m.mod");
  std::string text =
      SubBlockSymbolText(model, row.method, SubBlockLabelWidth(kalvaro::testing::Measure()));
  EXPECT_EQ(text.starts_with("SAVED,"), row.saved) << text;
}

// Without extras the method decides. With an extra record the saved symbol is used even when Data
// or Sample was asked for.
INSTANTIATE_TEST_SUITE_P(
    Rows, SubBlockMethodTest,
    ::testing::Values(MethodRow{"save", false, SubBlockMethod::Save, true},
                      MethodRow{"data", false, SubBlockMethod::Data, false},
                      MethodRow{"sample", false, SubBlockMethod::Sample, false},
                      MethodRow{"extras_win_over_data", true, SubBlockMethod::Data, true},
                      MethodRow{"extras_win_over_sample", true, SubBlockMethod::Sample, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChoiceRow {
  const char* name;
  bool saved;  // the model has a saved symbol
  bool extras;
  SubBlockMethod method;
  const char* shown;  // the symbol's name
  bool missing;       // the Data symbol stands in for a missing saved symbol
};

class SubBlockChoiceTest : public ::testing::TestWithParam<ChoiceRow> {};

// The panel never fails for want of a saved symbol; it shows the Data symbol and says why.
TEST_P(SubBlockChoiceTest, StandsInForAMissingSavedSymbol) {
  const ChoiceRow& row = GetParam();
  ModelFileBuilder builder;
  builder.Port("A0", 11).Port("Y", 12).UsedModel("m").BlockText("M");
  if (row.saved) builder.SavedSymbol("SAVED,0,10,10;601,1;0,0;");
  builder.SymbolExtrasText(0, 0, 0, "");
  if (row.extras) builder.ExtraRecord("x");
  const ModelRecord model = ReadModelRecord(builder.Bytes(), "m.mod");
  const SubBlockChoice choice =
      ChooseSubBlockSymbol(model, row.method, SubBlockLabelWidth(kalvaro::testing::Measure()));
  // The comma closes the name, so a longer name that merely begins with the expected one does not
  // match.
  EXPECT_TRUE(choice.Text.starts_with(std::string(row.shown) + ",")) << choice.Text;
  EXPECT_EQ(choice.SavedSymbolMissing, row.missing);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SubBlockChoiceTest,
    ::testing::Values(ChoiceRow{"saved", true, false, SubBlockMethod::Save, "SAVED", false},
                      ChoiceRow{"no_saved", false, false, SubBlockMethod::Save, "M", true},
                      ChoiceRow{"no_saved_extras", false, true, SubBlockMethod::Sample, "M", true},
                      ChoiceRow{"no_saved_data", false, false, SubBlockMethod::Data, "M", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
