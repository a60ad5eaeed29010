// The menus and the tool bar as users and their scripts meet them: every item's object name,
// caption, shortcut, picture, check mark, exclusive group and enabling at start, in order.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/row_names.h"
#include "viewer/panels/painted_icons.h"
#include "viewer/window/command.h"
#include "viewer/window/main_window_fixture.h"

namespace kalvaro::testing {
namespace {

// The name of the tool picture the icon shows, found by comparing pixels, so that a swapped
// picture shows as well as a missing one.
std::string PictureName(const QIcon& icon) {
  // An empty result makes Line leave out the `icon=` field. A picture that is there but matches
  // nothing in the table gives "unknown" instead, so it still differs from the expected row.
  if (icon.isNull()) return "";
  static const std::pair<ToolPicture, const char*> kPictures[] = {
      {ToolPicture::Pointer, "Pointer"},     {ToolPicture::ZoomIn, "ZoomIn"},
      {ToolPicture::ZoomOut, "ZoomOut"},     {ToolPicture::Next, "Next"},
      {ToolPicture::Prev, "Prev"},           {ToolPicture::Import, "Import"},
      {ToolPicture::Extract, "Extract"},     {ToolPicture::Delete, "Delete"},
      {ToolPicture::PartsUses, "PartsUses"}, {ToolPicture::PortsUses, "PortsUses"},
      {ToolPicture::Structure, "Structure"}, {ToolPicture::Panel, "Panel"},
      {ToolPicture::Back, "Back"},           {ToolPicture::Forward, "Forward"},
      {ToolPicture::Undo, "Undo"},           {ToolPicture::Redo, "Redo"},
  };
  // QIcon has no comparison of its own, so both sides are drawn at 16 x 16 and compared as images.
  // The first match in table order wins: two tool pictures that drew the same pixels would both go
  // by the earlier name.
  const QImage image = icon.pixmap(16, 16).toImage();
  for (const auto& [picture, name] : kPictures)
    if (ToolIcon(picture).pixmap(16, 16).toImage() == image) return name;
  return "unknown";
}

// One menu line: `-` for a separator, `> Name "Title"` for a sub-menu, else the action's
// name, "caption", then what it has of shortcut, picture, check mark, group and enabling.
std::string Line(const QAction& action) {
  // The fields come in a fixed order and a missing one leaves no trace. An action EditUndo with
  // caption "&Undo", shortcut Ctrl+Z and the Undo picture, neither checkable nor grouped and not
  // enabled, gives `EditUndo "&Undo" Ctrl+Z icon=Undo disabled`. Changing a field's form here
  // means changing the expected rows of both the menu test and the tool bar test.
  if (action.isSeparator()) return "-";
  // A sub-menu is named by its menu, not by the action that opens it, and its items are not
  // expanded; they need a MenuRow of their own.
  if (const QMenu* menu = action.menu()) {
    return "> " + menu->objectName().toStdString() + " \"" + menu->title().toStdString() + "\"";
  }
  std::string line = action.objectName().toStdString() + " \"" + action.text().toStdString() + "\"";
  // Gives the primary shortcut alone, so further ones do not appear in the line. The portable form
  // keeps the text the same on each platform and in each language.
  if (!action.shortcut().isEmpty())
    line += " " + action.shortcut().toString(QKeySequence::PortableText).toStdString();
  const std::string picture = PictureName(action.icon());
  if (!picture.empty()) line += " icon=" + picture;
  if (action.isCheckable()) line += action.isChecked() ? " checked" : " unchecked";
  // A group is known by the object name of its first action, so its members print the same word:
  // Save2, Data1 and Sample1 all end in `group=Save2`. The action at hand belongs to the group, so
  // the list has a first element. Reordering a group changes the lines of all its members.
  if (const QActionGroup* group = action.actionGroup()) {
    line += (group->isExclusive() ? " group=" : " open-group=") +
            group->actions().value(0)->objectName().toStdString();
  }
  if (!action.isEnabled()) line += " disabled";
  return line;
}

// Keeps the order of the actions and drops none. Visibility is not part of a line, so a hidden
// action is listed like a shown one.
std::vector<std::string> Lines(const QList<QAction*>& actions) {
  std::vector<std::string> lines;
  for (const QAction* action : actions)
    lines.push_back(Line(*action));
  return lines;
}

// Searches depth first, testing a menu's own title before the menus inside it, and returns the
// first match or null. The title must match exactly, its `&` included. "Method to Show sub block"
// is not on the menu bar: it is found by descending into "&Show".
const QMenu* MenuTitled(const QList<QAction*>& actions, const QString& title) {
  for (const QAction* action : actions) {
    const QMenu* menu = action->menu();
    if (menu == nullptr) continue;
    if (menu->title() == title) return menu;
    if (const QMenu* inner = MenuTitled(menu->actions(), title)) return inner;
  }
  return nullptr;
}

TEST_F(MainWindowTest, TheMenuBarHoldsItsMenusInOrder) {
  std::vector<std::string> titles;
  for (const QAction* action : window->menuBar()->actions())
    titles.push_back(action->text().toStdString());
  EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "&Pages", "&Show", "&Zoom", "&Go",
                                              "&Nets", "&Help"}));
}

