/*
 * Draws small lists of symbol elements onto an in-memory canvas and judges the renderer by the
 * pixels it leaves. Two entry points are exercised: DrawComponentSymbol, called the sheet here,
 * and DrawSymbol, called the preview, which the tables show ignoring single-colour mode, line
 * styles, hatching and thick bus lines. Most cases are table rows: a row is rendered through
 * Sheet, Preview or Render, then the image is reduced to a sampled colour, a pixel count, the
 * ink's bounding box or a classified pattern, and compared with the row's expectation. Element
 * coordinates are already pixels, moved by the origin; the zoom affects only widths, figures and
 * text sizes.
 */
#include "drawing/element_renderer.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <limits>
#include <optional>
#include <utility>

#include "drawing/pixel_canvas.h"
#include "drawing/text_output.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using namespace kalvaro::testing;
using kalvaro::testing::PrintTo;

// Both corners belong to the box, since QRect built from two points counts its right and bottom
// pixels: Box(10, 10, 40, 40) is 31 pixels wide, not 30.
QRect Box(int left, int top, int right, int bottom) {
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The elements go straight to the painter, so the zoom comes from the settings alone; compare
// Preview, which needs a whole SymbolDescription.
QImage Sheet(const std::vector<SymbolElement>& elements, RenderSettings settings,
             QPoint origin = {}) {
  QImage image = WhiteCanvas();
  Paint(image,
        [&](QPainter& painter) { DrawComponentSymbol(painter, elements, origin, settings); });
  return image;
}

QImage Preview(const std::vector<SymbolElement>& elements, RenderSettings settings,
               QPoint origin = {}) {
  SymbolDescription symbol;
  symbol.Elements = elements;
  // The description carries a zoom of its own. Copying the settings' value keeps the two equal, so
  // a preview row and a sheet row with the same settings are drawn at the same scale.
  symbol.DrawZoom = settings.DrawZoom;
  QImage image = WhiteCanvas();
  Paint(image, [&](QPainter& painter) { DrawSymbol(painter, symbol, origin, settings); });
  return image;
}

// Lets one table hold rows for both renderers, with the same elements, settings and origin, so a
// row that differs only in the sheet flag isolates the difference between them.
QImage Render(bool sheet, const std::vector<SymbolElement>& elements, RenderSettings settings,
              QPoint origin = {}) {
  return sheet ? Sheet(elements, settings, origin) : Preview(elements, settings, origin);
}

// Single-colour mode strips the fill and recolours the outline on the sheet only.
struct ColourRow {
  // Becomes the end of the test's name through the lambda passed to INSTANTIATE_TEST_SUITE_P, so
  // it must be unique within its table and use only letters, digits and underscores. The same
  // holds for the name in each row type below.
  const char* name;
  bool sheet;
  bool alone;
  QColor outline;
  QColor inside;
};

// The leading :: is needed: inside namespace kalvaro a plain testing would find kalvaro::testing,
// the helpers, and not GoogleTest.
class ShapeColours : public ::testing::TestWithParam<ColourRow> {};

// Fill is red, outline green and the single colour blue, so each possible source of a pixel can be
// told from the others and from the white canvas. The samples at x = 20 and x = 80 also pin down
// that both corner columns belong to the outline.
TEST_P(ShapeColours, FollowTheRenderer) {
  const ColourRow& row = GetParam();
  QImage image =
      Render(row.sheet, {Shape(ElementKind::Rectangle, {20, 20}, {80, 80}, kRed, kGreen)},
             {5, row.alone, kBlue});
  EXPECT_EQ(image.pixelColor(20, 50), row.outline);
  EXPECT_EQ(image.pixelColor(80, 50), row.outline);
  EXPECT_EQ(image.pixelColor(50, 50), row.inside);
}

// White inside for sheet_alone is the bare canvas showing through the stripped fill. The two
// preview rows expect the same colours, which is how the preview is shown to ignore the mode.
INSTANTIATE_TEST_SUITE_P(
    Rows, ShapeColours,
    ::testing::Values(ColourRow{"sheet", true, false, Qt::green, Qt::red},
                      ColourRow{"sheet_alone", true, true, Qt::blue, Qt::white},
                      ColourRow{"preview", false, false, Qt::green, Qt::red},
                      ColourRow{"preview_alone", false, true, Qt::green, Qt::red}),
    [](const auto& info) { return std::string(info.param.name); });

// The review's tint keeps a junction dot (a shape filled in its outline's colour) a dot and an
// inversion circle a ring, white inside as on the page; a body stays open, so that it covers
// neither the layers below nor its texts. The alone mode opens shapes and fills figures.
struct TintRow {
  const char* name;
  bool keepsFills;
  std::int32_t shapeFill;
  std::int32_t shapeLine;
  // Expected at the middle of the box; the grey of the ground means that the box was left open.
  QColor shapeInside;
  QColor circleInside;
};

class TintedFills : public ::testing::TestWithParam<TintRow> {};

TEST_P(TintedFills, KeepFilledAndOpenParts) {
  const TintRow& row = GetParam();
  // The ground is grey and not white so that an open shape, which shows the ground, differs from
  // one filled with white. On a white canvas the tint_opens_a_white_body row could not tell the
  // two apart.
  const QColor ground(200, 200, 200);
  RenderSettings settings{10, true, kBlue};
  settings.KeepsFills = row.keepsFills;
  QImage image = WhiteCanvas(200, 200, ground);
  Paint(image, [&](QPainter& painter) {
    // A filled box and an input pin whose inversion circle (r = 4) lies left of (120, 100).
    DrawComponentSymbol(
        painter,
        {Shape(ElementKind::Rectangle, {20, 20}, {80, 80}, row.shapeFill, row.shapeLine),
         Pin({100, 100}, {120, 100}, 0, 0, {true})},
        {}, settings);
  });
  EXPECT_EQ(image.pixelColor(20, 50), Qt::blue);
  EXPECT_EQ(image.pixelColor(50, 50), row.shapeInside);
  // The pin's inner end is at x = 120 and the circle of radius 4 lies to its left, so its centre
  // is at 120 - 4 = 116.
  EXPECT_EQ(image.pixelColor(116, 100), row.circleInside);
}

// The first two rows draw the same red-on-red box and differ only in KeepsFills, which swaps both
// results: box open and circle blue without it, box blue and circle white with it. The last two
// have a fill unlike the outline, so their bodies open even with KeepsFills set.
INSTANTIATE_TEST_SUITE_P(
    Rows, TintedFills,
    ::testing::Values(
        TintRow{"alone_opens_shapes_fills_figures", false, kRed, kRed, {200, 200, 200}, Qt::blue},
        TintRow{"tint_keeps_a_dot_solid", true, kRed, kRed, Qt::blue, Qt::white},
        TintRow{"tint_opens_a_body", true, kRed, kGreen, {200, 200, 200}, Qt::white},
        TintRow{"tint_opens_a_white_body", true, 0xFFFFFF, kRed, {200, 200, 200}, Qt::white}),
    [](const auto& info) { return std::string(info.param.name); });

// A text is coloured by Value2 on the sheet and Value1 in the preview; on the sheet, single-
// colour mode colours texts and pin labels alike.
struct TextColourRow {
  const char* name;
  bool sheet;
  bool alone;
  // A predicate can accept the blended pixels at a glyph's edge, which a comparison with one exact
  // colour would miss.
  PixelTest shown;
  PixelTest absent;
};

class TextColours : public ::testing::TestWithParam<TextColourRow> {};

// The element carries red as its first colour and blue as its second, and the single colour is
// green. Whichever source the renderer picks is therefore visible, and the absent test catches a
// part drawn from the wrong one.
TEST_P(TextColours, FollowTheRenderer) {
  const TextColourRow& row = GetParam();
  const RenderSettings settings{10, row.alone, kGreen};
  QImage text = Render(row.sheet, {TextElement({20, 20}, "MMMM", kRed, kBlue, 12)}, settings);
  EXPECT_GT(CountPixels(text, text.rect(), row.shown), 10);
  EXPECT_EQ(CountPixels(text, text.rect(), row.absent), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TextColours,
    ::testing::Values(TextColourRow{"sheet", true, false, Bluish, Reddish},
                      TextColourRow{"sheet_alone", true, true, Greenish, Bluish},
                      TextColourRow{"preview", false, false, Reddish, Bluish},
                      TextColourRow{"preview_alone", false, true, Reddish, Greenish}),
    [](const auto& info) { return std::string(info.param.name); });

// The label's own colour is red and the single colour blue, with the mode on in both calls. The
// sheet must then hold no red at all and the preview no blue.
TEST(PinLabelColours, FollowSingleColourModeOnTheSheetOnly) {
  const std::vector<SymbolElement> label = {PinLabel({20, 100}, {30, 100}, "MMMM", kRed, 6)};
  QImage sheet = Sheet(label, {10, true, kBlue});
  EXPECT_GT(CountPixels(sheet, sheet.rect(), Bluish), 10);
  EXPECT_EQ(CountPixels(sheet, sheet.rect(), Reddish), 0);
  QImage preview = Preview(label, {10, true, kBlue});
  EXPECT_EQ(CountPixels(preview, preview.rect(), Bluish), 0);
  EXPECT_GT(CountPixels(preview, preview.rect(), Reddish), 10);
}

// Bus pins without a port arrow are thick on the sheet; everything else is one pixel wide.
struct PinWidthRow {
  const char* name;
  bool sheet;
  std::int32_t type, port, zoom;
  bool slanted;  // a slanted pin gets no arrow, so its line alone is measured
  // Bus widths follow Ceil(1.7 * zoom / 5): 1.7 gives 2 at zoom 5, 3.4 gives 4 at zoom 10 and 6.8
  // gives 7 at zoom 20.
  int thickness;
};

class PinWidths : public ::testing::TestWithParam<PinWidthRow> {};

// Counts red in the single column x = 100, halfway along the pin, so a vertical cut stands for the
// line's width. That also works for slanted rows: a rise of 10 over 160 pixels lengthens the cut
// by about 0.2 per cent, which leaves 7 at 7.
TEST_P(PinWidths, CountPixelsAcrossTheLine) {
  const PinWidthRow& row = GetParam();
  const PixelPoint inner = row.slanted ? PixelPoint{180, 110} : PixelPoint{180, 100};
  QImage image =
      Render(row.sheet, {Pin({20, 100}, inner, row.type, row.port)}, {row.zoom, false, 0});
  auto red = [](QColor c) { return c == Qt::red; };
  EXPECT_EQ(CountPixels(image, QRect(100, 0, 1, 200), red), row.thickness);
}

// Types 3 to 6 are thick on the sheet and type 1 is not. The two slanted bus rows share type and
// zoom and differ only in the port, which alone brings 7 pixels down to 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, PinWidths,
    ::testing::Values(PinWidthRow{"bus_zoom5", true, 4, 0, 5, false, 2},
                      PinWidthRow{"bus_zoom10", true, 5, 0, 10, false, 4},
                      PinWidthRow{"bus_zoom20", true, 6, 0, 20, false, 7},
                      PinWidthRow{"type3_zoom10", true, 3, 0, 10, false, 4},
                      PinWidthRow{"plain_zoom20", true, 1, 0, 20, false, 1},
                      PinWidthRow{"bus_port_zoom20", true, 4, 1, 20, true, 1},
                      PinWidthRow{"bus_slanted_zoom20", true, 4, 0, 20, true, 7},
                      PinWidthRow{"preview_bus_zoom20", false, 4, 0, 20, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The pen is painter state that outlives the call. A bus pin at zoom 20 is drawn 7 pixels wide,
// and a pen left like that would thicken whatever is drawn next with the same painter. The check
// sits inside the lambda because the painter is only available there. As a plain TEST it runs
// apart from the table, whose cases are registered under Rows/PinWidths.
TEST(PinWidths, ThickPinLeavesAOnePixelPen) {
  QImage image = WhiteCanvas();
  Paint(image, [](QPainter& painter) {
    DrawComponentSymbol(painter, {Pin({20, 100}, {180, 100}, 4, 0)}, {}, {20, false, 0});
    EXPECT_EQ(painter.pen().width(), 1);
  });
}

TEST(Pins, SheetAndPreviewDrawArrowAndFiguresAtTheOrigin) {
  // An input pin from (10, 20) to (12, 20) at zoom 10, moved by (100, 50): the arrow covers
  // (110, 68) to (112, 72); the inversion circle of r = 4 lies left of the inner end.
  const SymbolElement pin = Pin({10, 20}, {12, 20}, 0, 1, {true});
  for (bool sheet : {true, false}) {
    QImage image = Render(sheet, {pin}, {10, false, 0}, {100, 50});
    // The inner end lands on (112, 70), so the circle's centre is (108, 70) and its radius of 4
    // spans 104 to 112 across and 66 to 74 down.
    EXPECT_EQ(InkBounds(image), Box(104, 66, 112, 74)) << "sheet " << sheet;
  }
}

// Fill styles on the sheet; the preview always fills solid.
enum class FillPattern { Solid, Clear, Rows, Columns, Backslash, Slash, Cross, DiagonalCross };

// Names the hatching by its geometry, not by comparing with a stored picture, so the pattern's
// phase and spacing don't matter. The first pass goes by rows and also follows the diagonals; the
// second goes by columns. The area must lie clear of the outline, whose pixels would count as
// unfilled.
FillPattern ClassifyFill(const QImage& image, const QRect& inside, QColor fill) {
  auto filled = [&](int x, int y) { return image.pixelColor(x, y) == fill; };
  int count = 0;
  bool rowsUniform = true, columnsUniform = true, backslash = true, slash = true;
  bool fullRow = false, fullColumn = false;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    int inRow = 0;
    for (int x = inside.left(); x <= inside.right(); ++x) {
      inRow += filled(x, y);
      if (!filled(x, y)) continue;
      ++count;
      // A falling stripe continues one pixel right and one down, a rising one right and one up.
      // One filled pixel without that neighbour rules the direction out. Neighbours outside the
      // area are not asked for, so stripes may end at its border.
      if (x < inside.right() && y < inside.bottom() && !filled(x + 1, y + 1)) backslash = false;
      if (x < inside.right() && y > inside.top() && !filled(x + 1, y - 1)) slash = false;
    }
    // Horizontal hatching means each row is filled from end to end or not at all; a single partly
    // filled row rules it out.
    rowsUniform = rowsUniform && (inRow == 0 || inRow == inside.width());
    fullRow = fullRow || inRow == inside.width();
  }
  for (int x = inside.left(); x <= inside.right(); ++x) {
    int inColumn = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      inColumn += filled(x, y);
    columnsUniform = columnsUniform && (inColumn == 0 || inColumn == inside.height());
    fullColumn = fullColumn || inColumn == inside.height();
  }
  // The order matters. A solid or an empty area also has uniform rows and columns, so both must be
  // settled before Rows and Columns are tried. DiagonalCross is what remains when nothing else
  // fits, not a pattern that is checked for.
  if (count == inside.width() * inside.height()) return FillPattern::Solid;
  if (count == 0) return FillPattern::Clear;
  if (rowsUniform) return FillPattern::Rows;
  if (columnsUniform) return FillPattern::Columns;
  if (fullRow && fullColumn) return FillPattern::Cross;
  if (backslash) return FillPattern::Backslash;
  if (slash) return FillPattern::Slash;
  return FillPattern::DiagonalCross;
}

struct FillRow {
  const char* name;
  bool sheet;
  std::int32_t style;
  FillPattern fill;
};

class FillStyles : public ::testing::TestWithParam<FillRow> {};

TEST_P(FillStyles, PolygonInside) {
  const FillRow& row = GetParam();
  QImage image =
      Render(row.sheet,
             {PolyShape(ElementKind::Polygon, {{20, 20}, {120, 20}, {120, 120}, {20, 120}}, kBlue,
                        kBlack, row.style)},
             {5, false, 0});
  // The inspected square starts 10 pixels inside the polygon on each side, which keeps the black
  // outline out of the classification.
  EXPECT_EQ(ClassifyFill(image, Box(30, 30, 110, 110), Qt::blue), row.fill);
}

// Styles 0 to 7 each have their own look; 8 and -1 fall back to solid. The preview rows use a
// hatch and the clear style to show that it fills solid for both.
INSTANTIATE_TEST_SUITE_P(
    Rows, FillStyles,
    ::testing::Values(FillRow{"solid", true, 0, FillPattern::Solid},
                      FillRow{"clear", true, 1, FillPattern::Clear},
                      FillRow{"horizontal", true, 2, FillPattern::Rows},
                      FillRow{"vertical", true, 3, FillPattern::Columns},
                      FillRow{"forward_diagonal", true, 4, FillPattern::Backslash},
                      FillRow{"backward_diagonal", true, 5, FillPattern::Slash},
                      FillRow{"cross", true, 6, FillPattern::Cross},
                      FillRow{"diagonal_cross", true, 7, FillPattern::DiagonalCross},
                      FillRow{"past_the_styles_solid", true, 8, FillPattern::Solid},
                      FillRow{"negative_solid", true, -1, FillPattern::Solid},
                      FillRow{"preview_hatch_is_solid", false, 2, FillPattern::Solid},
                      FillRow{"preview_clear_is_solid", false, 1, FillPattern::Solid}),
    [](const auto& info) { return std::string(info.param.name); });

// Line styles by the runs of the top edge: dash runs are long, dot runs one pixel.
enum class Wire { Solid, Dash, Dot, DashDot, DashDotDot, None };

// Measures the runs of line colour between left and right, both included, and names the style by
// how many are short and how many long. Any other colour is a gap, whether it is the canvas or a
// fill.
Wire ClassifyLine(const QImage& image, int y, int left, int right, QColor line) {
  std::vector<int> runs;
  int run = 0, drawn = 0;
  for (int x = left; x <= right; ++x) {
    if (image.pixelColor(x, y) == line) {
      ++run;
      ++drawn;
    } else if (run > 0) {
      // A run is stored only when a gap follows it, so a run still open at the right end is
      // dropped. With the first one skipped below, only runs of full length are counted.
      runs.push_back(std::exchange(run, 0));
    }
  }
  if (drawn == 0) return Wire::None;
  if (drawn == right - left + 1) return Wire::Solid;
  int shortRuns = 0, longRuns = 0;
  for (std::size_t i = 1; i < runs.size(); ++i)  // the first run may be cut
    ++(runs[i] <= 1 ? shortRuns : longRuns);
  if (shortRuns == 0) return Wire::Dash;
  if (longRuns == 0) return Wire::Dot;
  // Dash-dot has about one dot per dash and dash-dot-dot two, so the limit lies between them at
  // one and a half. With 6 dashes, 6 dots are not more than 9 and give DashDot, while 12 are and
  // give DashDotDot.
  return shortRuns > longRuns + longRuns / 2 ? Wire::DashDotDot : Wire::DashDot;
}

struct LineRow {
  const char* name;
  bool sheet;
  std::int32_t style;
  Wire line;
};

class LineStyles : public ::testing::TestWithParam<LineRow> {};

// The top edge runs along y = 50 from x = 20 to 180, 161 pixels. Fill style 1 leaves the body
// clear on the sheet and is painted solid red in the preview; neither is the line's blue, so gaps
// count as gaps in both.
TEST_P(LineStyles, RectangleTopEdge) {
  const LineRow& row = GetParam();
  QImage image = Render(
      row.sheet, {Shape(ElementKind::Rectangle, {20, 50}, {180, 150}, kRed, kBlue, 1, row.style)},
      {5, false, 0});
  EXPECT_EQ(ClassifyLine(image, 50, 20, 180, Qt::blue), row.line);
}

// Style 5 draws no line at all. Style 6, and numbers outside the list such as 7 and -2, give a
// solid one.
INSTANTIATE_TEST_SUITE_P(
    Rows, LineStyles,
    ::testing::Values(LineRow{"solid", true, 0, Wire::Solid}, LineRow{"dash", true, 1, Wire::Dash},
                      LineRow{"dot", true, 2, Wire::Dot},
                      LineRow{"dash_dot", true, 3, Wire::DashDot},
                      LineRow{"dash_dot_dot", true, 4, Wire::DashDotDot},
                      LineRow{"clear", true, 5, Wire::None},
                      LineRow{"inside_frame_solid", true, 6, Wire::Solid},
                      LineRow{"past_the_styles_solid", true, 7, Wire::Solid},
                      LineRow{"negative_solid", true, -2, Wire::Solid},
                      LineRow{"preview_ignores_the_style", false, 1, Wire::Solid}),
    [](const auto& info) { return std::string(info.param.name); });

// Pin labels at zoom 10, 4 points (8 after the zoom), moved by the origin (10, 20): the text
// stands 5 pixels from the guide line's first point, away from the second, centred across it.
using CellFn = std::function<QRect(int w, int h)>;

struct LabelRow {
  const char* name;
  PixelPoint first, second;
  // Takes the measured width and height of the unrotated text. The rows for vertical labels swap
  // the two in the rectangle they return, because the text is turned.
  CellFn cell;  // null: no text
};

class PinLabelPlaces : public ::testing::TestWithParam<LabelRow> {};

TEST_P(PinLabelPlaces, OnTheSheet) {
  const LabelRow& row = GetParam();
  QImage image = WhiteCanvas();
  TextSize size;
  Paint(image, [&](QPainter& painter) {
    // Font metrics vary between machines, so the expected cell is built from a size measured with
    // the same painter and font, not from fixed numbers. The size is 8 because the label's 4
    // points double at zoom 10.
    size = MeasureText(painter, "Arial", 8, "MMM");
    DrawComponentSymbol(painter, {PinLabel(row.first, row.second, "MMM", kBlack, 4)}, {10, 20},
                        {10, false, 0});
  });
  QRect ink = InkBounds(image);
  // Rows without a cell expect a blank canvas and must stop here, since calling an empty
  // std::function throws.
  if (!row.cell) {
    EXPECT_TRUE(ink.isNull()) << Describe(ink).toStdString();
    return;
  }
  ASSERT_FALSE(ink.isNull());
  const QRect cell = row.cell(size.Width, size.Height);
  // One pixel of slack on each side allows for glyphs that reach slightly past their measured
  // cell.
  EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(ink))
      << "ink " << Describe(ink).toStdString() << " outside cell " << Describe(cell).toStdString();
  const bool across = cell.width() > cell.height();
  // Lying inside the cell is not enough, as a stray dot would pass too. The ink must also fill two
  // thirds of the cell's longer side, so a cell 30 pixels long needs at least 20.
  EXPECT_GE(across ? ink.width() : ink.height(), (across ? cell.width() : cell.height()) * 2 / 3);
}

// The first point lands on (100, 100) in each row. The cell begins 5 pixels from it on the side
// where the second point lies: a second point to the right gives x = 105, one to the left a cell
// ending just before 95. Across the line it is centred with (h + 1) / 2, so a height of 13 starts
// 7 pixels above. A slanted line or two equal points give no direction, hence no text.
INSTANTIATE_TEST_SUITE_P(
    Rows, PinLabelPlaces,
    ::testing::Values(LabelRow{"right",
                               {90, 80},
                               {100, 80},
                               [](int w, int h) { return QRect(105, 100 - (h + 1) / 2, w, h); }},
                      LabelRow{"left",
                               {90, 80},
                               {80, 80},
                               [](int w, int h) { return QRect(95 - w, 100 - (h + 1) / 2, w, h); }},
                      LabelRow{"down",
                               {90, 80},
                               {90, 90},
                               [](int w, int h) { return QRect(100 - (h + 1) / 2, 105, h, w); }},
                      LabelRow{"up",
                               {90, 80},
                               {90, 70},
                               [](int w, int h) { return QRect(100 - (h + 1) / 2, 95 - w, h, w); }},
                      LabelRow{"slanted_none", {90, 80}, {100, 90}, nullptr},
                      LabelRow{"one_point_none", {90, 80}, {90, 80}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The guide line is slanted, so no text is drawn and the ink is the line alone, from (100, 100) to
// (110, 110). It is red although the label's colour is black.
TEST(PinLabelPlaces, PreviewDrawsTheGuideLineInRed) {
  QImage image =
      Preview({PinLabel({90, 80}, {100, 90}, "MMM", kBlack, 4)}, {10, false, 0}, {10, 20});
  EXPECT_EQ(InkBounds(image), Box(100, 100, 110, 110));
  EXPECT_EQ(image.pixelColor(105, 105), QColor(Qt::red));
}

// Arcs run counter-clockwise from the ray through the start point to the ray through the end
// point, the rays meeting the ellipse where they cross it.
struct ArcRow {
  const char* name;
  PixelPoint corner1, corner2, start, end;
  QRect ink;
};

class Arcs : public ::testing::TestWithParam<ArcRow> {};

// Each side is compared on its own with one pixel of tolerance, since rounding a curve may move
// its extreme points by a pixel.
TEST_P(Arcs, CoverTheirSweep) {
  const ArcRow& row = GetParam();
  QImage image = Sheet({Arc(row.corner1, row.corner2, row.start, row.end, kBlack)}, {5, false, 0});
  const QRect ink = InkBounds(image);
  EXPECT_LE(std::abs(ink.left() - row.ink.left()), 1) << Describe(ink).toStdString();
  EXPECT_LE(std::abs(ink.top() - row.ink.top()), 1) << Describe(ink).toStdString();
  EXPECT_LE(std::abs(ink.right() - row.ink.right()), 1) << Describe(ink).toStdString();
  EXPECT_LE(std::abs(ink.bottom() - row.ink.bottom()), 1) << Describe(ink).toStdString();
}

// The quarter's box has its centre at (100, 100). Its start point lies to the right and its end
// point above, so going counter-clockwise covers the upper right quarter; swapping the points
// covers the other three. Swapping the box's corners leaves the direction alone: from below to
// above is still the right half. In the wide ellipse the ends lie at y = 100 - 25 sin 45, about
// 82, hence the bottom of 83.
INSTANTIATE_TEST_SUITE_P(
    Rows, Arcs,
    ::testing::Values(
        ArcRow{"quarter", {50, 50}, {150, 150}, {190, 100}, {100, 10}, Box(100, 50, 150, 100)},
        ArcRow{
            "three_quarters", {50, 50}, {150, 150}, {100, 10}, {190, 100}, Box(50, 50, 150, 150)},
        ArcRow{"mirrored_box", {150, 150}, {50, 50}, {100, 190}, {100, 10}, Box(100, 50, 150, 150)},
        // Rays through the corners of a wide box meet the ellipse at 45 and 135 degrees of the
        // circle it is stretched from: x = 100 -+ 100 cos 45.
        ArcRow{"wide_ellipse", {0, 75}, {200, 125}, {200, 75}, {0, 75}, Box(29, 75, 171, 83)},
        ArcRow{"equal_rays_whole_ellipse",
               {50, 50},
               {150, 100},
               {0, 0},
               {0, 0},
               Box(50, 50, 150, 100)}),
    [](const auto& info) { return std::string(info.param.name); });

// Which elements are drawn: every one of the list whose kind is known.
struct ListRow {
  const char* name;
  std::vector<ElementKind> kinds;  // rectangles side by side, or other kinds
  QRect ink;
};

class ElementLists : public ::testing::TestWithParam<ListRow> {};

TEST_P(ElementLists, DrawEveryKnownElement) {
  const ListRow& row = GetParam();
  std::vector<SymbolElement> elements;
  for (std::size_t i = 0; i < row.kinds.size(); ++i) {
    // A shape's place follows its index, whether or not its kind is drawn: index 1 spans 50 to 80.
    // A skipped element therefore leaves a visible gap, and the ink box tells which elements were
    // drawn.
    const int left = 10 + 40 * static_cast<int>(i);
    elements.push_back(Shape(row.kinds[i], {left, 10}, {left + 30, 40}, kRed, kBlack));
  }
  EXPECT_EQ(InkBounds(Sheet(elements, {5, false, 0})), row.ink);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ElementLists,
    ::testing::Values(
        ListRow{"none", {}, QRect()}, ListRow{"one", {ElementKind::Rectangle}, Box(10, 10, 40, 40)},
        ListRow{"all", {ElementKind::Rectangle, ElementKind::Rectangle}, Box(10, 10, 80, 40)},
        ListRow{"unknown_kind_skipped",
                {ElementKind::None, ElementKind::Rectangle, ElementKind::None},
                Box(50, 10, 80, 40)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ElementLists, PreviewWithoutElementsDrawsNothing) {
  EXPECT_TRUE(InkBounds(Preview({}, {5, false, 0})).isNull());
}

// Coordinates, zoom and text sizes near the 32-bit limits must neither overflow nor stall the
// drawing. Moving kFar by kFar gives 4294967284, beyond what std::int32_t holds, while -kFar moved
// by kFar is exactly 0. The rectangle's corners are also given in reverse order.
TEST(FarCoordinates, AreHeldAtTheEdgeWithoutFault) {
  constexpr std::int32_t kFar = std::numeric_limits<std::int32_t>::max() - 5;
  std::vector<SymbolElement> elements = {
      Shape(ElementKind::Rectangle, {kFar, kFar}, {-kFar, -kFar}, kRed, kBlack, 2),
      Arc({kFar, 0}, {-kFar, 100}, {kFar, 0}, {0, kFar}, kBlack),
      Pin({kFar, 50}, {-kFar, 50}, 6, 1, {true, true, true, true, true}, "A", "1"),
      PinLabel({kFar, 50}, {0, 50}, "L", kBlack, std::numeric_limits<std::int32_t>::max()),
      TextElement({kFar, kFar}, "T", kBlack, kBlack, std::numeric_limits<std::int32_t>::min())};
  // Moved by (kFar, kFar), the box runs from (0, 0) to far beyond the canvas: its left and top
  // edges lie on the canvas's, its hatching covers the rest.
  QImage sheet =
      Sheet(elements, {std::numeric_limits<std::int32_t>::max(), false, 0}, {kFar, kFar});
  EXPECT_EQ(sheet.pixelColor(0, 100), QColor(Qt::black));
  EXPECT_EQ(sheet.pixelColor(100, 0), QColor(Qt::black));
  // The fill is horizontal hatching, so only some of the rows are red; a lower bound is checked,
  // not an exact count.
  EXPECT_GT(CountPixels(sheet, sheet.rect(), Reddish), 1000);
  // Moved the other way, everything lies beyond the canvas's top-left corner.
  QImage preview =
      Preview(elements, {std::numeric_limits<std::int32_t>::max(), true, 0}, {-kFar, -kFar});
  // The box's far corner moves to exactly (0, 0), so ink on that one pixel is allowed. An empty
  // result needs its own test, because QRect::contains is false for a null rectangle.
  EXPECT_TRUE(QRect(0, 0, 1, 1).contains(InkBounds(preview)) || InkBounds(preview).isNull())
      << Describe(InkBounds(preview)).toStdString();
}

}  // namespace
}  // namespace kalvaro
