/*
 * Runs the report windows on small pages and model records built in memory: the structure table,
 * the lists of parts and ports with their drawn picture, the list of used models, and copying from
 * these tables. Each report is mostly tested through its Fill function, which needs no open
 * window; the Show functions run under a watch that closes a modal dialog. Prompts are scripted,
 * so errors are recorded instead of stopping the run. Pictures are checked pixel by pixel against
 * colours chosen in the symbols.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

#include "drawing/page_reader.h"
#include "drawing/text_measure.h"
#include "library/reports.h"
#include "library/user_prompts.h"
#include "model/formats/model_record.h"
#include "support/model_file_builder.h"
#include "viewer/dialogs/description_dialog.h"
#include "viewer/dialogs/model_uses_report.h"
#include "viewer/dialogs/parts_dialog.h"
#include "viewer/dialogs/structure_window.h"
#include "viewer/dialogs/table_copy.h"

namespace kalvaro {
namespace {

using kalvaro::testing::ModelFileBuilder;

const QColor kMoney = QColor::fromRgb(kMoneyGreen);

// A box filled red (0x0000FF as the files write colours) with a black outline and one pin.
std::string RedBox(const std::string& name, int width, int height) {
  // The box starts at x = 5 because the pin takes the units from 0 to 5, so width must be more
  // than 5 for a box with an area.
  const std::string w = std::to_string(width), h = std::to_string(height);
  return name + ",2," + w + "," + h + ";601,1;0,0;1,255,0,0,0;5,0," + w + "," + h +
         ";7,P,1,0,0,0,0,0,0,0;0,5,5,5;";
}

PageData Page(const std::vector<std::string>& componentLines,
              const std::vector<std::string>& symbols) {
  // The header carries the index of the last component, so five components write 4. At least one
  // is needed: for an empty vector size() - 1 would wrap round to a huge number.
  std::vector<std::string> lines{"5," + std::to_string(componentLines.size() - 1) + ",-1"};
  lines.insert(lines.end(), componentLines.begin(), componentLines.end());
  lines.insert(lines.end(), symbols.begin(), symbols.end());
  return ParsePage(lines, "test page", 5, MakeTextMeasure(96)).Data;
}

// Two AND parts sharing a symbol, a NOT part and two input ports.
PageData GatesPage() {
  // The first field of each component picks its symbol by index, so U1 and U2 share symbol 0 and
  // both ports use symbol 2.
  return Page({"0;102;0,0,0,0;0,0,0;1,1,U1,0,0;", "0;102;40,0,0,0;0,0,0;1,1,U2,0,0;",
               "1;108;80,0,0,0;0,0,0;1,1,U3,0,0;", "2;-11;0,40,0,0;0,0,0;1,1,A0,0,0;",
               "2;-11;0,60,0,0;0,0,0;1,1,A1,0,0;"},
              {RedBox("AND", 20, 10), RedBox("NOT", 10, 10), RedBox("IN", 10, 4)});
}

std::vector<QString> ListTexts(const QListWidget& list) {
  std::vector<QString> texts;
  for (int i = 0; i < list.count(); ++i)
    texts.push_back(list.item(i)->text());
  return texts;
}

// Closes whatever modal dialog opens, and remembers that one did: a command that must not
// show its window fails the test instead of hanging it.
class ModalWatch final {
 public:
  ModalWatch() {
    // The watch must be made before the command it guards. The poll is only queued here and runs
    // once an event loop does, which is the loop of the modal dialog if one opens.
    QTimer::singleShot(0, &context_, [this] { Poll(); });
  }
  bool Shown() const { return shown_; }

 private:
  void Poll() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      shown_ = true;
      modal->close();
      // Polling ends with the first dialog, so a second command needs a new watch.
      return;
    }
    // At most 50 polls with 10 ms between them, about half a second of a running event loop.
    if (++polls_ < 50) QTimer::singleShot(10, &context_, [this] { Poll(); });
  }
  QObject context_;  // cancels the polls when the watch goes
  bool shown_ = false;
  int polls_ = 0;
};

TEST(StructureWindow, ShowsOneRowPerPartUnderTheThreeTitles) {
  ModelFileBuilder builder;
  // Twelve parts, so that the numbers pass from one digit to two: index 8 is "Part 09" and index 9
  // "Part  10", with a second blank.
  for (int i = 0; i < 12; ++i)
    builder.Part("U" + std::to_string(i), 102, {1, 2, 3});
  StructureWindow window;
  window.FillRows(ModelStructureRows(ReadModelRecord(builder.Bytes(), "m.mod")));

  QTableWidget& grid = *window.StringGrid();
  ASSERT_EQ(grid.columnCount(), 3);
  EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), QString::fromUtf8("N\xC2\xB0"));
  EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), "Type Part");
  EXPECT_EQ(grid.horizontalHeaderItem(2)->text(), "Pins Structe");
  EXPECT_EQ((std::vector<int>{grid.columnWidth(0), grid.columnWidth(1), grid.columnWidth(2)}),
            (std::vector<int>{64, 169, 327}));
  EXPECT_EQ(grid.rowHeight(0), 24);
  EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
  ASSERT_EQ(grid.rowCount(), 12);
  EXPECT_EQ(grid.item(8, 0)->text(), "Part 09");
  EXPECT_EQ(grid.item(9, 0)->text(), "Part  10");
  EXPECT_EQ(grid.item(11, 1)->text(), "AND ");
  EXPECT_EQ(grid.item(11, 2)->text(), "Pins=[ 1 2 3]");

  // A later run rewrites every row.
  window.FillRows({{"Part 01", "NOT ", "Pins=[]"}});
  // The eleven rows left over from the first run must be gone, not just blank.
  ASSERT_EQ(grid.rowCount(), 1);
  EXPECT_EQ(grid.item(0, 2)->text(), "Pins=[]");
}

TEST(StructureWindow, NamesTheSelectedTabAndKeepsTheLastNameWithoutOne) {
  StructureWindow window;
  EXPECT_EQ(window.windowTitle(), "Model Structur by Gates (Text)");
  EXPECT_EQ(window.Caption()->text(), "Model Structur by Gates (Text)");
  window.NameTab(QStringLiteral("adder"));
  // No name means no tab is selected, and that must not undo the name set before.
  window.NameTab(std::nullopt);
  EXPECT_EQ(window.windowTitle(), "Model Structur by Gates: adder");
  EXPECT_EQ(window.Caption()->text(), "Model Structur by Gates: adder");
}

TEST(StructureWindow, WithoutAModelOnShowTheWindowStaysHidden) {
  StructureWindow window;
  ModalWatch watch;
  ShowModelStructure(window, nullptr, QStringLiteral("adder"));
  EXPECT_FALSE(watch.Shown());
  // The name passed in must not reach the caption either: a null model ends the command before it
  // changes the window.
  EXPECT_EQ(window.windowTitle(), "Model Structur by Gates (Text)");
}

class PartsDialogTest : public ::testing::Test {
 protected:
  // Declared before the dialog, which is constructed with it; members are built in this order and
  // destroyed in the reverse one.
  ScriptedUserPrompts prompts_;
  PartsDialog dialog_{prompts_};
};

TEST_F(PartsDialogTest, ListsEachPartSymbolOnceAndDrawsTheFirstInAFrame) {
  const PageData page = GatesPage();
  dialog_.FillPartsUses(page, QStringLiteral("adder"));

  EXPECT_EQ(dialog_.windowTitle(), "Parts uses by:adder");
  EXPECT_EQ(dialog_.ListCaption()->text(), "List Parts");
  EXPECT_EQ(ListTexts(*dialog_.ListParts()), (std::vector<QString>{"AND", "NOT"}));
  // The lines stand in the same order as the list, so a row number finds its symbol here. Symbol 2
  // is missing because only ports use it.
  EXPECT_EQ(dialog_.ElementLines(),
            (std::vector<std::string>{page.SymbolLines[0], page.SymbolLines[1]}));
  EXPECT_EQ(dialog_.ListParts()->currentRow(), 0);

  const QImage& picture = dialog_.PartPicture();
  ASSERT_EQ(picture.size(), QSize(185, 169));
  // The four corners and the middle of the bottom edge, enough to show a frame that runs along the
  // picture's rim.
  for (QPoint p : {QPoint(0, 0), QPoint(184, 0), QPoint(0, 168), QPoint(184, 168), QPoint(92, 168)})
    EXPECT_EQ(picture.pixelColor(p), kMoney) << p.x() << "," << p.y();
  EXPECT_EQ(picture.pixelColor(3, 160), QColor(Qt::white));
  // AND is 20 x 10 units: zoom 43, so its box spans x 8 + 43 ... 8 + 172 and y 8 ... 8 + 86.
  EXPECT_EQ(picture.pixelColor(100, 50), QColor(Qt::red));
  // Five units cover 43 pixels after a margin of 8. The box's right edge at 20 units falls on 8 +
  // 4 * 43 = 180, and its bottom at 10 units on 8 + 2 * 43 = 94, so the next check at y = 98 lies
  // just below it.
  EXPECT_EQ(picture.pixelColor(8 + 172, 50), QColor(Qt::black));
  EXPECT_EQ(picture.pixelColor(100, 8 + 90), QColor(Qt::white));
}

// At a ratio of 2 the picture has twice the pixels each way and the same drawing on them:
// nearly every pixel of the ratio-1 picture has its colour in its 2 x 2 block (the finer
// picture may place an edge half a pixel off).
TEST_F(PartsDialogTest, RatioTwoDrawsThePictureWithTwiceThePixels) {
  dialog_.FillPartsUses(GatesPage(), std::nullopt);
  // Taken as a copy because PartPicture returns a reference, which would show the new picture
  // after the ratio changes.
  const QImage single = dialog_.PartPicture().copy();
  dialog_.SetPixelRatio(2);
  const QImage& twice = dialog_.PartPicture();
  ASSERT_EQ(twice.size(), QSize(370, 338));
  EXPECT_EQ(twice.devicePixelRatio(), 2);
  EXPECT_EQ(twice.pixelColor(0, 0), kMoney);
  // The same spot as (100, 50) in the single picture, with both coordinates doubled.
  EXPECT_EQ(twice.pixelColor(200, 100), QColor(Qt::red)) << "inside the AND box";
  int same = 0;
  for (int y = 0; y < single.height(); ++y)
    for (int x = 0; x < single.width(); ++x) {
      const QRgb colour = single.pixel(x, y);
      same += colour == twice.pixel(2 * x, 2 * y) || colour == twice.pixel(2 * x + 1, 2 * y) ||
              colour == twice.pixel(2 * x, 2 * y + 1) ||
              colour == twice.pixel(2 * x + 1, 2 * y + 1);
    }
  // Of 185 * 169 = 31265 pixels more than 30952 must match, which leaves room for 312 that differ.
  EXPECT_GT(same, single.width() * single.height() * 99 / 100);
}

TEST_F(PartsDialogTest, ListsEveryPortWithItsOwnLineAndDrawsTheClickedItem) {
  const PageData page = GatesPage();
  dialog_.FillPortsUses(page, QStringLiteral("adder"));
  EXPECT_EQ(dialog_.windowTitle(), "Ports uses by:adder");
  EXPECT_EQ(dialog_.ListCaption()->text(), "List Ports");
  EXPECT_EQ(ListTexts(*dialog_.ListParts()), (std::vector<QString>{"In[A0]", "In[A1]"}));
  // Unlike parts, ports are not merged by symbol: two ports with the same symbol give two entries
  // with the same line.
  EXPECT_EQ(dialog_.ElementLines(),
            (std::vector<std::string>{page.SymbolLines[2], page.SymbolLines[2]}));

  dialog_.FillPartsUses(page, std::nullopt);
  EXPECT_EQ(dialog_.windowTitle(), "Ports uses by:adder") << "no tab selected: the caption stays";
  const QImage andPicture = dialog_.PartPicture();
  // Changing the current row takes the same path as a click in the list.
  dialog_.ListParts()->setCurrentRow(1);
  EXPECT_NE(dialog_.PartPicture(), andPicture) << "clicking NOT draws NOT";
  dialog_.ListParts()->setCurrentRow(0);
  EXPECT_EQ(dialog_.PartPicture(), andPicture);
  EXPECT_TRUE(prompts_.Records().empty());
}

TEST_F(PartsDialogTest, AnEmptyPageLeavesTheListEmptyAndThePictureAsItWas) {
  dialog_.FillPartsUses(GatesPage(), std::nullopt);
  const QImage before = dialog_.PartPicture();
  dialog_.FillPartsUses(PageData{}, std::nullopt);
  EXPECT_EQ(dialog_.ListParts()->count(), 0);
  EXPECT_TRUE(dialog_.ElementLines().empty());
  EXPECT_EQ(dialog_.PartPicture(), before);
  // Row 0 does not exist in an empty list; the call must do nothing rather than read past the end.
  dialog_.DrawPartPicture(0);
  EXPECT_EQ(dialog_.PartPicture(), before);
}

TEST_F(PartsDialogTest, ASymbolOfWidthZeroIsReportedAndTheDialogStaysHidden) {
  const PageData page =
      Page({"0;102;0,0,0,0;0,0,0;1,1,U1,0,0;", "1;102;40,0,0,0;0,0,0;1,1,U2,0,0;"},
           {RedBox("AND", 20, 10), RedBox("FLAT", 0, 10)});
  {
    ModalWatch watch;
    dialog_.ShowPortsUses(page, std::nullopt);
    // FLAT belongs to a part, so the list of ports never draws it and has no error to report.
    EXPECT_TRUE(watch.Shown()) << "a page without ports still opens the dialog";
  }
  const QImage before = dialog_.PartPicture();
  ModalWatch watch;
  // Here FLAT is the first item, the one drawn while filling, so the failure comes before the
  // dialog would open.
  dialog_.ShowPartsUses(Page({"0;102;0,0,0,0;0,0,0;1,1,U2,0,0;"}, {RedBox("FLAT", 0, 10)}),
                        std::nullopt);
  EXPECT_FALSE(watch.Shown());
  ASSERT_EQ(prompts_.Records().size(), 1u);
  EXPECT_NE(prompts_.Records()[0].Text.find("FLAT"), std::string::npos)
      << prompts_.Records()[0].Text;
  EXPECT_EQ(dialog_.PartPicture(), before);

  // A click on the bad item in an open dialog reports it too, and the dialog goes on.
  dialog_.FillPartsUses(page, std::nullopt);
  dialog_.ListParts()->setCurrentRow(1);
  EXPECT_EQ(prompts_.Records().size(), 2u);
}

TEST(ModelUsesReport, ListsTheUsedModelsOnTheOneTabShown) {
  const ModelRecord model =
      ReadModelRecord(ModelFileBuilder().UsedModel("counter").UsedModel("adder").Bytes(), "c.mod");
  DescriptionDialog dialog;
  // The name of the library entry goes before the file name, so the caption says Counter and not
  // c.
  FillModelUses(dialog, ModelUsesRows(model), ModelUsesName("Counter", model.FileName));

  EXPECT_EQ(dialog.windowTitle(), "List of model uses by [Counter]:");
  EXPECT_EQ(dialog.Pages()->tabText(0), "Model uses:");
  EXPECT_FALSE(dialog.Pages()->isTabVisible(1));
  EXPECT_EQ(dialog.ValueList()->horizontalHeaderItem(0)->text(), QString::fromUtf8("N\xC2\xB0"));
  EXPECT_EQ(dialog.ValueList()->horizontalHeaderItem(1)->text(), "Model name");
  EXPECT_EQ(dialog.ValueRows(),
            (std::vector<DescriptionDialog::Row>{{"1", "counter"}, {"2", "adder"}}));
}

TEST(ModelUsesReport, AModelWithoutUsedModelsShowsOneEmptyRowAndNoEntryNamesTheFile) {
  auto file = ModelFileBuilder().Part("U1", 102).WriteTemp();
  DescriptionDialog dialog;
  FillModelUses(dialog, ModelUsesRows(LoadModelRecord(file.Name())),
                ModelUsesName(QString(), file.Name()));
  // The part U1 is not a used model, so it adds no row, and the dialog keeps its blank one.
  EXPECT_EQ(dialog.ValueRows(), (std::vector<DescriptionDialog::Row>{{"", ""}}));
  EXPECT_EQ(dialog.windowTitle(),
            "List of model uses by [" + QString::fromStdString(file.Path().stem().string()) + "]:");
}

TEST(ModelUsesReport, WithoutAModelOnShowNoDialogShows) {
  ModalWatch watch;
  ShowModelUses(nullptr, nullptr, "model", "model.mod");
  EXPECT_FALSE(watch.Shown());
}

// Ctrl+C copies the selection as tab-separated rows, or the whole table with its titles.
TEST(TableCopy, CtrlCPutsTheRowsOnTheClipboardAsTabSeparatedText) {
  StructureWindow window;
  window.FillRows({{"Part 01", "AND ", "Pins=[ 3 5 7]"}, {"Part 02", "NOT ", "Pins=[]"}});
  QTableWidget& grid = *window.StringGrid();
  window.show();
  grid.setFocus();
  // Emptied first, so that text left from an earlier copy cannot satisfy the check.
  QGuiApplication::clipboard()->clear();

  QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QString::fromUtf8("N\xC2\xB0\tType Part\tPins Structe\n"
                              "Part 01\tAND \tPins=[ 3 5 7]\n"
                              "Part 02\tNOT \tPins=[]\n"));

  grid.selectRow(1);
  QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
  // A selection is copied without the column titles, which belong only to the copy of the whole
  // table.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Part 02\tNOT \tPins=[]\n");

  grid.clearSelection();
  // The arguments are top, left, bottom, right: this selects row 0, column 1, and the next call
  // row 1, column 2. Together they span two rows by two columns, hence two cells on each line.
  grid.setRangeSelected(QTableWidgetSelectionRange(0, 1, 0, 1), true);
  grid.setRangeSelected(QTableWidgetSelectionRange(1, 2, 1, 2), true);
  EXPECT_EQ(TableText(grid), "AND \t\n\tPins=[]\n")
      << "the rectangle the selection spans, its unselected cells empty";
}

TEST(TableCopy, TheListOfPartsCopiesItsNames) {
  ScriptedUserPrompts prompts;
  PartsDialog dialog(prompts);
  dialog.FillPortsUses(GatesPage(), std::nullopt);
  // A selected item would narrow the copy to itself, so the selection is dropped to get both
  // names.
  dialog.ListParts()->clearSelection();
  EXPECT_EQ(TableText(*dialog.ListParts()), "In[A0]\nIn[A1]\n");
}

}  // namespace
}  // namespace kalvaro