// The name becomes the suffix of the test's name, so it has to be unique among the rows and made
// of letters, digits or underscores. The title finds the menu, and the lines are what Line must
// give for its actions, top to bottom.
struct MenuRow {
  const char* name;
  const char* title;
  std::vector<std::string> lines;
};

// Each row runs as a test of its own with a newly made window, so the check marks and enabling it
// sees are those before a library is opened.
class MenuLayout : public MainWindowTest, public ::testing::WithParamInterface<MenuRow> {};

TEST_P(MenuLayout, ListsItsItemsInOrder) {
  const QMenu* menu =
      MenuTitled(window->menuBar()->actions(), QString::fromLatin1(GetParam().title));
  // Stops here when the title is not found, since the next line dereferences the menu.
  ASSERT_NE(menu, nullptr) << GetParam().title;
  EXPECT_EQ(Lines(menu->actions()), GetParam().lines);
}

// Comparison is exact, in text, order and number: an added item, a changed caption or a lost
// trailing blank fails the row. To read one, `Save2 "Save" checked group=Save2` is a checkable
// action, now checked, in an exclusive group whose first action is Save2. Raw strings let the
// quotes round the captions stand unescaped. A row with an empty list demands an empty menu.
INSTANTIATE_TEST_SUITE_P(
    Menus, MenuLayout,
    ::testing::Values(
        MenuRow{"File",
                "&File",
                {
                    R"(New1 "&New")",
                    R"(Open "&Open" Ctrl+O)",
                    R"(> OpenRecent "Open Recent")",
                    R"(OpenInNewWindow "Open in New &Window..." Ctrl+Shift+O)",
                    R"(Save1 "&Save" Ctrl+S)",
                    R"(SaveAs1 "Save &As..." Ctrl+A)",
                    "-",
                    R"(CompareLibrary "Compare with Library...")",
                    "-",
                    R"(Print1 "&Print...")",
                    R"(PrintSetup1 "P&rint Setup..." Ctrl+R)",
                    R"(PrintPreview "Print Pre&view...")",
                    R"(Export "&Export..." Ctrl+E)",
                    R"(ExportLibrary "Export &Library...")",
                    "-",
                    R"(Exit1 "E&xit")",
                }},
        // Redo answers Ctrl+Y too (its second shortcut).
        MenuRow{"Edit",
                "&Edit",
                {
                    R"(EditUndo "&Undo" Ctrl+Z icon=Undo disabled)",
                    R"(EditRedo "&Redo" Ctrl+Shift+Z icon=Redo disabled)",
                    "-",
                    R"(CopyModels "&Copy" Ctrl+C)",
                    R"(PasteModels "&Paste" Ctrl+V)",
                }},
        MenuRow{"Pages",
                "&Pages",
                {
                    R"(Next1 "Next" Ctrl+N icon=Next)",
                    R"(Prev1 "Prev" Ctrl+P icon=Prev)",
                    "-",
                    R"(AddModel1 "Import Model" icon=Import)",
                    R"(Extractmodel1 "Extract model" icon=Extract)",
                    R"(Removed1 "Delet Model" Del icon=Delete disabled)",
                    R"(Refrech1 "Refresh ")",
                    R"(CheckLibrary "Check Library")",
                    "-",
                    R"(ModelUses1 "Model Uses")",
                    R"(Partsuses1 "Parts uses" icon=PartsUses disabled)",
                    R"(PortsUses1 "Ports Uses" icon=PortsUses disabled)",
                }},
        MenuRow{"Show",
                "&Show",
                {
                    R"(ShowGride "&Show Gride" checked)",
                    R"(ShowGrideLine "Show Gride L&ine" unchecked)",
                    "-",
                    R"(SheetColor1 "Sheet Color")",
                    R"(WaireColor1 "Waire Color")",
                    R"(Colorlone1 "Alone Color" unchecked)",
                    "-",
                    R"(ShowSubBlock1 "Show Sub Block" checked)",
                    R"(> Methodtoshowsubblock1 "Method to Show sub block")",
                    "-",
                    R"(ModelStructbyGates1 "Model Struct by Gates" icon=Structure disabled)",
                    R"(> ToolBar1 "Tool Bar")",
                }},
        MenuRow{"Method",
                "Method to Show sub block",
                {
                    R"(Save2 "Save" checked group=Save2)",
                    R"(Data1 "Data" unchecked group=Save2)",
                    R"(Sample1 "Sample" unchecked group=Save2)",
                }},
        MenuRow{"ToolBar", "Tool Bar", {R"(Show1 "Show" checked)"}},
        MenuRow{"Zoom",
                "&Zoom",
                {
                    R"(ZoomIn1 "Zoom In" Ctrl+I icon=ZoomIn)",
                    R"(ZoomOut1 "Zoom Out" icon=ZoomOut)",
                    "-",
                    R"(ZoomToFit "Zoom to Fit" Home)",
                    R"(ZoomActualSize "Zoom 100%" Ctrl+0)",
                }},
        MenuRow{"Go",
                "&Go",
                {
                    R"(GoBack "&Back" Alt+Left icon=Back disabled)",
                    R"(GoForward "&Forward" Alt+Right icon=Forward disabled)",
                    R"(GoUp "&Up" Alt+Up disabled)",
                    "-",
                    R"(FindOnPage "F&ind..." Ctrl+F)",
                    R"(FindInLibrary "Find in &Library..." Ctrl+Shift+F)",
                    "-",
                    R"(WhereUsed "&Where Used" Ctrl+U)",
                    R"(FilterModels "Filter &Models" Ctrl+L)",
                }},
        MenuRow{"Nets",
                "&Nets",
                {
                    R"(HighlightNet "&Highlight Net" Ctrl+H)",
                    R"(NetsReport "&Nets..." Ctrl+Shift+N)",
                }},
        // The libraries opened and saved come here; the fixture's window has none yet.
        MenuRow{"OpenRecent", "Open Recent", {}},
        MenuRow{"Help",
                "&Help",
                {
                    R"(Contents1 "&Contents" F1)",
                    R"(SearchforHelpOn1 "Index...")",
                    R"(HowtoUseHelp1 "Introduction")",
                    R"(future1 "future in Tovrin")",
                    "-",
                    R"(About1 "&About...")",
                }}),
    [](const auto& info) { return std::string(info.param.name); });

