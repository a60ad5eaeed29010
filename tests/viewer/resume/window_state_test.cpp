// The window as the user left it, at the next start; and a window that fits its screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QToolBar>
#include <memory>
#include <string>

#include "support/row_names.h"
#include "viewer/resume/window_state.h"
#include "viewer/window/main_window_fixture.h"

namespace kalvaro::testing {
namespace {

struct FitRow {
  const char* name;
  QRect wanted;
  QRect available;
  QRect expected;
};

class FitToScreen : public ::testing::TestWithParam<FitRow> {};

TEST_P(FitToScreen, KeepsWhatFitsAndCentresWhatDoesNot) {
  EXPECT_EQ(window_state::FitToScreen(GetParam().wanted, GetParam().available),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FitToScreen,
    ::testing::Values(
        FitRow{"Inside", {100, 50, 1200, 800}, {0, 0, 1920, 1040}, {100, 50, 1200, 800}},
        FitRow{"WholeScreen", {0, 0, 1920, 1040}, {0, 0, 1920, 1040}, {0, 0, 1920, 1040}},
        // The first start's size on a small screen: nine tenths of it, centred.
        FitRow{"TooLarge", {0, 0, 2400, 1600}, {0, 0, 1400, 900}, {70, 45, 1260, 810}},
        FitRow{"TooWideOnly", {0, 0, 1600, 500}, {0, 0, 1000, 800}, {50, 150, 900, 500}},
        // Partly off the screen (a screen since removed, a smaller one): brought back whole.
        FitRow{"PartlyOff", {900, 600, 800, 500}, {0, 0, 1280, 1024}, {240, 262, 800, 500}},
        // A second screen right of the first.
        FitRow{"OtherScreen", {1800, 0, 3000, 1000}, {1920, 0, 1280, 1024}, {1984, 51, 1152, 922}},
        FitRow{"NoScreenArea", {10, 10, 300, 200}, {}, {10, 10, 300, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

class WindowStateTest : public MainWindowTest {
 protected:
  std::unique_ptr<QSettings> Settings() const {
    return std::make_unique<QSettings>(QString::fromStdString(PathToUtf8(Scratch("state.ini"))),
                                       QSettings::IniFormat);
  }

  // A second window, as the next start makes it, over the same settings.
  std::unique_ptr<MainWindow> NextStart(const char* folder) {
    auto next =
        std::make_unique<MainWindow>(prompts, std::make_unique<WorkingFolder>(Scratch(folder)));
    next->Resumer().UseSettings(Settings());
    next->show();
    QApplication::processEvents();
    return next;
  }

  static QRect Available(const MainWindow& shown) { return shown.screen()->availableGeometry(); }
};

// The fixture's window is 1200 x 800; the offscreen screen is smaller.
TEST_F(WindowStateTest, TheFirstStartFitsTheScreen) {
  std::unique_ptr<MainWindow> first = NextStart("first");
  ASSERT_GT(window->width(), Available(*first).width());
  EXPECT_TRUE(Available(*first).contains(first->geometry()));
}

TEST_F(WindowStateTest, TheNextStartRestoresPlaceSplittersAndToolBar) {
  std::unique_ptr<MainWindow> first = NextStart("first");
  first->resize(520, 380);
  first->move(30, 40);
  auto* sides = first->findChild<QSplitter*>(QStringLiteral("Splitter2"));
  sides->setSizes({150, 370});
  auto* left = first->findChild<QSplitter*>(QStringLiteral("Splitter1"));
  left->setSizes({120, 150});
  first->findChild<QAction*>(QStringLiteral("Show1"))->trigger();  // hides the tool bar
  QApplication::processEvents();
  const QList<int> sideSizes = sides->sizes();
  const QList<int> leftSizes = left->sizes();
  const QRect place = first->geometry();
  ASSERT_TRUE(first->close());

  std::unique_ptr<MainWindow> next = NextStart("next");
  EXPECT_EQ(next->geometry(), place);
  EXPECT_EQ(next->findChild<QSplitter*>(QStringLiteral("Splitter2"))->sizes(), sideSizes);
  EXPECT_EQ(next->findChild<QSplitter*>(QStringLiteral("Splitter1"))->sizes(), leftSizes);
  EXPECT_TRUE(next->findChild<QToolBar*>(QStringLiteral("ToolBar"))->isHidden());
  EXPECT_FALSE(next->findChild<QAction*>(QStringLiteral("Show1"))->isChecked());
}

// A refused close keeps the window, and keeps nothing of it.
TEST_F(WindowStateTest, ARefusedCloseStoresNothing) {
  std::unique_ptr<MainWindow> first = NextStart("first");
  first->Doc().Session().SetModified(true);
  prompts.AnswerWith(Answer::Cancel);
  EXPECT_FALSE(first->close());
  EXPECT_FALSE(Settings()->contains(QStringLiteral("Window/Geometry")));
  first->Doc().Session().SetModified(false);
}

}  // namespace
}  // namespace kalvaro::testing
