/*
 * Checks port arrows, pin figures and pin texts by painting them on an empty canvas and measuring
 * the ink they leave. Most tests are tables whose rows give a pin's outer and inner end and the
 * area expected to be covered, with an empty value where nothing may be drawn. Arrows and figures
 * must match their rectangle exactly. Texts are checked against a cell worked out from their
 * measured size, so the rows hold whatever the font measures. Colours are probed at single pixels
 * or counted over an area.
 */
#include "drawing/pin_symbols.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <functional>

#include "drawing/pixel_canvas.h"
#include "drawing/text_output.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using namespace kalvaro::testing;
using kalvaro::testing::PrintTo;

// Takes two corners, both included: Box(10, 19, 12, 21) is three pixels wide and three high. The
// QRect calls with four numbers further down take a width and height instead.
QRect Box(int left, int top, int right, int bottom) {
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

QPoint Q(PixelPoint p) {
  return {p.X, p.Y};
}

struct ArrowRow {
  const char* name;
  std::int32_t type;
  // The direction from outer to inner decides which way the figure faces, so swapping the two ends
  // mirrors the expected ink.
  PixelPoint outer, inner;
  std::int32_t zoom;
  QRect ink;  // null: nothing drawn
};

class PortArrows : public ::testing::TestWithParam<ArrowRow> {};

TEST_P(PortArrows, CoverTheirCorners) {
  const ArrowRow& row = GetParam();
  QImage image = WhiteCanvas();
  Paint(image, [&](QPainter& painter) {
    // The braces hold the zoom, whether everything is drawn in a single colour, and that colour.
    DrawPortArrow(painter, Q(row.outer), Q(row.inner), PortArrowOf(row.type), {row.zoom, false, 0});
  });
  // Exact equality catches both a stray pixel outside and an edge that falls short; an untouched
  // canvas must give the null rectangle.
  EXPECT_EQ(InkBounds(image), row.ink) << Describe(InkBounds(image)).toStdString();
}

// The arrow's half width is 1 pixel at zoom 5 and 2 at zooms 6 and 10, as zoom / 5 rounded up
// gives, so an input along row 20 covers rows 19 to 21 at zoom 5. Types four apart draw alike: 0
// and 4, 1 and 5, 2 and 6, while 3 and 7 draw nothing. A slanted pin gets no arrow, but one of no
// length gets ink in both directions, one pixel each way from (50, 50).
INSTANTIATE_TEST_SUITE_P(
    Rows, PortArrows,
    ::testing::Values(
        ArrowRow{"input_zoom5", 0, {10, 20}, {12, 20}, 5, Box(10, 19, 12, 21)},
        ArrowRow{"input_zoom10", 0, {10, 20}, {12, 20}, 10, Box(10, 18, 12, 22)},
        ArrowRow{"bus_input_zoom6", 4, {10, 20}, {30, 20}, 6, Box(10, 18, 30, 22)},
        ArrowRow{"output_zoom5", 1, {10, 20}, {30, 20}, 5, Box(10, 19, 30, 21)},
        ArrowRow{"bus_output_zoom10", 5, {30, 20}, {10, 20}, 10, Box(10, 18, 30, 22)},
        ArrowRow{"both_ways_zoom10", 2, {10, 20}, {30, 20}, 10, Box(10, 18, 30, 22)},
        ArrowRow{"input_down_zoom5", 0, {20, 10}, {20, 30}, 5, Box(19, 10, 21, 30)},
        ArrowRow{"output_up_zoom10", 5, {20, 30}, {20, 10}, 10, Box(18, 10, 22, 30)},
        ArrowRow{"both_ways_up_zoom10", 6, {20, 30}, {20, 10}, 10, Box(18, 10, 22, 30)},
        ArrowRow{"zero_length_gets_both", 0, {50, 50}, {50, 50}, 5, Box(49, 49, 51, 51)},
        ArrowRow{"type3_none", 3, {10, 20}, {30, 20}, 5, QRect()},
        ArrowRow{"type7_none", 7, {10, 20}, {30, 20}, 5, QRect()},
        ArrowRow{"slanted_none", 0, {10, 10}, {20, 20}, 5, QRect()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PortArrows, BothWaysShapeTurnsBackAtTheInnerEnd) {
  // Zoom 10, rightwards: (10, 20), (28, 18), (30, 20), (28, 22). Column 29 holds only the
  // tip's rows, column 20 only the thin part of the outline near the line.
  QImage image = WhiteCanvas();
  Paint(image, [](QPainter& painter) {
    DrawPortArrow(painter, {10, 20}, {30, 20}, PortArrow::BothWays, {10, false, 0});
  });
  // Cutting out a single column lets InkBounds measure the height there alone. The copy starts at
  // row 0, so its rows are still those of the image.
  QRect nearTip = InkBounds(image.copy(29, 0, 1, 40));
  EXPECT_GE(nearTip.top(), 18);
  EXPECT_LE(nearTip.bottom(), 22);
  QRect middle = InkBounds(image.copy(20, 0, 1, 40));
  // The outline widens from 0 to 2 pixels over the 18 columns from 10 to 28, so at column 20 it is
  // about 1 pixel from the line. The full width, rows 18 to 22, would be 5 high and fail the limit
  // of 4.
  EXPECT_GE(middle.top(), 18);
  EXPECT_LE(middle.height(), 4);
}

struct FigureRow {
  const char* name;
  PinFlags flags;
  PixelPoint outer, inner;
  std::int32_t zoom;
  QRect ink;
};

class PinFigures : public ::testing::TestWithParam<FigureRow> {};

TEST_P(PinFigures, StandAtTheInnerEnd) {
  const FigureRow& row = GetParam();
  QImage image = WhiteCanvas();
  Paint(image, [&](QPainter& painter) {
    // The ends go in twice, inside the pin element and as the points to draw between; these tests
    // keep both the same.
    DrawPinDecorations(painter, Pin(row.outer, row.inner, 0, 0, row.flags), Q(row.outer),
                       Q(row.inner), {row.zoom, false, 0});
  });
  EXPECT_EQ(InkBounds(image), row.ink) << Describe(InkBounds(image)).toStdString();
}

// The flags are set by position: circle, clock, name, number, bar. Reordering the fields of
// PinFlags would change what these constants mean without a compile error.
constexpr PinFlags kCircle{true, false, false, false, false};
constexpr PinFlags kClock{false, true, false, false, false};

// The circle lies on the pin's side of the inner end and the clock mark beyond it. At zoom 5 a
// circle is 4 pixels from edge to edge, 96 to 100 for a pin ending at 100, and a clock mark goes 2
// pixels in, 100 to 102; both double at zoom 10. A slanted pin gets no circle, and a pin of no
// length has no direction for a clock mark.
INSTANTIATE_TEST_SUITE_P(
    Rows, PinFigures,
    ::testing::Values(
        FigureRow{"circle_right_zoom5", kCircle, {80, 50}, {100, 50}, 5, Box(96, 48, 100, 52)},
        FigureRow{"circle_right_zoom10", kCircle, {80, 50}, {100, 50}, 10, Box(92, 46, 100, 54)},
        FigureRow{"circle_left_zoom5", kCircle, {120, 50}, {100, 50}, 5, Box(100, 48, 104, 52)},
        FigureRow{"circle_down_zoom5", kCircle, {100, 30}, {100, 50}, 5, Box(98, 46, 102, 50)},
        FigureRow{"circle_up_zoom10", kCircle, {100, 70}, {100, 50}, 10, Box(96, 50, 104, 58)},
        FigureRow{"circle_slanted_none", kCircle, {80, 40}, {100, 50}, 5, QRect()},
        FigureRow{"clock_right_zoom5", kClock, {80, 50}, {100, 50}, 5, Box(100, 48, 102, 52)},
        FigureRow{"clock_right_zoom10", kClock, {80, 50}, {100, 50}, 10, Box(100, 46, 104, 54)},
        FigureRow{"clock_left_zoom5", kClock, {120, 50}, {100, 50}, 5, Box(98, 48, 100, 52)},
        FigureRow{"clock_down_zoom10", kClock, {100, 30}, {100, 50}, 10, Box(96, 50, 104, 54)},
        FigureRow{"clock_up_zoom5", kClock, {100, 70}, {100, 50}, 5, Box(98, 48, 102, 50)},
        FigureRow{"clock_zero_length_none", kClock, {100, 50}, {100, 50}, 5, QRect()}),
    [](const auto& info) { return std::string(info.param.name); });

// Figures are filled white, or drawn wholly in the single colour; the outline is the pen's.
TEST(PinFigures, SingleColourFillsAndOutlines) {
  for (bool alone : {false, true}) {
    // On grey a white fill can be told from pixels that were never painted; on a white canvas the
    // fill checks would pass without any fill.
    QImage image = WhiteCanvas(200, 200, Qt::gray);
    Paint(image, [&](QPainter& painter) {
      SymbolElement pin = Pin({60, 50}, {100, 50}, 0, 1, kCircle);
      DrawPinDecorations(painter, pin, {60, 50}, {100, 50}, {20, alone, kBlue});
      DrawPortArrow(painter, {60, 150}, {100, 150}, PortArrow::Outward, {20, alone, kBlue});
    });
    const QColor fill = alone ? QColor(Qt::blue) : QColor(Qt::white);
    const QColor outline = alone ? QColor(Qt::blue) : QColor(Qt::black);
    // At zoom 20 the circle reaches from 84 to 100, so 92 is its centre and 84 its outer edge.
    EXPECT_EQ(image.pixelColor(92, 50), fill) << "circle centre, alone " << alone;
    EXPECT_EQ(image.pixelColor(84, 50), outline) << "circle edge, alone " << alone;
    // The outward arrow has its tip at the outer end, x = 60, and is wide near the inner end, so
    // 95 lies well inside it.
    EXPECT_EQ(image.pixelColor(95, 150), fill) << "arrow inside, alone " << alone;
    EXPECT_EQ(image.pixelColor(60, 150), outline) << "arrow tip, alone " << alone;
  }
}

// Where a text's cell must lie, from the measured width and height of the text.
using CellFn = std::function<QRect(int w, int h)>;

struct TextRow {
  const char* name;
  PinFlags flags;
  PixelPoint outer, inner;
  CellFn cell;  // null: nothing drawn
};

class PinTexts : public ::testing::TestWithParam<TextRow> {};

// At zoom 20 names and numbers are 8 points (11 pixels), half a step is 10 pixels.
TEST_P(PinTexts, StandInTheirCell) {
  const TextRow& row = GetParam();
  QImage image = WhiteCanvas();
  TextSize size;
  Paint(image, [&](QPainter& painter) {
    // Measured on the painter that draws, with the font and size the pin texts have at this zoom,
    // so the cell is in the pixels of this image. The size is kept outside the lambda because the
    // cell is worked out after painting.
    size = MeasureText(painter, "Arial", 8, "MM");
    // Name and number are both MM, so the flags alone decide which of them appears, and one
    // measured size serves either.
    DrawPinDecorations(painter, Pin(row.outer, row.inner, 0, 0, row.flags, "MM", "MM"),
                       Q(row.outer), Q(row.inner), {20, false, 0});
  });
  QRect ink = InkBounds(image);
  // An empty function tests as false. Returning here matters, because calling it below would
  // throw.
  if (!row.cell) {
    EXPECT_TRUE(ink.isNull()) << Describe(ink).toStdString();
    return;
  }
  ASSERT_FALSE(ink.isNull());
  QRect cell = row.cell(size.Width, size.Height);
  // The cell is widened by one pixel on each side, so ink that spills over by a single pixel still
  // passes.
  EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(ink))
      << "ink " << Describe(ink).toStdString() << " outside cell " << Describe(cell).toStdString();
  // The text fills most of its cell's length.
  const bool across = cell.width() > cell.height();
  // Containment alone would accept a speck of ink. The longer side is compared, width for level
  // text and height for turned text: a cell 24 long needs at least 16 pixels of ink.
  EXPECT_GE(across ? ink.width() : ink.height(), (across ? cell.width() : cell.height()) * 2 / 3);
}

constexpr PinFlags kName{false, false, true, false, false};
constexpr PinFlags kNumber{false, false, false, true, false};

// A name starts half a step, 10 pixels, beyond the inner end and is centred on the pin's line:
// with h = 13 its top is at 100 - 7 = 93. A number lies back along the pin from the inner end,
// above a level pin and left of an upright one. Upright pins turn the text, so w and h change
// places. Slanted pins get neither, and a number on a pin of no length is placed as for a pin
// coming from the right.
INSTANTIATE_TEST_SUITE_P(
    Rows, PinTexts,
    ::testing::Values(TextRow{"name_right",
                              kName,
                              {60, 100},
                              {100, 100},
                              [](int w, int h) { return QRect(110, 100 - (h + 1) / 2, w, h); }},
                      TextRow{"name_left",
                              kName,
                              {140, 100},
                              {100, 100},
                              [](int w, int h) { return QRect(90 - w, 100 - (h + 1) / 2, w, h); }},
                      TextRow{"name_down",
                              kName,
                              {100, 60},
                              {100, 100},
                              [](int w, int h) { return QRect(100 - (h + 1) / 2, 110, h, w); }},
                      TextRow{"name_up",
                              kName,
                              {100, 140},
                              {100, 100},
                              [](int w, int h) { return QRect(100 - (h + 1) / 2, 90 - w, h, w); }},
                      TextRow{"name_slanted_none", kName, {60, 90}, {100, 100}, nullptr},
                      TextRow{"number_right",
                              kNumber,
                              {60, 100},
                              {100, 100},
                              [](int w, int h) { return QRect(100 - w, 100 - h, w, h); }},
                      TextRow{"number_left",
                              kNumber,
                              {140, 100},
                              {100, 100},
                              [](int w, int h) { return QRect(100, 100 - h, w, h); }},
                      TextRow{"number_down",
                              kNumber,
                              {100, 60},
                              {100, 100},
                              [](int w, int h) { return QRect(100 - h, 100 - w, h, w); }},
                      TextRow{"number_up",
                              kNumber,
                              {100, 140},
                              {100, 100},
                              [](int w, int h) { return QRect(100 - h, 100, h, w); }},
                      TextRow{"number_zero_length",
                              kNumber,
                              {100, 100},
                              {100, 100},
                              [](int w, int h) { return QRect(100, 100 - h, w, h); }},
                      TextRow{"number_slanted_none", kNumber, {60, 90}, {100, 100}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The bar runs along the top of a horizontal name and half a step left of a vertical pin, in
// black even in single-colour mode, while the name takes the single colour.
TEST(PinTexts, BarOverTheName) {
  // Name and bar together; the number stays off, so no other black text can fall into the bar's
  // area.
  constexpr PinFlags kBarred{false, false, true, false, true};
  struct {
    PixelPoint outer, inner;
    bool vertical;
  } pins[] = {{{60, 100}, {100, 100}, false}, {{100, 60}, {100, 100}, true}};
  for (const auto& pin : pins) {
    QImage image = WhiteCanvas();
    TextSize size;
    Paint(image, [&](QPainter& painter) {
      size = MeasureText(painter, "Arial", 8, "MM");
      DrawPinDecorations(painter, Pin(pin.outer, pin.inner, 0, 0, kBarred, "MM"), Q(pin.outer),
                         Q(pin.inner), {20, true, kBlue});
      // Asked while the painter is still active: whatever is drawn next must find a pen one pixel
      // wide.
      EXPECT_EQ(painter.pen().width(), 1);
    });
    // One pixel thick and as long as the text. With h = 13 the level bar lies in row 93, the top
    // of the name's cell; the upright one is in column 90 and runs down from row 110.
    const QRect bar = pin.vertical ? QRect(90, 110, 1, size.Width)
                                   : QRect(110, 100 - (size.Height + 1) / 2, size.Width, 1);
    auto black = [](QColor c) { return c == Qt::black; };
    // The rectangle holds exactly size.Width pixels, so every one of them has to be black and a
    // gap in the bar fails.
    EXPECT_GE(CountPixels(image, bar, black), size.Width) << "vertical " << pin.vertical;
    // The bar is black, so bluish pixels can only come from the name in the single colour.
    EXPECT_GT(CountPixels(image, image.rect(), Bluish), 0) << "vertical " << pin.vertical;
  }
}

}  // namespace
}  // namespace kalvaro
