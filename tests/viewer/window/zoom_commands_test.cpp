// The "&Zoom" menu's jumps in the window: their keys, and the zoom box that follows them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "viewer/panels/model_tree_view.h"
#include "viewer/sheet/sheet_view.h"
#include "viewer/window/main_window_fixture.h"

namespace kalvaro::testing {
namespace {

// Sends keys to the tree or the sheet and reads the result from the zoom box, the selection and
// the document. Every test starts with an active window, an expanded tree and "or.mod" selected.
class ZoomCommandsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    OpenGatesLibrary();
    window->activateWindow();
    // A widget has the keyboard focus only in an active window, so the hasFocus checks depend on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->TreeView()->expandAll();
    window->TreeView()->Select(Entry("or.mod"));
  }

  QString ZoomBox() const { return Find<QLineEdit>("Edit_Zoom")->text(); }
};

TEST_F(ZoomCommandsTest, HomeStaysTheTreesWhileTheTreeHasTheFocus) {
  window->TreeView()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->TreeView()->hasFocus(); }));
  // The selection moves from "or.mod" to "Gates", while the zoom box still reads 5%, so the key
  // did not reach the zoom.
  QTest::keyClick(window->TreeView(), Qt::Key_Home);
  EXPECT_EQ(SelectedText(), "Gates");
  EXPECT_EQ(ZoomBox(), "5%");
}

TEST_F(ZoomCommandsTest, HomeFitsTheDrawingOnceTheSheetHasTheFocus) {
  QTest::mouseClick(window->Sheet(), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(window->Sheet()->hasFocus()) << "a click gives the sheet the keyboard";
  QTest::keyClick(window->Sheet(), Qt::Key_Home);
  EXPECT_NE(ZoomBox(), "5%");
  EXPECT_EQ(ZoomBox(), QString::number(window->Doc().Session().Settings().Zoom) + "%");
  EXPECT_EQ(SelectedText(), "or.mod");
  EXPECT_FALSE(window->Doc().Session().Modified()) << "a zoom is no change of the library";
}

TEST_F(ZoomCommandsTest, CtrlZeroShowsAHundredPercent) {
  window->TreeView()->setFocus();
  // The key goes to the tree, yet the page's zoom changes, unlike plain Home above.
  QTest::keyClick(window->TreeView(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(ZoomBox(), "100%");
  EXPECT_EQ(window->Doc().CurrentPage().Zoom, 100);
  // Starting from 100% lets the check below notice that the fit took effect.
  Trigger("ZoomToFit");
  EXPECT_NE(ZoomBox(), "100%") << "the menu item works wherever the focus is";
}

}  // namespace
}  // namespace kalvaro::testing
