#include "drawing/text_output.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>

#include "drawing/pixel_canvas.h"
#include "support/row_names.h"

namespace kalvaro {
namespace {

using namespace kalvaro::testing;
using kalvaro::testing::PrintTo;

struct SizeRow {
  const char* name;
  std::int64_t points;
  int dpi;
  int pixels;
};

class TextPixelSizes : public ::testing::TestWithParam<SizeRow> {};

TEST_P(TextPixelSizes, RoundLikeMulDiv) {
  EXPECT_EQ(TextPixelSize(GetParam().points, GetParam().dpi), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(Rows, TextPixelSizes,
                         ::testing::Values(SizeRow{"screen_8pt", 8, 96, 11},
                                           SizeRow{"printer_8pt", 8, 600, 67},
                                           SizeRow{"label_2pt", 2, 96, 3},
                                           SizeRow{"zero", 0, 96, 0},
                                           SizeRow{"negative", -8, 96, 0},
                                           SizeRow{"absurd", std::int64_t{1} << 40, 96, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextFont, AsksForThePixelHeightAndTheWindowsWeight) {
  QFont font = TextFont("Arial", TextPixelSize(8, 96), {700, true, true, false});
  EXPECT_EQ(font.pixelSize(), 11);
  EXPECT_EQ(font.weight(), QFont::Bold);
  EXPECT_TRUE(font.italic());
  EXPECT_TRUE(font.underline());
  EXPECT_FALSE(font.strikeOut());
  EXPECT_EQ(TextFont("Arial", 11, {0}).weight(), QFont::Normal);  // "don't care"
}

TEST(TextFont, ArialResolvesToAnInstalledFace) {
  QFontInfo info(TextFont("Arial", 11));
  EXPECT_FALSE(info.family().isEmpty());
  EXPECT_EQ(info.pixelSize(), 11);
}

// The cell of a text drawn at (x, y) turns with it: at 0 it lies right of x and below y, at
// 90 right of x and above y, at 180 left of x and above y.
struct AngleRow {
  const char* name;
  int angle;
  bool inkRightOfX;
  bool inkBelowY;
  bool wide;  // the text runs across (x) rather than up or down
};

class RotatedText : public ::testing::TestWithParam<AngleRow> {};

TEST_P(RotatedText, RunsFromTheCornerInTheAngle) {
  const AngleRow& row = GetParam();
  QImage image = WhiteCanvas(300, 300);
  Paint(image, [&](QPainter& painter) {
    TextOutRotated(painter, 150, 150, row.angle, "Arial", "WWWWWW", 12, Qt::black);
  });
  QRect ink = InkBounds(image);
  ASSERT_FALSE(ink.isNull());
  const int size = TextPixelSize(12, 96);  // 16 pixels
  EXPECT_EQ(ink.width() > ink.height(), row.wide) << Describe(ink).toStdString();
  if (row.inkRightOfX) {
    EXPECT_GE(ink.left(), 149);
  } else {
    EXPECT_LE(ink.right(), 151);
  }
  if (row.inkBelowY) {
    EXPECT_GE(ink.top(), 149);
  } else {
    EXPECT_LE(ink.bottom(), 151);
  }
  // The cell hugs the corner: the ink starts within a cell height of it.
  EXPECT_LE(std::min(std::abs(ink.left() - 150), std::abs(ink.right() - 150)), size);
  EXPECT_LE(std::min(std::abs(ink.top() - 150), std::abs(ink.bottom() - 150)), size);
}

INSTANTIATE_TEST_SUITE_P(Rows, RotatedText,
                         ::testing::Values(AngleRow{"left_to_right", 0, true, true, true},
                                           AngleRow{"upwards", 90, true, false, false},
                                           AngleRow{"upside_down", 180, false, false, true},
                                           AngleRow{"downwards", 270, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RotatedText, SizeFollowsTheDeviceResolution) {
  // The same 8 points are 11 pixels on the screen and about 67 on a 600 DPI printer.
  auto inkHeight = [](int dotsPerMeter) {
    QImage image = WhiteCanvas(800, 300);
    image.setDotsPerMeterY(dotsPerMeter);
    Paint(image, [](QPainter& painter) {
      TextOutRotated(painter, 10, 10, 0, "Arial", "H", 8, Qt::black);
    });
    return InkBounds(image).height();
  };
  const int screen = inkHeight(3780), printer = inkHeight(23622);
  EXPECT_GE(screen, 7);
  EXPECT_LE(screen, 11);
  EXPECT_NEAR(static_cast<double>(printer) / screen, 600.0 / 96.0, 1.0);
}

TEST(RotatedText, LeavesTheBackgroundAndThePainterAlone) {
  QImage image = WhiteCanvas(200, 100, Qt::blue);
  QPen pen(Qt::green, 3);
  QBrush brush(Qt::yellow);
  Paint(image, [&](QPainter& painter) {
    painter.setPen(pen);
    painter.setBrush(brush);
    TextOutRotated(painter, 10, 10, 0, "Arial", "    ", 20, Qt::red);
    TextOutRotatedStyled(painter, {QPoint(10, 50), 0, "Arial", ".", 20, {700}, Qt::red});
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.brush(), brush);
  });
  // Blanks draw nothing; the dot covers only its own pixels, low in its cell.
  QRect ink = InkBounds(image, Qt::blue);
  ASSERT_FALSE(ink.isNull());
  EXPECT_GE(ink.top(), 60);
  EXPECT_LE(ink.width(), 8) << Describe(ink).toStdString();
}

TEST(RotatedText, StylesChangeTheInk) {
  auto ink = [](bool strikeOut, bool underline, std::int32_t weight) {
    QImage image = WhiteCanvas(300, 100);
    Paint(image, [&](QPainter& painter) {
      const FontStyle style{weight, false, underline, strikeOut};
      TextOutRotatedStyled(painter, {QPoint(10, 10), 0, "Arial", "mmm", 20, style, Qt::black});
    });
    return CountPixels(image, image.rect(), [](QColor c) { return c.value() < 128; });
  };
  const int plain = ink(false, false, 400);
  EXPECT_GT(ink(false, false, 700), plain);
  EXPECT_GT(ink(true, false, 400), plain);
  EXPECT_GT(ink(false, true, 400), plain);
}

TEST(RotatedText, Utf8TextIsDecoded) {
  QImage plain = WhiteCanvas(), accented = WhiteCanvas();
  Paint(plain, [](QPainter& p) { TextOutRotated(p, 10, 10, 0, "Arial", "e", 20, Qt::black); });
  Paint(accented,
        [](QPainter& p) { TextOutRotated(p, 10, 10, 0, "Arial", "\xC3\xA9", 20, Qt::black); });
  // An e with an acute accent reaches higher than the plain e.
  EXPECT_LT(InkBounds(accented).top(), InkBounds(plain).top());
}

TEST(MeasureText, GivesTheAdvanceAndTheCellHeight) {
  QImage image = WhiteCanvas();
  QPainter painter(&image);
  TextSize one = MeasureText(painter, "Arial", 8, "W");
  TextSize three = MeasureText(painter, "Arial", 8, "WWW");
  EXPECT_NEAR(three.Width, 3 * one.Width, 2);  // advances are not whole pixels
  EXPECT_GE(one.Height, 11);                   // the cell holds the 11 pixel em and the leading
  EXPECT_LE(one.Height, 14);
  EXPECT_EQ(MeasureText(painter, "Arial", 0, "W").Width, 0);
}

}  // namespace
}  // namespace kalvaro
