/*
 * Drives a real main window and checks that its tree, tabs, caption, status panels and zoom box
 * agree with the document behind it. A test first puts a small library in place and opens it. It
 * then acts through the tree and the navigator, a tab change, a menu action or mouse events sent
 * to the sheet, and reads the result back from the widgets and from `Doc()`. The selected tree
 * entry and the model on show are checked separately, because a group entry, a tab or a missing
 * file makes them differ. Messages are gathered in `prompts`, so a test can demand an exact list
 * of them or none.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <string>
#include <vector>

#include "support/row_names.h"
#include "viewer/window/main_window_fixture.h"

namespace kalvaro::testing {
namespace {

// The caption before anything is opened has a space between the brackets, while the tests for New
// and for an empty library expect "Model Show []". The two texts are compared exactly, so they
// can't be merged into one.
TEST_F(MainWindowTest, StartsEmptyWithStartSettingsShown) {
  EXPECT_EQ(Caption(), "Model Show [ ]");
  EXPECT_EQ(Find<QLineEdit>("Edit_Zoom")->text(), "5%");
  EXPECT_EQ(StatusPanel(4), "Page 01");
  EXPECT_TRUE(Find<QAction>("ShowGride")->isChecked());
  EXPECT_FALSE(Find<QAction>("ShowGrideLine")->isChecked());
  EXPECT_FALSE(Find<QAction>("Colorlone1")->isChecked());
  EXPECT_TRUE(Find<QAction>("ShowSubBlock1")->isChecked());
  EXPECT_TRUE(Find<QAction>("Save2")->isChecked());
  EXPECT_FALSE(Find<QAction>("Removed1")->isEnabled());
  EXPECT_TRUE(Find<QAction>("ToolButton_defult")->isChecked());
  EXPECT_TRUE(Find<QAction>("ToolButton5")->isChecked());
  EXPECT_TRUE(window->TreeView()->model()->rowCount() == 0);
}

// Opening has to select and show a model without any click. The page has three components but
// there are only two tabs: component 1, half, has a tab, while component 2, nothere, has none. The
// double-click tests below rely on this difference.
TEST_F(MainWindowTest, OpeningShowsTheFirstModelEntryAndItsCaption) {
  const std::string path = OpenGatesLibrary();
  EXPECT_EQ(SelectedText(), "and.mod");
  EXPECT_EQ(window->Doc().CurrentModelName(), "and.mod");
  EXPECT_EQ(Caption(), QString::fromStdString(path) + " :Model Show [ and.mod ]");
  EXPECT_EQ(TabTexts(), (std::vector<QString>{"and", "half"}));
  EXPECT_EQ(window->Tabs()->currentIndex(), 0);
  // An assertion that ends the test here, since the next check indexes the second component.
  ASSERT_EQ(window->Doc().CurrentPage().Data.Components.size(), 3u);
  EXPECT_EQ(window->Doc().CurrentPage().Data.Components[1].Name, "half");
  EXPECT_TRUE(Find<QAction>("Removed1")->isEnabled());
  EXPECT_TRUE(prompts.Records().empty());
}

TEST_F(MainWindowTest, TheCaptionOfAShownModelMarksUnsavedChanges) {
  const std::string path = OpenGatesLibrary();
  // The flag is set before the other entry is shown, and the caption is read only afterwards, so
  // the leading "* " is checked on a caption for a newly shown model.
  window->Doc().Session().SetModified(true);
  window->TreeView()->Select(Entry("or.mod"));
  window->Navigator().ShowSelectedModel();
  EXPECT_EQ(Caption(), "* " + QString::fromStdString(path) + " :Model Show [ or.mod ]");
}

TEST_F(MainWindowTest, AMissingModelIsToldAndThePageStays) {
  // The tree text lists b.mod but the library holds no such file, which is what makes the model
  // missing.
  PutLibrary("lost.mtr", {{"a.mod", ModelFile("a")}, {"ListModel.tre", "a.mod\r\nb.mod\r\n"}});
  window->OpenAtStart({PathToUtf8(Scratch() / "lost.mtr")});
  const std::size_t shown = window->Doc().CurrentPage().Data.Components.size();
  // The icon pass made b.mod a group entry; a stale icon still names it a model entry.
  window->Doc().Session().Tree().setData(Entry("b.mod"), ModelTree::kModelIcon,
                                         ModelTree::kIconRole);
  window->TreeView()->Select(Entry("b.mod"));
  window->Navigator().ShowSelectedModel();
  // Comparing the whole vector also demands that the message appears exactly once. The double
  // space is part of the expected text.
  EXPECT_EQ(prompts.Texts(),
            std::vector<std::string>{"This model not exist  you must imported to list models"});
  EXPECT_EQ(window->Doc().CurrentPage().Data.Components.size(), shown);
  // The name and the caption move on to the missing model even though the page still holds the
  // components of a.mod.
  EXPECT_EQ(window->Doc().CurrentModelName(), "b.mod");
  EXPECT_TRUE(Caption().endsWith(" :Model Show [ b.mod ]"));
}

// Next and Prev walk every entry in depth-first order, collapsed groups included; group
// entries are selected but show nothing.
class NextPrevTest : public MainWindowTest {
 protected:
  // The tabs in the tree text give the nesting: A holds a.mod and B, B holds b.mod, and c.mod
  // stands at top level. Depth-first order is therefore A, a.mod, B, b.mod, c.mod. The base
  // `SetUp` is not called, so `window` has to exist before this runs.
  void SetUp() override {
    PutLibrary("walk.mtr", {{"a.mod", ModelFile("a")},
                            {"b.mod", ModelFile("b")},
                            {"c.mod", ModelFile("c")},
                            {"ListModel.tre", "A\r\n\ta.mod\r\n\tB\r\n\t\tb.mod\r\nc.mod\r\n"}});
    window->OpenAtStart({PathToUtf8(Scratch() / "walk.mtr")});
    window->TreeView()->collapseAll();
  }
};

TEST_F(NextPrevTest, NextWithoutSelectionSelectsTheFirstEntryOnly) {
  // An invalid index clears the selection, so Next has no entry to start from.
  window->TreeView()->Select(QModelIndex());
  window->Navigator().ShowNextModel();
  EXPECT_EQ(SelectedText(), "A");
  EXPECT_EQ(window->Doc().CurrentModelName(), "a.mod");  // still the model opened first
}

TEST_F(NextPrevTest, NextAndPrevVisitEveryEntryInTreeOrder) {
  window->TreeView()->Select(Entry("A"));
  struct Step {
    bool next;
    const char* selected;
    const char* shown;
  };
  // Each step starts where the one before ended, so the order matters. Five times Next from A ends
  // on c.mod twice, because the last entry has no successor. Five times Prev then leads back and
  // stays on A in the same way. On B and A the shown model is the last one visited: b.mod after B
  // on the way up, a.mod after A.
  const std::vector<Step> steps = {
      {true, "a.mod", "a.mod"}, {true, "B", "a.mod"},      {true, "b.mod", "b.mod"},
      {true, "c.mod", "c.mod"}, {true, "c.mod", "c.mod"},  {false, "b.mod", "b.mod"},
      {false, "B", "b.mod"},    {false, "a.mod", "a.mod"}, {false, "A", "a.mod"},
      {false, "A", "a.mod"},
  };
  int i = 0;
  for (const Step& step : steps) {
    if (step.next) {
      window->Navigator().ShowNextModel();
    } else {
      window->Navigator().ShowPreviousModel();
    }
    EXPECT_EQ(SelectedText(), step.selected) << "step " << i;
    EXPECT_EQ(window->Doc().CurrentModelName(), step.shown) << "step " << i;
    ++i;
  }
}

// The page follows the entry each key leads to; a group entry leaves the page as it is.
TEST_F(NextPrevTest, AKeyShowsTheModelEntryItSelects) {
  // Arrow keys in a tree view move over visible rows only, and `SetUp` collapsed the groups.
  // Without this, Up from c.mod would skip b.mod.
  window->TreeView()->expandAll();
  window->TreeView()->setFocus();
  window->TreeView()->Select(Entry("c.mod"));
  window->Navigator().ShowSelectedModel();
  struct Step {
    Qt::Key key;
    const char* selected;
    const char* shown;
  };
  // Home selects the group A straight from c.mod, so the page stays on c.mod until Down reaches
  // a.mod.
  const std::vector<Step> steps = {
      {Qt::Key_Up, "b.mod", "b.mod"}, {Qt::Key_Up, "B", "b.mod"},
      {Qt::Key_Up, "a.mod", "a.mod"}, {Qt::Key_End, "c.mod", "c.mod"},
      {Qt::Key_Home, "A", "c.mod"},   {Qt::Key_Down, "a.mod", "a.mod"},
  };
  int i = 0;
  for (const Step& step : steps) {
    // `sendEvent` delivers at once and does not take ownership, so an event on the stack is enough
    // and the checks below see its effect.
    QKeyEvent press(QEvent::KeyPress, step.key, Qt::NoModifier);
    QApplication::sendEvent(window->TreeView(), &press);
    EXPECT_EQ(SelectedText(), step.selected) << "step " << i;
    EXPECT_EQ(window->Doc().CurrentModelName(), step.shown) << "step " << i;
    EXPECT_TRUE(Caption().endsWith(QStringLiteral("[ %1 ]").arg(step.shown))) << "step " << i;
    ++i;
  }
}

TEST_F(MainWindowTest, ATabShowsItsSubModelWithTheSubModelCaption) {
  const std::string path = OpenGatesLibrary();
  // Tab 0 names the opened model itself, so the first used model is at index 1. The caption takes
  // the bare tab name, while the document's model name carries ".mod".
  window->Tabs()->setCurrentIndex(1);
  EXPECT_EQ(window->Doc().CurrentModelName(), "half.mod");
  EXPECT_EQ(window->Doc().CurrentPage().Data.Components.size(), 1u);
  EXPECT_EQ(Caption(), QString::fromStdString(path) + " :Sub Model [ half ]");
  EXPECT_EQ(SelectedText(), "and.mod");  // the tree keeps its entry
}

TEST_F(MainWindowTest, ATabNamingAMissingModelStillTakesTheSubModelCaption) {
  // top names gone as a used model, which is enough to get a tab even though the library has no
  // gone.mod.
  PutLibrary("part.mtr",
             {{"top.mod", ModelFile("top", {"gone"})}, {"ListModel.tre", "top.mod\r\n"}});
  window->OpenAtStart({PathToUtf8(Scratch() / "part.mtr")});
  window->Tabs()->setCurrentIndex(1);
  EXPECT_EQ(prompts.Texts(),
            std::vector<std::string>{"This model not exist  you must imported to list models"});
  EXPECT_TRUE(Caption().endsWith(" :Sub Model [ gone ]"));
  EXPECT_EQ(window->Doc().CurrentPage().Data.Components.size(), 1u);  // top's page stays
}

TEST_F(MainWindowTest, AModelThatUsesNothingKeepsItsPageWithoutTabs) {
  // The builder is given no used model, not even the model itself, so there is no name to make a
  // tab from. The page still has its one component.
  PutLibrary("bare.mtr", {{"bare.mod", ModelFileBuilder()
                                           .SavedSymbol(BlockSymbol("bare"))
                                           .Schematic("5,0,-1,0,0,0,400,300,0,0,0")
                                           .Schematic(ComponentLine(0, 5, 20, 20))
                                           .Schematic(BlockSymbol("BOX"))
                                           .Bytes()},
                          {"ListModel.tre", "bare.mod\r\n"}});
  window->OpenAtStart({PathToUtf8(Scratch() / "bare.mtr")});
  EXPECT_EQ(window->Tabs()->count(), 0);
  EXPECT_EQ(window->Doc().CurrentPage().Data.Components.size(), 1u);
  EXPECT_TRUE(Caption().endsWith(" :Model Show [ bare.mod ]"));
}

// A double-click on a sub-model component opens the tab of that name, or tells what the
// component holds when no tab has its name.
TEST_F(MainWindowTest, DoubleClickOnASubModelOpensItsTab) {
  const std::string path = OpenGatesLibrary();
  const QPoint half = ComponentCentre(1);
  // The move comes first so that the sheet has a component under the pointer before the
  // double-click arrives.
  SendToSheet(QEvent::MouseMove, half);
  ASSERT_TRUE(window->Sheet()->OverComponent());
  EXPECT_EQ(StatusPanel(4), "half");
  SendToSheet(QEvent::MouseButtonDblClick, half, Qt::LeftButton);
  EXPECT_EQ(window->Tabs()->currentIndex(), 1);
  EXPECT_EQ(window->Doc().CurrentModelName(), "half.mod");
  EXPECT_EQ(Caption(), QString::fromStdString(path) + " :Sub Model [ half ]");
}

TEST_F(MainWindowTest, DoubleClickOnASubModelWithoutATabDescribesIt) {
  OpenGatesLibrary();
  const QPoint nothere = ComponentCentre(2);
  SendToSheet(QEvent::MouseMove, nothere);
  ASSERT_TRUE(window->Sheet()->OverComponent());
  QString described;
  // The description dialog runs its own event loop, so the double-click below does not return
  // until the dialog closes. The timer must be set beforehand: it fires inside that loop, notes
  // the title and accepts the dialog. If no dialog is open when it fires, `described` stays empty
  // and the title check fails.
  QTimer::singleShot(0, [&described] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      described = dialog->windowTitle();
      static_cast<QDialog*>(dialog)->accept();
    }
  });
  SendToSheet(QEvent::MouseButtonDblClick, nothere, Qt::LeftButton);
  EXPECT_EQ(described, "Description Structure [nothere]");
  EXPECT_EQ(window->Tabs()->currentIndex(), 0);
  EXPECT_EQ(window->Doc().CurrentModelName(), "and.mod");
}

TEST_F(MainWindowTest, ThePointerAndTheZoomReachTheStatusBarAndTheZoomBox) {
  OpenGatesLibrary();
  // At the start zoom of 5, pixel (12, 7) gives 12 / 5 = 2.40 and 7 / 5 = 1.40, and the current
  // cell is the whole part, (2,1). No component lies there, so the last panel is empty.
  SendToSheet(QEvent::MouseMove, QPoint(12, 7));
  EXPECT_EQ(StatusPanel(1), "X= 2.40");
  EXPECT_EQ(StatusPanel(2), "Y= 1.40");
  EXPECT_EQ(StatusPanel(3), "Current: (2,1)");
  EXPECT_EQ(StatusPanel(4), "");

  Trigger("ZoomIn1");
  EXPECT_TRUE(Find<QAction>("ToolButton_Zoom")->isChecked());
  // Press and release fall on the same pixel, making a plain click with the zoom tool. It takes
  // the zoom from 5 to 10, and the box and the stored setting must agree.
  SendToSheet(QEvent::MouseButtonPress, QPoint(12, 7), Qt::LeftButton);
  SendToSheet(QEvent::MouseButtonRelease, QPoint(12, 7), Qt::LeftButton);
  EXPECT_EQ(Find<QLineEdit>("Edit_Zoom")->text(), "10%");
  EXPECT_EQ(window->Doc().Session().Settings().Zoom, 10);
  EXPECT_FALSE(window->Doc().Session().Modified());  // a zoom step is no change of the library
}

// Names beyond ASCII are Windows-1252 in the library; the tree, the caption, the tabs and the
// page show them as themselves, and a tab finds its model file under its UTF-8 name.
TEST_F(MainWindowTest, NamesBeyondAsciiShowAsThemselves) {
  // The literals are split because a hex escape takes every hex digit that follows: "\xDCber"
  // would swallow the b and the e. File names are given in UTF-8 (é is C3 A9), while the model
  // contents and the tree text use one byte (é is E9).
  const std::string path = PutLibrary("accents.mtr", {{"Caf\xC3\xA9.mod", ModelFile("Caf\xE9",
                                                                                    {"\xDC"
                                                                                     "ber"},
                                                                                    {"\xDC"
                                                                                     "ber"})},
                                                      {"\xC3\x9C"
                                                       "ber.mod",
                                                       ModelFile("\xDC"
                                                                 "ber")},
                                                      {"ListModel.tre",
                                                       "Gr\xF6\xDF"
                                                       "e\r\n\tCaf\xE9.mod\r\n"}});
  window->OpenAtStart({path});
  EXPECT_EQ(SelectedText(), QString::fromUtf8("Caf\xC3\xA9.mod"));
  EXPECT_EQ(window->Doc().CurrentModelName(), "Caf\xC3\xA9.mod");
  EXPECT_EQ(Caption(),
            QString::fromStdString(path) + QString::fromUtf8(" :Model Show [ Caf\xC3\xA9.mod ]"));
  EXPECT_EQ(TabTexts(),
            (std::vector<QString>{QString::fromUtf8("Caf\xC3\xA9"), QString::fromUtf8("\xC3\x9C"
                                                                                      "ber")}));
  ASSERT_EQ(window->Doc().CurrentPage().Data.Components.size(), 2u);
  EXPECT_EQ(window->Doc().CurrentPage().Data.Components[1].Name,
            "\xC3\x9C"
            "ber");

  window->Tabs()->setCurrentIndex(1);
  EXPECT_EQ(window->Doc().CurrentModelName(),
            "\xC3\x9C"
            "ber.mod");
  EXPECT_EQ(window->Doc().CurrentPage().Data.Components.size(), 1u);
  // A tab whose file is not found brings up a message, so an empty record confirms that the lookup
  // worked.
  EXPECT_TRUE(prompts.Records().empty());
}

}  // namespace
}  // namespace kalvaro::testing