// Alt+G then a letter must lead to one item: a letter two items share only highlights the
// first. The added menus (Edit, Go, Nets) have letters of their own.
TEST_F(MainWindowTest, TheAddedMenusGiveEachItemItsOwnLetter) {
  for (const char* title : {"&Edit", "&Go", "&Nets"}) {
    const QMenu* menu = MenuTitled(window->menuBar()->actions(), QString::fromLatin1(title));
    ASSERT_NE(menu, nullptr) << title;
    // Made anew for each menu, since a letter has to be unique within its own menu only: Edit and
    // Nets could share one.
    std::set<QChar> letters;
    for (const QAction* action : menu->actions()) {
      const QString text = action->text();
      const qsizetype at = text.indexOf(QLatin1Char('&'));
      // Passes over what has no letter to offer: separators, captions without `&`, and captions
      // that end in it. The last test also keeps the index below inside the text.
      if (action->isSeparator() || at < 0 || at + 1 >= text.size()) continue;
      // Case is folded because menu letters answer to either case. In Go, "&Forward" gives f and
      // "F&ind..." gives i, so both go in; a second f would make insert return false. Being an
      // EXPECT, it reports each clash, not just the first.
      EXPECT_TRUE(letters.insert(text[at + 1].toLower()).second)
          << title << ": " << text.toStdString();
    }
  }
}

