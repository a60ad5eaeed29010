// The marks Find, Where Used and Compare put over the sheet: round what the part draws, its
// texts included, and never too small to see.
#include "viewer/sheet/mark_overlay.h"

#include <gtest/gtest.h>

#include <QImage>

#include "model/symbols/units.h"
#include "viewer/sheet/sheet_view_fixture.h"

namespace kalvaro {
namespace {

class MarkOverlayTest : public SheetViewTest {
 protected:
  void Mark(const std::vector<std::string>& lines, int component) {
    settings.Zoom = 10;
    settings.ShowGrid = false;
    Show(lines);
    overlay = std::make_unique<MarkOverlay>(*document, view.get());
    overlay->SetMarks({component});
  }

  // Where a sheet point in description units lands on the view.
  QPoint At(int x, int y) const {
    return InView(QPoint(static_cast<int>(Placement(x, 10)), static_cast<int>(Placement(y, 10))));
  }

  QRect Box() const {
    const std::vector<QRect> boxes = overlay->MarkedBoxes();
    return boxes.size() == 1 ? boxes.front() : QRect();
  }

  std::unique_ptr<MarkOverlay> overlay;
};

// A note is only its text, on a box of its colour (red here): the frames' titles.
const std::vector<std::string> kNotePage = {
    "5,0,-1,0,0,0,200,100,0,0,0,0,0,0,0,0,1",
    "0;-21;20,20,0,0;0,0,0;4,1,Counter,0,0,0,255,0,0,0,0,0,0,0,0,0,0;",
    "E,0,10,10;601,1;0,0;",
};

QRect RedInk(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == QColor(255, 0, 0)) box |= QRect(x, y, 1, 1);
  return box;
}

TEST_F(MarkOverlayTest, AMarkedNoteCoversItsText) {
  Mark(kNotePage, 0);
  // Near the note: the sheet's border is red too.
  const QRect near(At(20, 20) - QPoint(8, 8), QSize(150, 40));
  const QRect ink = RedInk(view->ViewImage().copy(near)).translated(near.topLeft());
  ASSERT_GT(ink.width(), 20);
  EXPECT_TRUE(Box().contains(ink))
      << "mark " << Box().x() << ", " << Box().y() << " " << Box().width() << " x "
      << Box().height() << "; text " << ink.x() << ", " << ink.y() << " " << ink.width() << " x "
      << ink.height();
}

// A gate's name stands above it and its value text below: the mark holds both.
TEST_F(MarkOverlayTest, AMarkedGateHoldsItsTexts) {
  Mark(GatePageLines(2, 400), 0);
  const QRect box = Box();
  ASSERT_FALSE(box.isNull());
  EXPECT_LE(box.top(), At(20, 15).y()) << "the name at 5 units above";
  EXPECT_GT(box.bottom(), At(20, 45).y()) << "the value text at 25 units below";
}

// At the smallest zoom a part may be a few pixels: its ring is still large enough to see.
TEST_F(MarkOverlayTest, TheRingIsNeverTooSmallToSee) {
  Mark({"5,0,-1,0,0,0,200,100,0,0,0,0,0,0,0,0,0", "0;5;20,20,0,0;0,0,0;0;",
        "DOT,1,1,1;601,1;0,0;1,0,0,0,0;0,0,1,1;"},
       0);
  ASSERT_LT(Box().width(), 10);
  QImage image(view->size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  overlay->render(&image);
  QRect orange;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == QColor(255, 140, 0)) orange |= QRect(x, y, 1, 1);
  EXPECT_GE(orange.width(), 28);
  EXPECT_GE(orange.height(), 28);
  EXPECT_TRUE(orange.contains(Box()));
}

}  // namespace
}  // namespace kalvaro
