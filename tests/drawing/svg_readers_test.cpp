// Kalvaro's SVG pictures as another program shows them: rsvg-convert's pixels of each shape
// against the PNG Kalvaro draws of it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>

#include "drawing/page_picture.h"
#include "support/row_names.h"
#include "support/svg_readers.h"

namespace kalvaro {
namespace {

using kalvaro::testing::PrintTo;

// Shared by both encodings and the reader's picture, so pixels can be compared one to one. A row
// has to keep its shape inside 64 by 40, or the part outside goes untested.
constexpr QSize kCanvas(64, 40);

struct ShapeRow {
  const char* name;
  // Runs twice per test, once for each format, so it must issue the same calls both times and keep
  // no state between them.
  std::function<void(QPainter&)> draw;
  int differing;  // pixels allowed to differ: round ends and corners, antialiased
};

class SvgReaderPixels : public ::testing::TestWithParam<ShapeRow> {};

TEST_P(SvgReaderPixels, MatchThePng) {
  // Without the external converter there is nothing to compare with; the skip leaves the test body
  // before any drawing.
  if (!testing::HasRsvgConvert()) GTEST_SKIP() << testing::kNoRsvgConvert;
  auto paint = [](QPainter& painter) {
    // Set before the row draws, so a row that names no pen gets this one and a row's own setPen
    // still wins.
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    GetParam().draw(painter);
  };
  const std::string png = EncodePicture("shape.png", PictureFormat::Png, kCanvas, paint);
  const std::string svg = EncodePicture("shape.svg", PictureFormat::Svg, kCanvas, paint);
  const QImage raster = QImage::fromData(QByteArray::fromStdString(png), "PNG");
  const QImage read = testing::RsvgPicture(svg, kCanvas);
  // Stops before the comparison when the sizes differ; a null QImage, for one, has the size 0 by
  // 0.
  ASSERT_EQ(read.size(), kCanvas);
  EXPECT_LE(testing::DifferingPixels(raster, read), GetParam().differing);
}

// Keeps black and the mitred joins of the default pen above, so that a row changes just the width,
// style or cap it is about.
QPen Pen(int width, Qt::PenStyle style = Qt::SolidLine, Qt::PenCapStyle cap = Qt::SquareCap) {
  return QPen(Qt::black, width, style, cap, Qt::MiterJoin);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SvgReaderPixels,
    ::testing::Values(
        ShapeRow{"lines_at_whole_coordinates",
                 [](QPainter& p) {
                   p.drawLine(5, 10, 50, 10);
                   p.drawLine(10, 5, 10, 35);
                 },
                 0},
        ShapeRow{"round_capped_wire",
                 [](QPainter& p) {
                   p.setPen(Pen(1, Qt::SolidLine, Qt::RoundCap));
                   const QPoint wire[] = {{5, 30}, {30, 30}, {30, 8}, {58, 8}};
                   p.drawPolyline(wire, 4);
                 },
                 2},
        ShapeRow{"outline_of_a_box", [](QPainter& p) { p.drawRect(QRect(5, 5, 40, 20)); }, 0},
        // The sheet's frames are drawn half a pixel in from their edges.
        ShapeRow{"outline_at_half_coordinates",
                 [](QPainter& p) { p.drawRect(QRectF(5.5, 5.5, 40, 20)); }, 0},
        ShapeRow{"filled_and_outlined_box",
                 [](QPainter& p) {
                   p.setBrush(Qt::yellow);
                   p.drawRect(QRect(5, 5, 40, 20));
                 },
                 0},
        ShapeRow{"hatched_and_outlined_box",
                 [](QPainter& p) {
                   p.setBrush(QBrush(Qt::blue, Qt::DiagCrossPattern));
                   p.drawRect(QRect(5, 5, 40, 24));
                 },
                 0},
        ShapeRow{"fill_alone",
                 [](QPainter& p) { p.fillRect(QRect(5, 5, 40, 20), QColor(0, 0, 200)); }, 0},
        ShapeRow{"moved_painter",
                 [](QPainter& p) {
                   // The offset has to survive in the SVG as well: the corner at (5, 5) must
                   // appear at (8, 7) in both pictures.
                   p.translate(3, 2);
                   p.drawRect(QRect(5, 5, 40, 20));
                 },
                 0},
        ShapeRow{"dashed_box",
                 [](QPainter& p) {
                   p.setPen(Pen(1, Qt::DashLine));
                   p.drawRect(QRect(4, 4, 50, 30));
                 },
                 1},
        ShapeRow{"dash_dot_line",
                 [](QPainter& p) {
                   p.setPen(Pen(1, Qt::DashDotLine));
                   p.drawLine(4, 20, 60, 20);
                 },
                 0},
        ShapeRow{"three_pixels_wide",
                 [](QPainter& p) {
                   // An odd width has a middle row of pixels: the line at y 20 covers the rows 19
                   // to 21.
                   p.setPen(Pen(3));
                   p.drawLine(6, 20, 56, 20);
                 },
                 0},
        ShapeRow{"bus_four_pixels_wide",
                 [](QPainter& p) {
                   // An even width has no middle row, so the line lies evenly about y 20, from 18
                   // to 22. Its round ends are why this row tolerates the most differing pixels.
                   p.setPen(Pen(4, Qt::SolidLine, Qt::RoundCap));
                   p.drawLine(6, 20, 56, 20);
                 },
                 8}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvaro
