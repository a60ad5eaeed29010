#include "drawing/element_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "drawing/page_reader.h"
#include "page_fixture.h"

namespace kalvaro {
namespace {

using kalvaro::testing::Measure;

// A colour box (kind -21) at (20, 20), a selector (kind 147) far off the view, a thick wire
// at y = 100 and a thin one at y = 120 (scale 5), all drawn with an empty symbol.
Page ElementPage() {
  return ParsePage({"5,1,1,0,0,0,200,200,0,0,0,0,0,0,0,0,1",
                    "0;-21;20,20,0,0;0,0,0;4,1,Hi,0,0,0,255,0,0,0,0,0,0,0,0,0,0;",
                    "0;147;300,300,0,0;0,0,0;1,1,9,0,0;", "1;0;10,100;100,100;",
                    "1;1;10,120;100,120;", "E,0,10,10;601,1;0,0;"},
                   "elements.mod", 10, Measure());
}

QImage Paint(Page& page, const ViewSettings& settings) {
  QImage image(300, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintElements(painter, page, settings, image.size());
  return image;
}

int Count(const QImage& image, QRect area, const std::function<bool(QColor)>& test) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      count += test(image.pixelColor(x, y)) ? 1 : 0;
  return count;
}

TEST(ElementPainter, WiresInWireColourThickWhenBus) {
  Page page = ElementPage();
  ViewSettings settings;
  settings.Zoom = 10;
  QImage image = Paint(page, settings);
  const QColor blue(0, 0, 255);
  // Thick: Ceil(1.7 * 10 / 5) = 4 pixels across y = 200; thin: one pixel at y = 240.
  EXPECT_EQ(Count(image, QRect(100, 190, 1, 20), [&](QColor c) { return c == blue; }), 4);
  EXPECT_EQ(Count(image, QRect(100, 230, 1, 20), [&](QColor c) { return c == blue; }), 1);
}

TEST(ElementPainter, SingleColourModeDrawsWiresInTheSingleColour) {
  Page page = ElementPage();
  ViewSettings settings;
  settings.Zoom = 10;
  settings.AloneMode = true;
  settings.AloneColor = 0x00FF00;  // green
  QImage image = Paint(page, settings);
  EXPECT_EQ(image.pixelColor(100, 240), QColor(0, 255, 0));
}

TEST(ElementPainter, ColourBoxShowsTextZeroInverseOnTextsOneToThree) {
  Page page = ElementPage();
  ViewSettings settings;
  settings.Zoom = 10;
  QImage image = Paint(page, settings);
  // Text 0 at P(20) = 40 on a red box (255, 0, 0), written in cyan (0, 255, 255).
  QRect cell(40, 40, 12, 10);
  EXPECT_GT(Count(image, cell, [](QColor c) { return c == QColor(255, 0, 0); }), 20);
  EXPECT_GT(Count(image, cell, [](QColor c) { return c.red() < 100 && c.green() > 180; }), 0);
}

TEST(ElementPainter, NoTextsWhenTheHeaderHidesThem) {
  Page page = ElementPage();
  page.State.ShowTexts = false;
  ViewSettings settings;
  settings.Zoom = 10;
  QImage image = Paint(page, settings);
  EXPECT_EQ(Count(image, QRect(40, 40, 12, 10), [](QColor c) { return c != Qt::white; }), 0);
}

TEST(ElementPainter, StatesApplyToComponentsOffTheView) {
  Page page = ElementPage();
  ViewSettings settings;
  settings.Zoom = 10;
  Paint(page, settings);
  EXPECT_EQ(page.Data.Components[1].Vars[0].Text, "0");
}

// A display (kind 139) writes its value into its text element when painted: a long value
// reaches the view from a component whose own box lies left of it.
TEST(ElementPainter, ATextWrittenAtPaintIsDrawnBeyondTheBoxOfTheLayout) {
  const std::string value(30, 'W');
  Page page = ParsePage(
      {"5,0,-1,0,0,0,400,200,0,0,0,0,0,0,0,0,0", "0;139;0,0,0,0;0,0,0;1,1," + value + ",0,0;",
       "D,3,4,4;601,1;0,0;1,0,0,1,0;0,0,4,4;1,0,0,1,0;0,0,4,4;"
       "5,0,0,8,0,Arial,x,0,0,0;0,0,4,4;"},
      "display.mod", 5, Measure());
  page.State.ScrollX = 40;
  ViewSettings settings;
  QImage image = Paint(page, settings);
  EXPECT_GT(Count(image, QRect(0, 0, 120, 20), [](QColor c) { return c != Qt::white; }), 0);
}

TEST(ElementPainter, ScrollShiftsEverything) {
  Page page = ElementPage();
  page.State.ScrollX = 30;
  page.State.ScrollY = 100;
  ViewSettings settings;
  settings.Zoom = 10;
  QImage image = Paint(page, settings);
  EXPECT_EQ(image.pixelColor(70, 140), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(70, 240), Qt::white);
}

}  // namespace
}  // namespace kalvaro
