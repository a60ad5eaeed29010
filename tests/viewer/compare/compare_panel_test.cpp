#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "viewer/compare/compare_panel.h"
#include "viewer/compare/review_overlay.h"
#include "viewer/sheet/mark_overlay.h"
#include "viewer/window/main_window_fixture.h"

namespace kalvaro::testing {
namespace {

class ComparePanelTest : public MainWindowTest {
 protected:
  // The fixture's gates library as it was before: "or.mod" had its part BOX at (40, 20).
  // Without half.mod when asked: the open library then has it as a model added whole.
  std::string PutOldLibrary(bool withHalf = true) {
    std::string before = ModelFile("or");
    const std::string place = "0;5;20,20,0,0;";
    before.replace(before.find(place), place.size(), "0;5;40,20,0,0;");
    std::map<std::string, std::string> files{
        {"and.mod", ModelFile("and", {"half"}, {"half", "nothere"})},
        {"or.mod", before},
        {"ListModel.tre", "Gates\r\n\tand.mod\r\n\tor.mod\r\n"}};
    if (withHalf) files["half.mod"] = ModelFile("half");
    return PutLibrary("old.mtr", files);
  }

  template <class Test>
  int ReviewPixels(Test test) {
    const QImage image = window->Comparer().Review()->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
  }
  // The review colours: changed, removed, added.
  int OrangePixels() {
    return ReviewPixels([](const QColor& c) {
      return c.red() > 230 && c.green() > 110 && c.green() < 170 && c.blue() < 60;
    });
  }
  int RedPixels() {
    return ReviewPixels(
        [](const QColor& c) { return c.red() > 200 && c.green() < 40 && c.blue() < 40; });
  }
  int GreenPixels() {
    return ReviewPixels(
        [](const QColor& c) { return c.green() > 150 && c.red() < 40 && c.blue() < 40; });
  }

  QTreeWidgetItem* Row(const QString& part) {
    QTreeWidget* tree = window->Comparer().Dock()->Tree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      if (tree->topLevelItem(i)->text(0).contains(part)) return tree->topLevelItem(i);
    ADD_FAILURE() << "no row holds " << part.toStdString();
    return tree->topLevelItem(0);
  }