// Each tool bar line: `-` for a separator, the object name of a widget, or the tool
// button's object name = the line of the action it shows.
TEST_F(MainWindowTest, TheToolBarListsItsButtonsInOrder) {
  const auto* bar = Find<QToolBar>("ToolBar");
  ASSERT_NE(bar, nullptr);
  std::vector<std::string> lines;
  for (QAction* action : bar->actions()) {
    const QWidget* widget = bar->widgetForAction(action);
    // Tested before the widget's name is looked at, so a separator prints as `-` whatever widget
    // the tool bar made for it.
    if (action->isSeparator()) {
      lines.push_back("-");
    } else if (widget == nullptr || action->objectName().isEmpty()) {
      // An action without an object name stands for a widget placed on the bar, so the widget's
      // own name is listed, as with Edit_Zoom. An action with no widget at all prints `?`, which
      // no expected line contains.
      lines.push_back(widget == nullptr ? "?" : widget->objectName().toStdString());
    } else {
      // Both names are kept because a button can show an action that a menu shows too:
      // ToolButton_GetPrev shows Prev1. The part after the equals sign is then the same line the
      // menu test expects.
      lines.push_back(widget->objectName().toStdString() + " = " + Line(*action));
    }
  }
  // Neighbouring literals with no comma between them join into one line. The first two make the
  // single entry for ToolButton_defult, and the blank at the end of the first separates `checked`
  // from `group=`. A comma put between them would make two entries and fail the test.
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                R"(ToolButton_defult = ToolButton_defult "Pointer" icon=Pointer checked )"
                R"(group=ToolButton_defult)",
                R"(ToolButton_Zoom = ToolButton_Zoom "Zoom In" icon=ZoomIn unchecked )"
                R"(group=ToolButton_defult)",
                R"(ToolButton_ZoomOut = ToolButton_ZoomOut "Zoom Out" icon=ZoomOut )"
                R"(unchecked group=ToolButton_defult)",
                "Edit_Zoom",
                "-",
                R"(ToolButton_GetPrev = Prev1 "Prev" Ctrl+P icon=Prev)",
                R"(ToolButton_GetNext = Next1 "Next" Ctrl+N icon=Next)",
                "-",
                R"(ToolButton_AddModel = AddModel1 "Import Model" icon=Import)",
                R"(ToolButton_ExtractModel = Extractmodel1 "Extract model" icon=Extract)",
                R"(ToolButton_deletModel = Removed1 "Delet Model" Del icon=Delete disabled)",
                "-",
                R"(ToolButtonUndo = EditUndo "&Undo" Ctrl+Z icon=Undo disabled)",
                R"(ToolButtonRedo = EditRedo "&Redo" Ctrl+Shift+Z icon=Redo disabled)",
                "-",
                R"(ToolButton_structmodel = ModelStructbyGates1 "Model Struct by Gates" )"
                R"(icon=Structure disabled)",
                R"(ToolButton_partsUses = Partsuses1 "Parts uses" icon=PartsUses disabled)",
                R"(ToolButton_portuses = PortsUses1 "Ports Uses" icon=PortsUses disabled)",
                "-",
                R"(ToolButton5 = ToolButton5 "Model list" icon=Panel checked)",
                "-",
                R"(ToolButtonBack = GoBack "&Back" Alt+Left icon=Back disabled)",
                R"(ToolButtonForward = GoForward "&Forward" Alt+Right icon=Forward disabled)",
            }));
}

// Adds to the set and never clears it, so that menus and tool bar can be gathered into one. The
// action that opens a sub-menu goes in along with the actions inside it.
void CollectMenuActions(const QList<QAction*>& actions, std::set<const QAction*>& into) {
  for (const QAction* action : actions) {
    into.insert(action);
    if (const QMenu* menu = action->menu()) CollectMenuActions(menu->actions(), into);
  }
}

// A command no menu and no tool button shows could not be used, and a name given twice would
// hide one of the commands from the scripts that find actions by name.
TEST_F(MainWindowTest, EveryCommandIsLaidOutUnderANameOfItsOwn) {
  std::set<const QAction*> laidOut;
  CollectMenuActions(window->menuBar()->actions(), laidOut);
  for (const QAction* action : Find<QToolBar>("ToolBar")->actions())
    laidOut.insert(action);
  for (const Command& command : MainWindow::Commands()) {
    // Searches the whole tree below the window, not just its direct children, so a second action
    // of the same name is counted wherever it sits.
    const QList<QAction*> named = window->findChildren<QAction*>(QLatin1String(command.name));
    // Zero means the command has no action, two or more that its name is shared. Either way the
    // test ends here, and front() below is not reached with an empty list.
    ASSERT_EQ(named.size(), 1) << command.name;
    // Compares the action itself, not its name: a menu item that merely looks the same does not
    // count as laying the command out.
    EXPECT_EQ(laidOut.count(named.front()), 1u) << command.name;
  }
}

}  // namespace
}  // namespace kalvaro::testing
