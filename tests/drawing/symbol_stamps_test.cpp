/*
 * Draws the same components twice, once element by element with DrawComponentSymbol and once
 * through SymbolStamps, and demands identical pixels and the same pen and brush afterwards.
 * Symbols come from seeded random elements, and Rows pairs them with painter settings and says
 * whether copies should be made. Each run first counts the uses of the symbol and then draws it at
 * all the origins, so the counts are complete before the first Draw.
 */
#include "drawing/symbol_stamps.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <functional>
#include <random>

#include "drawing/element_renderer.h"
#include "drawing/pixel_canvas.h"

namespace kalvaro {
namespace {

using namespace kalvaro::testing;
using List = std::vector<SymbolElement>;

constexpr std::int32_t kColours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x808000, 0x000000, 0xFFFFFF};

// A symbol of count elements made by make, in a 40 pixel square, reproducibly.
List Symbol(int count, const std::function<SymbolElement(std::mt19937&, int)>& make) {
  // The fixed seed starts anew for each symbol, so adding or changing one row's symbol leaves the
  // others as they were.
  std::mt19937 random(7);
  List list;
  for (int i = 0; i < count; ++i)
    list.push_back(make(random, i));
  return list;
}

PixelPoint Somewhere(std::mt19937& random) {
  // Both bounds are included, so elements reach up to 20 pixels to each side of the component's
  // origin.
  std::uniform_int_distribution<int> at(-20, 20);
  return {at(random), at(random)};
}

std::int32_t Colour(int i) {
  // Wraps round the table, and as its entries all differ, Colour(i) is never equal to Colour(i +
  // 1) or Colour(i + 2). The two colours of an element can therefore be told apart.
  return kColours[static_cast<std::size_t>(i) % std::size(kColours)];
}

SymbolElement Box(ElementKind kind, std::mt19937& random, int i, std::int32_t fillStyle = 0,
                  std::int32_t lineStyle = 0) {
  // The two points come in no fixed order, so the second may lie left of or above the first. C++
  // also leaves open which argument is evaluated first; that does no harm, because both drawings
  // use the one finished symbol.
  return Shape(kind, Somewhere(random), Somewhere(random), Colour(i), Colour(i + 1), fillStyle,
               lineStyle);
}

SymbolElement Figure(ElementKind kind, std::mt19937& random, int i) {
  return PolyShape(kind, {Somewhere(random), Somewhere(random), Somewhere(random)}, Colour(i),
                   Colour(i + 2), i % 2);
}

struct StampRow {
  const char* name;
  List symbol;
  int penWidth;       // of the painter before the first component
  qreal pixelRatio;   // of the picture
  bool stamped;       // whether a copy stands for the elements
  QPoint shift = {};  // of the sheet's origin from the picture's, as a scrolled view has it
  QRect clip = {};    // of the painter, when set
  qreal scale = 1;    // of the painter, as a screen of more pixels has it
};

// gtest finds this by argument-dependent lookup and shows the row's name in messages rather than
// its raw bytes.
void PrintTo(const StampRow& row, std::ostream* os) {
  *os << row.name;
}

std::vector<StampRow> Rows() {
  using R = std::mt19937;
  auto rects = Symbol(40, [](R& r, int i) { return Box(ElementKind::Rectangle, r, i, i % 2); });
  auto ellipses = Symbol(40, [](R& r, int i) { return Box(ElementKind::Ellipse, r, i, i % 2); });
  auto polygons = Symbol(40, [](R& r, int i) { return Figure(ElementKind::Polygon, r, i); });
  auto polylines = Symbol(40, [](R& r, int i) { return Figure(ElementKind::Polyline, r, i); });
  auto arcs = Symbol(40, [](R& r, int i) {
    return Arc(Somewhere(r), Somewhere(r), Somewhere(r), Somewhere(r), Colour(i));
  });
  auto mixed = Symbol(48, [](R& r, int i) {
    static constexpr ElementKind kinds[] = {ElementKind::Rectangle, ElementKind::Ellipse,
                                            ElementKind::Polygon, ElementKind::Polyline};
    ElementKind kind = kinds[i % 4];
    return kind == ElementKind::Polygon || kind == ElementKind::Polyline ? Figure(kind, r, i)
                                                                         : Box(kind, r, i);
  });
  auto hatched =
      Symbol(40, [](R& r, int i) { return Box(ElementKind::Rectangle, r, i, 2 + i % 6); });
  auto dashed = Symbol(40, [](R& r, int i) { return Box(ElementKind::Ellipse, r, i, 0, 1); });
  auto texts = mixed;
  // A single text among 48 elements is enough for the whole symbol to be drawn without a copy.
  texts[10] = TextElement({0, 0}, "AND", 0, 0xFF0000);
  auto few = List(mixed.begin(), mixed.begin() + 20);
  // The scales 1.25, 1.5 and 2 are expected to use copies and 1.3 is not, while a picture with a
  // pixel ratio of 1.5 gets none even at scale 1. Likewise 20 plain elements are too few and 40
  // are enough.
  return {
      {"rectangles", rects, 1, 1, true},
      {"ellipses", ellipses, 1, 1, true},
      {"polygons", polygons, 1, 1, true},
      {"polylines", polylines, 1, 1, true},
      {"arcs", arcs, 1, 1, true},
      {"mixed_wide_pen", mixed, 3, 1, true},
      {"hatched", hatched, 1, 1, false},
      {"dashed", dashed, 1, 1, false},
      {"with_text", texts, 1, 1, false},
      {"few_elements", few, 1, 1, false},
      {"scaled_picture", mixed, 1, 1.5, false},
      {"far_on_the_sheet", mixed, 1, 1, true, {100003, 70001}},
      {"clipped", mixed, 1, 1, true, {}, QRect(37, 51, 180, 120)},
      {"doubled", mixed, 1, 1, true, {3, 5}, QRect(7, 9, 120, 100), 2},
      {"one_and_a_half", mixed, 1, 1, true, {}, {}, 1.5},
      {"one_and_a_quarter", mixed, 3, 1, true, {4, 8}, {}, 1.25},
      {"one_point_three", mixed, 1, 1, false, {}, {}, 1.3},
  };
}

// Components of the symbol at origins over the whole canvas and past its edges, overlapping.
std::vector<QPoint> Origins() {
  std::mt19937 random(11);
  // Beyond the 300 pixel canvas on purpose: at scale 1 a symbol at -30 reaches no further than -10
  // and is wholly outside, while one at -10 is cut by the edge.
  std::uniform_int_distribution<int> at(-30, 330);
  std::vector<QPoint> origins;
  for (int i = 0; i < 80; ++i)
    origins.emplace_back(at(random), at(random));
  return origins;
}

int DifferentPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return count;
}