  QRect MarkedBox() {
    const std::vector<QRect> boxes = window->findChild<MarkOverlay*>()->MarkedBoxes();
    return boxes.size() == 1 ? boxes.front() : QRect();
  }
};

TEST_F(ComparePanelTest, ListsTheChangedModelAndShowsItsMovedComponentInReview) {
  OpenGatesLibrary();
  prompts.Choose(PutOldLibrary());
  Trigger("CompareLibrary");
  ComparePanel* panel = window->Comparer().Dock();
  ASSERT_TRUE(panel->isVisible());
  QTreeWidget* tree = panel->Tree();
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* model = tree->topLevelItem(0);
  EXPECT_EQ(model->text(0), QStringLiteral("\u25CF or.mod"));
  ASSERT_EQ(model->childCount(), 1);
  EXPECT_EQ(model->child(0)->text(0),
            QStringLiteral("component \"BOX\" moved: (40, 20) -> (20, 20)"));

  tree->itemClicked(model->child(0), 0);
  QApplication::processEvents();
  EXPECT_EQ(window->Doc().CurrentModelName(), "or.mod");
  EXPECT_EQ(window->Navigator().MarkedComponents(), std::vector<int>{0});
  ASSERT_TRUE(window->Comparer().Review()->Active());
  EXPECT_TRUE(window->Comparer().Review()->isVisible());
  EXPECT_GT(OrangePixels(), 20);

  Find<QRadioButton>("ReviewNew")->click();
  EXPECT_FALSE(window->Comparer().Review()->isVisible());
  Find<QRadioButton>("ReviewOld")->click();
  EXPECT_TRUE(window->Comparer().Review()->isVisible());
  EXPECT_EQ(OrangePixels(), 0);  // the old page as it was, in its own colours
  Find<QRadioButton>("ReviewBoth")->click();

  // Another model on show ends the review.
  window->TreeView()->Select(Entry("and.mod"));
  window->Navigator().ShowSelectedModel();
  QApplication::processEvents();
  window->Sheet()->RepaintView();
  QApplication::processEvents();
  EXPECT_FALSE(window->Comparer().Review()->isVisible());
  EXPECT_TRUE(prompts.AllAnswersUsed());
}

TEST_F(ComparePanelTest, AModelAddedOrRemovedWholeShowsAllGreenOrAllRed) {
  OpenGatesLibrary();
  // The old library lacked half.mod and had gone.mod.
  prompts.Choose(
      PutLibrary("old.mtr", {{"and.mod", ModelFile("and", {"half"}, {"half", "nothere"})},
                             {"or.mod", ModelFile("or")},
                             {"gone.mod", ModelFile("gone")},
                             {"ListModel.tre",
                              "Gates\r\n\tand.mod\r\n\tor.mod\r\n"
                              "\tgone.mod\r\n"}}));
  Trigger("CompareLibrary");

  window->Comparer().Dock()->Tree()->itemClicked(Row("half.mod"), 0);
  QApplication::processEvents();
  EXPECT_EQ(window->Doc().CurrentModelName(), "half.mod");
  ASSERT_TRUE(window->Comparer().Review()->isVisible());
  EXPECT_GT(GreenPixels(), 20);
  const int frame = RedPixels();  // the sheet's frame is red in any review

  window->Comparer().Dock()->Tree()->itemClicked(Row("gone.mod"), 0);
  QApplication::processEvents();
  EXPECT_EQ(window->Doc().CurrentModelName(), "gone.mod");
  ASSERT_TRUE(window->Comparer().Review()->isVisible());
  EXPECT_GT(RedPixels(), frame + 20);
  EXPECT_EQ(GreenPixels(), 0);
  // The new version has no page: an empty sheet, not the old page in its own colours.
  Find<QRadioButton>("ReviewNew")->click();
  EXPECT_TRUE(window->Comparer().Review()->isVisible());
  EXPECT_EQ(RedPixels(), frame);
  Find<QRadioButton>("ReviewBoth")->click();
  EXPECT_TRUE(prompts.AllAnswersUsed());
}

TEST_F(ComparePanelTest, TheOldViewMarksAMovedComponentAtItsOldPlace) {
  OpenGatesLibrary();
  prompts.Choose(PutOldLibrary());
  Trigger("CompareLibrary");
  window->Comparer().Dock()->Tree()->itemClicked(Row("or.mod")->child(0), 0);
  QApplication::processEvents();
  const QRect now = MarkedBox();
  ASSERT_FALSE(now.isNull());
  Find<QRadioButton>("ReviewOld")->click();
  const QRect before = MarkedBox();
  ASSERT_FALSE(before.isNull());
  // BOX stood at x 40 and now stands at 20: the old box lies further right, on one line.
  EXPECT_GT(before.left(), now.left());
  EXPECT_EQ(before.top(), now.top());
  Find<QRadioButton>("ReviewBoth")->click();
  EXPECT_EQ(MarkedBox(), now);
}

// A mark names a component of the page it was made on: another model on show, even one with
// a component of the same number, shows no mark.
TEST_F(ComparePanelTest, AMarkStaysWithItsModel) {
  OpenGatesLibrary();
  prompts.Choose(PutOldLibrary(false));
  Trigger("CompareLibrary");
  window->Comparer().Dock()->Tree()->itemClicked(Row("or.mod")->child(0), 0);
  QApplication::processEvents();
  ASSERT_FALSE(MarkedBox().isNull());
  window->Comparer().Dock()->Tree()->itemClicked(Row("half.mod"), 0);  // added whole
  QApplication::processEvents();
  EXPECT_EQ(window->Doc().CurrentModelName(), "half.mod");
  EXPECT_TRUE(window->findChild<MarkOverlay*>()->MarkedBoxes().empty());
}

// Another library opened: nothing of the comparison stays, in the dock or on the sheet.
TEST_F(ComparePanelTest, OpeningAnotherLibraryEndsTheComparison) {
  OpenGatesLibrary();
  prompts.Choose(PutOldLibrary());
  Trigger("CompareLibrary");
  window->Comparer().Dock()->Tree()->itemClicked(Row("or.mod")->child(0), 0);
  QApplication::processEvents();
  ASSERT_FALSE(MarkedBox().isNull());
  ASSERT_TRUE(window->Comparer().Review()->isVisible());

  window->OpenAtStart({PutOldLibrary()});
  QApplication::processEvents();
  EXPECT_FALSE(window->Comparer().Dock()->isVisible());
  EXPECT_EQ(window->Comparer().Dock()->Tree()->topLevelItemCount(), 0);
  EXPECT_FALSE(window->Comparer().Review()->isVisible());
  EXPECT_TRUE(window->findChild<MarkOverlay*>()->Marks().empty());
}

// A line too long for the dock scrolls sideways and shows whole under the pointer.
TEST_F(ComparePanelTest, LongLinesCanBeReadWhole) {
  OpenGatesLibrary();
  prompts.Choose(PutOldLibrary());
  Trigger("CompareLibrary");
  QTreeWidget* tree = window->Comparer().Dock()->Tree();
  QTreeWidgetItem* line = Row("or.mod")->child(0);
  EXPECT_EQ(line->toolTip(0), line->text(0));
  EXPECT_EQ(tree->textElideMode(), Qt::ElideNone);
  tree->resize(60, 200);
  QApplication::processEvents();
  EXPECT_GT(tree->horizontalScrollBar()->maximum(), 0);
}

// A page of three blocks U1 (20, 20), U2 (80, 20) and U3 (80, 60), each with its input pin
// at (0, 5), and one wire.
std::string WiredModel(const std::string& wire) {
  ModelFileBuilder builder;
  builder.UsedModel("or").Port("A", 11).BlockText("or").SymbolExtrasText(0, 0, 0, "");
  builder.SavedSymbol(BlockSymbol("or")).Schematic("5,2,0,0,0,0,400,300,0,0,0");
  builder.Schematic("0;5;20,20,0,0;0,0,0;1,1,U1,0,0;")
      .Schematic("0;5;80,20,0,0;0,0,0;1,1,U2,0,0;")
      .Schematic("0;5;80,60,0,0;0,0,0;1,1,U3,0,0;");
  return builder.Schematic(wire).Schematic(BlockSymbol("BOX")).Bytes();
}

// The wire from U1's pin went to U3 and goes to U2 now: the panel says so in words, and the
// line marks U1 without colouring it as changed, since the block itself is as it was.
TEST_F(ComparePanelTest, AConnectionLineReadsInWordsAndMarksItsPinsComponent) {
  const std::string tree = "Gates\r\n\tor.mod\r\n";
  window->OpenAtStart({PutLibrary(
      "new.mtr", {{"or.mod", WiredModel("1;1;20,25;80,25;")}, {"ListModel.tre", tree}})});
  QApplication::processEvents();
  prompts.Choose(PutLibrary(
      "old.mtr", {{"or.mod", WiredModel("2;1;20,25;20,65;80,65;")}, {"ListModel.tre", tree}}));
  Trigger("CompareLibrary");
  QTreeWidgetItem* model = Row("or.mod");
  ASSERT_GT(model->childCount(), 0);
  QTreeWidgetItem* connection = model->child(model->childCount() - 1);
  EXPECT_EQ(connection->text(0), QStringLiteral("U1 pin P now joins U2 pin P, was U3 pin P"));

  window->Comparer().Dock()->Tree()->itemClicked(connection, 0);
  QApplication::processEvents();
  EXPECT_EQ(window->Navigator().MarkedComponents(), std::vector<int>{0});
  ASSERT_TRUE(window->Comparer().Review()->isVisible());
  EXPECT_EQ(OrangePixels(), 0);
  EXPECT_GT(GreenPixels(), 20);  // the wire drawn anew
  EXPECT_TRUE(prompts.AllAnswersUsed());
}

TEST_F(ComparePanelTest, SameLibraryShowsNoDifferencesAndABadFileIsTold) {
  const std::string path = OpenGatesLibrary();
  prompts.Choose(path);
  Trigger("CompareLibrary");
  ASSERT_EQ(window->Comparer().Dock()->Tree()->topLevelItemCount(), 1);
  EXPECT_EQ(window->Comparer().Dock()->Tree()->topLevelItem(0)->text(0),
            QStringLiteral("No differences"));
  const std::filesystem::path bad = Scratch() / "bad.mtr";
  WriteFileAtomically(bad, "short");
  prompts.Choose(PathToUtf8(bad));
  const std::size_t told = prompts.Texts().size();
  Trigger("CompareLibrary");
  ASSERT_EQ(prompts.Texts().size(), told + 2);  // the chooser, then the error
  EXPECT_NE(prompts.Texts().back().find("bad.mtr"), std::string::npos) << prompts.Texts().back();
}

TEST_F(ComparePanelTest, ReviewLeavesTheScrollBarsUncoveredAfterAZoom) {
  OpenGatesLibrary();
  prompts.Choose(PutOldLibrary());
  Trigger("CompareLibrary");
  window->resize(1200, 900);
  QApplication::processEvents();
  ASSERT_TRUE(window->Comparer().ShowComparedModel("or.mod"));
  SheetView* sheet = window->Sheet();
  QApplication::processEvents();
  ASSERT_FALSE(sheet->VerticalBar()->isVisible());  // the page fits at the start
  for (int step = 0; step < 6; ++step)
    sheet->ZoomIn();
  QApplication::processEvents();
  ASSERT_TRUE(sheet->VerticalBar()->isVisible());
  ASSERT_TRUE(window->Comparer().Review()->isVisible());
  EXPECT_EQ(window->Comparer().Review()->geometry().right(),
            sheet->VerticalBar()->geometry().left() - 1);
}

}  // namespace
}  // namespace kalvaro::testing
