#include <QAccessible>
#include <QAccessibleInterface>
#include <QDialog>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "../window/main_window_fixture.h"
#include "viewer/panels/breadcrumb_bar.h"

namespace kalvaro {
namespace {

using testing::MainWindowTest;

// The sheet driven by the keys alone, as a user without a mouse or with a screen reader
// meets it: the gates library shows "and", whose page holds the part BOX at (20, 20) and the
// sub-models "half" and "nothere" to its right.
class SheetByKeys : public MainWindowTest {
 protected:
  SheetByKeys() {
    OpenGatesLibrary();
    window->activateWindow();
    window->TreeView()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
  }

  static QWidget* Focused() { return QApplication::focusWidget(); }
  // Through the window, as the keyboard sends it: shortcuts first, then the focus widget.
  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
  }
  SheetView* Sheet() const { return window->Sheet(); }
  QAccessibleInterface* SheetObject() const {
    return QAccessible::queryAccessibleInterface(Sheet());
  }
  QString Path() const { return window->Breadcrumb()->Text(); }
};

TEST_F(SheetByKeys, TabGoesFromTheTreeToTheSheetWhichIsNamedAfterItsPage) {
  Press(Qt::Key_Tab);
  ASSERT_EQ(Focused(), Sheet());
  EXPECT_EQ(Sheet()->KeyboardCursor(), -1);
  EXPECT_EQ(SheetObject()->text(QAccessible::Name), "Page of and, 3 parts");
  EXPECT_FALSE(SheetObject()->text(QAccessible::Description).isEmpty());
}

// Reading order: BOX, then the sub-models left to right; after the last part Tab goes on to
// the used models' tabs, and Shift+Tab walks back to the sheet itself.
TEST_F(SheetByKeys, TabStepsThroughThePartsInReadingOrderThenLeaves) {
  Press(Qt::Key_Tab);
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) {
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), Sheet()) << i;
    names.push_back(StatusPanel(4).toStdString());
    EXPECT_TRUE(Sheet()->DescriptionAction()->isEnabled());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"BOX", "half", "nothere"}));
  Press(Qt::Key_Backtab);
  EXPECT_EQ(StatusPanel(4), "half");
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), window->Tabs());
}

TEST_F(SheetByKeys, CtrlTabLeavesTheSheetPastItsParts) {
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Focused(), window->Tabs());
}

TEST_F(SheetByKeys, EnterOnASubModelEntersItAsADoubleClickDoes) {
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  ASSERT_EQ(StatusPanel(4), "half");
  Press(Qt::Key_Return);
  EXPECT_EQ(Path(), "and \u203A half");
  EXPECT_EQ(Sheet()->KeyboardCursor(), -1) << "a new page starts without a cursor";
}

TEST_F(SheetByKeys, EnterOnAPartOpensItsDescription) {
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  QString opened;
  QTimer::singleShot(0, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) {
        opened = dialog->windowTitle();
        dialog->reject();
      }
  });
  Press(Qt::Key_Return);
  EXPECT_TRUE(opened.contains("BOX")) << opened.toStdString();
}

TEST_F(SheetByKeys, ShiftF10AndTheMenuKeyOpenThePopupWithZoomSteps) {
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  QMenu* popup = Sheet()->PopupMenu();
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
    // The popup runs its own loop: a timer looks for it there and closes it.
    bool shown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (!popup->isVisible()) return;
      shown =
          popup->actions().size() == 10 &&
          popup->geometry().intersects(QRect(Sheet()->mapToGlobal(QPoint(0, 0)), Sheet()->size()));
      popup->close();
    });
    poll.start(10);
    QTimer::singleShot(3000, popup, &QMenu::close);  // never left open by a failure
    Press(key, modifiers);
    EXPECT_TRUE(shown) << key;
  }
}

// Zoomed in, the page overflows the view: the arrow and Page keys and End move it.
TEST_F(SheetByKeys, ArrowPageAndEndKeysScrollThePage) {
  for (int i = 0; i < 12; ++i)
    Sheet()->ZoomIn();
  Press(Qt::Key_Tab);
  QScrollBar* down = Sheet()->VerticalBar();
  QScrollBar* across = Sheet()->HorizontalBar();
  ASSERT_FALSE(down->isHidden());
  ASSERT_FALSE(across->isHidden());
  const int top = down->value(), left = across->value();
  Press(Qt::Key_Down);
  EXPECT_EQ(down->value(), top + down->singleStep());
  Press(Qt::Key_Right);
  EXPECT_EQ(across->value(), left + across->singleStep());
  Press(Qt::Key_PageDown);
  EXPECT_EQ(down->value(), top + down->singleStep() + down->pageStep());
  Press(Qt::Key_Up);
  Press(Qt::Key_Left);
  EXPECT_EQ(across->value(), left);
  Press(Qt::Key_End);
  EXPECT_EQ(down->value(), down->maximum());
}

// A screen reader reads the page part by part: each component is a child of the sheet with
// its name and kind, and the keyboard's cursor is the focused one.
TEST_F(SheetByKeys, EachPartIsAChildOfTheSheetForAScreenReader) {
  Press(Qt::Key_Tab);
  QAccessibleInterface* sheet = SheetObject();
  ASSERT_GE(sheet->childCount(), 3);
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i)
    names.push_back(sheet->child(i)->text(QAccessible::Name).toStdString());
  EXPECT_EQ(names, (std::vector<std::string>{"BOX", "half", "nothere"}));
  EXPECT_EQ(sheet->child(1)->role(), QAccessible::Link);
  EXPECT_EQ(sheet->child(0)->role(), QAccessible::Graphic);
  EXPECT_TRUE(sheet->child(0)->text(QAccessible::Description).contains(", at "));
  EXPECT_EQ(sheet->indexOfChild(sheet->child(2)), 2);
  Press(Qt::Key_Tab);
  Press(Qt::Key_Tab);
  ASSERT_NE(sheet->focusChild(), nullptr);
  EXPECT_EQ(sheet->focusChild()->text(QAccessible::Name), "half");
  EXPECT_TRUE(sheet->focusChild()->state().focused);
  // The press action opens the part as Enter does.
  sheet->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Path(), "and \u203A half");
}

}  // namespace
}  // namespace kalvaro