class SymbolStampsTest : public ::testing::TestWithParam<StampRow> {};

// The copies leave every pixel and the painter's pen and brush as drawing the elements does.
TEST_P(SymbolStampsTest, EqualDrawingTheElements) {
  const StampRow& row = GetParam();
  const RenderSettings settings{5, false, 0};
  const auto origins = Origins();
  auto paint = [&](bool stamped, QPen& endPen, QBrush& endBrush) {
    QImage image = WhiteCanvas(300, 300);
    // Has to come before the painter is opened, which takes the ratio over when it begins.
    image.setDevicePixelRatio(row.pixelRatio);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, row.penWidth));
    painter.setBrush(Qt::white);
    painter.scale(row.scale, row.scale);
    // Applied after the scale, so the shift counts in sheet units and cancels the one added to
    // each origin. In the doubled row a component at (10, 10) is drawn at (13, 15), moved back to
    // (10, 10) and lands on pixel (20, 20).
    painter.translate(-row.shift);
    if (!row.clip.isNull()) painter.setClipRect(row.clip.translated(row.shift));
    SymbolStamps stamps(painter, settings);
    for (std::size_t i = 0; i < origins.size(); ++i)
      stamps.CountUse(row.symbol);
    for (const QPoint& at : origins) {
      const QPoint origin = at + row.shift;
      if (stamped)
        stamps.Draw(row.symbol, origin);
      else
        DrawComponentSymbol(painter, row.symbol, origin, settings);
    }
    // Without this check a row would pass the pixel comparison even if no copy was ever used. In
    // the direct run it also shows that counting uses alone makes no copies.
    EXPECT_EQ(stamps.Made() > 0, stamped && row.stamped);
    endPen = painter.pen();
    endBrush = painter.brush();
    return image;
  };
  QPen directPen, stampedPen;
  QBrush directBrush, stampedBrush;
  const QImage direct = paint(false, directPen, directBrush);
  const QImage copied = paint(true, stampedPen, stampedBrush);
  // No tolerance at all: a copy that is off by one shade in one pixel fails the row.
  EXPECT_EQ(DifferentPixels(copied, direct), 0);
  EXPECT_EQ(stampedPen, directPen);
  EXPECT_EQ(stampedBrush, directBrush);
}

INSTANTIATE_TEST_SUITE_P(Symbols, SymbolStampsTest, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
