/*
 * Compares the open library with a second one through the whole main window, then reads the result
 * tree and the overlay on the sheet. The fixture writes the second library, a scripted answer
 * names its file, and the menu command consumes that answer while it runs, so the answer must be
 * queued first. Painting and layout wait for the event loop, so events are processed before
 * geometry or the effects of a repaint are checked.
 */
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "main_window_fixture.h"
#include "viewer/compare_panel.h"
#include "viewer/review_overlay.h"

namespace kalvaro::testing {
namespace {

class ComparePanelTest : public MainWindowTest {
 protected:
  // The fixture's gates library as it was before: "or.mod" had its part BOX at (40, 20).
  std::string PutOldLibrary() {
    std::string before = ModelFile("or");
    // This text must occur in what ModelFile writes for "or": otherwise find gives npos and
    // replace throws std::out_of_range.
    const std::string place = "0;5;20,20,0,0;";
    before.replace(before.find(place), place.size(), "0;5;40,20,0,0;");
    return PutLibrary("old.mtr", {{"and.mod", ModelFile("and", {"half"}, {"half", "nothere"})},
                                  {"or.mod", before},
                                  {"half.mod", ModelFile("half")},
                                  {"ListModel.tre", "Gates\r\n\tand.mod\r\n\tor.mod\r\n"}});
  }

  int OrangePixels() {
    const QImage image = window->Review()->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        // A range rather than one exact colour, so slightly blended pixels still count: (255, 140,
        // 0) does, (255, 200, 0) does not.
        const QColor c = image.pixelColor(x, y);
        count += c.red() > 230 && c.green() > 110 && c.green() < 170 && c.blue() < 60 ? 1 : 0;
      }
    return count;
  }
};

TEST_F(ComparePanelTest, ListsTheChangedModelAndShowsItsMovedComponentInReview) {
  OpenGatesLibrary();
  prompts.Choose(PutOldLibrary());
  Trigger("CompareLibrary1");
  ComparePanel* panel = window->CompareDock();
  ASSERT_TRUE(panel->isVisible());
  QTreeWidget* tree = panel->Tree();
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* model = tree->topLevelItem(0);
  EXPECT_EQ(model->text(0), QStringLiteral("\u25CF or.mod"));
  ASSERT_EQ(model->childCount(), 1);
  EXPECT_EQ(model->child(0)->text(0),
            QStringLiteral("component \"BOX\" moved: (40, 20) -> (20, 20)"));

  // Emitting the signal stands for the user's click, without needing the item's position on
  // screen.
  tree->itemClicked(model->child(0), 0);
  QApplication::processEvents();
  EXPECT_EQ(window->CurrentModelName(), "or.mod");
  EXPECT_EQ(window->MarkedComponents(), std::vector<int>{0});
  ASSERT_TRUE(window->Review()->Active());
  EXPECT_TRUE(window->Review()->isVisible());
  EXPECT_GT(OrangePixels(), 20);

  // The new page is what the sheet itself draws, so this choice hides the overlay; the old page
  // and the combined view need it.
  Find<QRadioButton>("ReviewNew")->click();
  EXPECT_FALSE(window->Review()->isVisible());
  Find<QRadioButton>("ReviewOld")->click();
  EXPECT_TRUE(window->Review()->isVisible());
  EXPECT_EQ(OrangePixels(), 0);  // the old page as it was, in its own colours
  // Back to the combined view, so that the overlay is due on screen and only the change of model
  // can hide it below.
  Find<QRadioButton>("ReviewBoth")->click();

  // Another model on show ends the review.
  window->TreeView()->Select(Entry("and.mod"));
  window->ShowSelectedModel();
  QApplication::processEvents();
  window->Sheet()->RepaintView();
  QApplication::processEvents();
  EXPECT_FALSE(window->Review()->isVisible());
  EXPECT_TRUE(prompts.AllAnswersUsed());
}

TEST_F(ComparePanelTest, SameLibraryShowsNoDifferencesAndABadFileIsTold) {
  const std::string path = OpenGatesLibrary();
  prompts.Choose(path);
  Trigger("CompareLibrary1");
  ASSERT_EQ(window->CompareDock()->Tree()->topLevelItemCount(), 1);
  EXPECT_EQ(window->CompareDock()->Tree()->topLevelItem(0)->text(0),
            QStringLiteral("No differences"));
  const std::filesystem::path bad = Scratch() / "bad.mtr";
  WriteFileAtomically(bad, "short");
  prompts.Choose(PathToUtf8(bad));
  // Counted before the command, so that only the texts this run adds are checked.
  const std::size_t told = prompts.Texts().size();
  Trigger("CompareLibrary1");
  ASSERT_EQ(prompts.Texts().size(), told + 2);  // the chooser, then the error
  EXPECT_NE(prompts.Texts().back().find("bad.mtr"), std::string::npos) << prompts.Texts().back();
}

TEST_F(ComparePanelTest, ReviewLeavesTheScrollBarsUncoveredAfterAZoom) {
  OpenGatesLibrary();
  prompts.Choose(PutOldLibrary());
  Trigger("CompareLibrary1");
  window->resize(1200, 900);
  QApplication::processEvents();
  ASSERT_TRUE(window->ShowComparedModel("or.mod"));
  SheetView* sheet = window->Sheet();
  QApplication::processEvents();
  // Without this check the bar could have been there from the start, and the zoom would prove
  // nothing.
  ASSERT_FALSE(sheet->VerticalBar()->isVisible());  // the page fits at the start
  for (int step = 0; step < 6; ++step)
    sheet->ZoomIn();
  QApplication::processEvents();
  ASSERT_TRUE(sheet->VerticalBar()->isVisible());
  ASSERT_TRUE(window->Review()->isVisible());
  // QRect::right() is left + width - 1, the last column inside: with the bar at x = 800 the
  // overlay must end at 799, with neither gap nor overlap.
  EXPECT_EQ(window->Review()->geometry().right(), sheet->VerticalBar()->geometry().left() - 1);
}

}  // namespace
}  // namespace kalvaro::testing
