/*
 * Triggers the main window's view commands by their action names and compares the outcome in up to
 * three places: the check mark of the action, the settings of the session, and the flag that says
 * the library was modified. Tables of rows cover the grid, the block symbol method and the
 * colours; single tests cover sequences where one command depends on what went before. Commands
 * that ask for a colour take their answer from the scripted prompts, so the answer has to be
 * queued before the command is triggered.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QToolBar>
#include <optional>
#include <string>
#include <vector>

#include "support/row_names.h"
#include "viewer/window/main_window_fixture.h"

namespace kalvaro::testing {
namespace {

// Grid and grid lines exclude each other when set from the menu; only the grid lines count
// as a change of the library.
struct GridRow {
  // The items are triggered in this order; the three flags are the state after the last one.
  const char* name;
  std::vector<const char*> items;
  bool grid;
  bool lines;
  bool modified;
};

class GridTest : public MainWindowTest, public ::testing::WithParamInterface<GridRow> {};

TEST_P(GridTest, ChecksExcludeEachOtherAndOnlyGridLinesMarkTheLibrary) {
  // The commands toggle, so the outcome depends on the start: grid on, grid lines off, library
  // unmodified.
  for (const char* item : GetParam().items)
    Trigger(item);
  EXPECT_EQ(Find<QAction>("ShowGride")->isChecked(), GetParam().grid);
  EXPECT_EQ(Find<QAction>("ShowGrideLine")->isChecked(), GetParam().lines);
  // Check marks and settings are separate state, so both are compared; a command that updated one
  // alone would fail.
  EXPECT_EQ(window->Doc().Session().Settings().ShowGrid, GetParam().grid);
  EXPECT_EQ(window->Doc().Session().Settings().ShowGridLines, GetParam().lines);
  EXPECT_EQ(window->Doc().Session().Modified(), GetParam().modified);
}

// In grid_clears_lines the first command turns the grid off and the lines on, the second reverses
// both, and the mark from the first remains. Turning the lines off again does not bring the grid
// back.
INSTANTIATE_TEST_SUITE_P(
    Menu, GridTest,
    ::testing::Values(
        GridRow{"grid_off", {"ShowGride"}, false, false, false},
        GridRow{"grid_off_on", {"ShowGride", "ShowGride"}, true, false, false},
        GridRow{"lines_clear_grid", {"ShowGrideLine"}, false, true, true},
        GridRow{"grid_clears_lines", {"ShowGrideLine", "ShowGride"}, true, false, true},
        GridRow{
            "lines_off_leave_grid_off", {"ShowGrideLine", "ShowGrideLine"}, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ALibraryMayShowGridAndGridLinesBoth) {
  ViewSettings both;
  // ShowGrid keeps its default, which is on. The exclusion belongs to the menu commands, so
  // opening a library must not apply it to the saved flags.
  both.ShowGridLines = true;
  PutLibrary("both.mtr", {{"a.mod", ModelFile("a")}, {"ListModel.tre", "a.mod\r\n"}}, both);
  window->OpenAtStart({PathToUtf8(Scratch() / "both.mtr")});
  EXPECT_TRUE(Find<QAction>("ShowGride")->isChecked());
  EXPECT_TRUE(Find<QAction>("ShowGrideLine")->isChecked());
}

// The method of the block symbol marks the library only while a model is on show.
struct MethodRow {
  const char* name;
  bool modelShown;
  const char* item;
  BlockSymbolMethod method;
  bool modified;
};

class MethodTest : public MainWindowTest, public ::testing::WithParamInterface<MethodRow> {};

TEST_P(MethodTest, SetsTheMethodAndMarksTheLibraryWhenAModelIsShown) {
  // Without this the window has no model, yet the setting and the check mark must still change;
  // just the modified flag differs.
  if (GetParam().modelShown) OpenGatesLibrary();
  Trigger(GetParam().item);
  EXPECT_EQ(window->Doc().Session().Settings().Method, GetParam().method);
  EXPECT_TRUE(Find<QAction>(GetParam().item)->isChecked());
  EXPECT_EQ(window->Doc().Session().Modified(), GetParam().modified);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MethodTest,
    ::testing::Values(MethodRow{"data_shown", true, "Data1", BlockSymbolMethod::Data, true},
                      MethodRow{"sample_shown", true, "Sample1", BlockSymbolMethod::Sample, true},
                      MethodRow{"data_nothing_shown", false, "Data1", BlockSymbolMethod::Data,
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, TheMethodChangeDrawsTheBlockSymbolAgain) {
  OpenGatesLibrary();
  // Taken before the command, as the two pictures are compared to see that the symbol was redrawn
  // without opening the model again.
  const QImage before = window->BlockSymbol()->Picture();
  Trigger("Data1");
  // "and" has no symbol extras: Data builds its symbol from the ports instead of the saved one.
  EXPECT_NE(window->BlockSymbol()->Picture(), before);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{});
}

// Sheet and wire colours mark the library when chosen; a cancelled choice changes nothing.
struct ColorRow {
  const char* name;
  const char* item;
  // Empty stands for a cancelled prompt.
  std::optional<std::int32_t> chosen;
  // A pointer to member, so that the same test can read the sheet colour or the wire colour.
  std::int32_t ViewSettings::*setting;
  std::int32_t expected;
  bool modified;
};

class ColorTest : public MainWindowTest, public ::testing::WithParamInterface<ColorRow> {};

TEST_P(ColorTest, TakesTheChosenColour) {
  prompts.ChooseColorValue(GetParam().chosen);
  Trigger(GetParam().item);
  EXPECT_EQ(window->Doc().Session().Settings().*GetParam().setting, GetParam().expected);
  EXPECT_EQ(window->Doc().Session().Modified(), GetParam().modified);
  // Without this the cancel rows would also pass if the command did not ask at all.
  EXPECT_TRUE(prompts.AllAnswersUsed());
}

// The cancel rows expect the colours the settings start with.
INSTANTIATE_TEST_SUITE_P(
    Menu, ColorTest,
    ::testing::Values(ColorRow{"sheet", "SheetColor1", 255, &ViewSettings::SheetColor, 255, true},
                      ColorRow{"sheet_cancel", "SheetColor1", std::nullopt,
                               &ViewSettings::SheetColor, 15793151, false},
                      ColorRow{"wire", "WaireColor1", 65280, &ViewSettings::WireColor, 65280, true},
                      ColorRow{"wire_cancel", "WaireColor1", std::nullopt, &ViewSettings::WireColor,
                               16711680, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes through cancel, choose and turn off in one window, since the last part needs the mode the
// second one turned on.
TEST_F(MainWindowTest, AloneColourKeepsItsCheckOnlyWhenAColourWasChosen) {
  prompts.ChooseColorValue(std::nullopt);
  Trigger("Colorlone1");
  // Triggering a checkable action flips its check mark, so after a cancelled prompt the mark has
  // to be taken back.
  EXPECT_FALSE(Find<QAction>("Colorlone1")->isChecked());
  EXPECT_FALSE(window->Doc().Session().Modified());

  prompts.ChooseColorValue(128);
  Trigger("Colorlone1");
  EXPECT_TRUE(Find<QAction>("Colorlone1")->isChecked());
  EXPECT_EQ(window->Doc().Session().Settings().AloneColor, 128);
  EXPECT_TRUE(window->Doc().Session().Modified());

  // Cleared so that the check below sees the mark made by turning the mode off, not the one left
  // from choosing the colour.
  window->Doc().Session().SetModified(false);
  Trigger("Colorlone1");  // turning it off asks nothing
  EXPECT_FALSE(window->Doc().Session().Settings().AloneMode);
  EXPECT_TRUE(window->Doc().Session().Modified());
  EXPECT_TRUE(prompts.AllAnswersUsed());
}

// The panels and the tool bar show and hide without marking the library.
TEST_F(MainWindowTest, PanelsAndToolBarFollowTheirCommands) {
  Trigger("ShowSubBlock1");
  // isHidden tells the state of the panel itself, whereas isVisible would also depend on whether
  // its parents are on screen.
  EXPECT_TRUE(Find<QWidget>("Panel1")->isHidden());
  EXPECT_FALSE(window->Doc().Session().Settings().ShowBlockSymbol);
  Trigger("ShowSubBlock1");
  EXPECT_FALSE(Find<QWidget>("Panel1")->isHidden());

  Trigger("ToolButton5");
  EXPECT_TRUE(Find<QWidget>("Panel3")->isHidden());
  Trigger("ToolButton5");
  EXPECT_FALSE(Find<QWidget>("Panel3")->isHidden());

  Trigger("Show1");
  EXPECT_TRUE(Find<QToolBar>("ToolBar")->isHidden());
  EXPECT_FALSE(Find<QAction>("Show1")->isChecked());
  Trigger("Show1");
  EXPECT_FALSE(Find<QToolBar>("ToolBar")->isHidden());
  EXPECT_TRUE(Find<QAction>("Show1")->isChecked());
  // The flag is not reset in between, so this one check covers all six commands above.
  EXPECT_FALSE(window->Doc().Session().Modified());
}

}  // namespace
}  // namespace kalvaro::testing
