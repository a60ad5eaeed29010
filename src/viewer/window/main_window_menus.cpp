// The main window's menus and tool bar, laid out from the command table.
#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <cstring>
#include <map>
#include <span>

#include "viewer/panels/painted_icons.h"
#include "viewer/view/zoom_box.h"
#include "viewer/window/command.h"
#include "viewer/window/main_window.h"
#include "viewer/window/object_names.h"
#include "viewer/window/window_action.h"

namespace kalvaro {
namespace {

namespace names = object_names;

// A line of a menu or of the tool bar names a command or a sub-menu by its object name;
// kSeparator draws a separator.
using Lines = std::span<const char* const>;
// Null is tested by pointer before a line reaches strcmp, which must not be given one.
constexpr const char* kSeparator = nullptr;

// The span points at the static arrays below, so a layout owns nothing. Each row of kSubMenus
// needs a name, because SubMenuNamed compares them in turn.
struct MenuLayout {
  const char* title;
  const char* name;  // the sub-menus' object names; the menu bar's menus have none
  Lines lines;
};

// One line per group of items, as the menus and the tool bar show them.
// clang-format off
constexpr const char* kFileLines[] = {
    names::kNew1, names::kOpen, names::kOpenRecent, names::kOpenInNewWindow, names::kSave1,
    names::kSaveAs1,
    kSeparator,
    names::kCompareLibrary,
    kSeparator,
    names::kPrint1, names::kPrintSetup1, names::kPrintPreview, names::kExport,
    names::kExportLibrary,
    kSeparator,
    names::kExit1,
};
constexpr const char* kEditLines[] = {
    names::kEditUndo, names::kEditRedo,
    kSeparator,
    names::kCopyModels, names::kPasteModels,
};
constexpr const char* kPagesLines[] = {
    names::kNext1, names::kPrev1,
    kSeparator,
    names::kAddModel1, names::kExtractmodel1, names::kRemoved1, names::kRefrech1,
    names::kCheckLibrary,
    kSeparator,
    names::kModelUses1, names::kPartsuses1, names::kPortsUses1,
};
constexpr const char* kShowLines[] = {
    names::kShowGride, names::kShowGrideLine,
    kSeparator,
    names::kSheetColor1, names::kWaireColor1, names::kColorlone1,
    kSeparator,
    names::kShowSubBlock1, names::kMethodtoshowsubblock1,
    kSeparator,
    names::kModelStructbyGates1, names::kToolBar1,
};
constexpr const char* kMethodLines[] = {names::kSave2, names::kData1, names::kSample1};
constexpr const char* kToolBarMenuLines[] = {names::kShow1};
constexpr const char* kZoomLines[] = {
    names::kZoomIn1, names::kZoomOut1,
    kSeparator,
    names::kZoomToFit, names::kZoomActualSize,
};
constexpr const char* kGoLines[] = {
    names::kGoBack, names::kGoForward, names::kGoUp,
    kSeparator,
    names::kFindOnPage, names::kFindInLibrary,
    kSeparator,
    names::kWhereUsed, names::kFilterModels,
};
constexpr const char* kNetsLines[] = {names::kHighlightNet, names::kNetsReport};
constexpr const char* kHelpLines[] = {
    names::kContents1, names::kSearchforHelpOn1, names::kHowtoUseHelp1, names::kFuture1,
    kSeparator,
    names::kAbout1,
};

// Their order here is their order on the menu bar. The letter after each "&" is the menu's Alt
// key: F, E, P, S, Z, G, N and H all differ, and a new menu needs a letter of its own to keep that
// so.
constexpr MenuLayout kMenuBar[] = {
    {"&File", nullptr, kFileLines},
    {"&Edit", nullptr, kEditLines},
    {"&Pages", nullptr, kPagesLines},
    {"&Show", nullptr, kShowLines},
    {"&Zoom", nullptr, kZoomLines},
    {"&Go", nullptr, kGoLines},
    {"&Nets", nullptr, kNetsLines},
    {"&Help", nullptr, kHelpLines},
};
// A menu line whose name is found here becomes a sub-menu; any other is taken for a command.
constexpr MenuLayout kSubMenus[] = {
    {"Method to Show sub block", names::kMethodtoshowsubblock1, kMethodLines},
    {"Tool Bar", names::kToolBar1, kToolBarMenuLines},
    // Filled with the recent libraries (main_window_resume.cpp).
    {"Open Recent", names::kOpenRecent, {}},
};

// The tool bar: the pointer tools, the zoom box, then these.
constexpr const char* kPointerToolLines[] = {
    names::kToolButtonDefult, names::kToolButtonZoom, names::kToolButtonZoomOut,
};
// The leading separator sets these off from the zoom box. The lines must name commands, as
// AddToolLines looks up no sub-menus.
constexpr const char* kToolBarLines[] = {
    kSeparator,
    names::kPrev1, names::kNext1,
    kSeparator,
    names::kAddModel1, names::kExtractmodel1, names::kRemoved1,
    kSeparator,
    names::kEditUndo, names::kEditRedo,
    kSeparator,
    names::kModelStructbyGates1, names::kPartsuses1, names::kPortsUses1,
    kSeparator,
    names::kToolButton5,
    kSeparator,
    names::kGoBack, names::kGoForward,
};
// clang-format on

bool SameName(const char* a, const char* b) {
  return std::strcmp(a, b) == 0;
}

const MenuLayout* SubMenuNamed(const char* name) {
  for (const MenuLayout& menu : kSubMenus)
    if (SameName(menu.name, name)) return &menu;
  return nullptr;
}

// The commands' actions are the window's own children.
void AddMenuLines(QMenu& menu, Lines lines, const QObject& window) {
  for (const char* line : lines) {
    if (line == kSeparator) {
      menu.addSeparator();
    } else if (const MenuLayout* sub = SubMenuNamed(line)) {
      QMenu* inner = menu.addMenu(QLatin1String(sub->title));
      // PrepareResume finds the Open Recent menu by this name, so the menus must be built before
      // it runs; otherwise recentMenu_ is null and RefillRecentMenu does nothing.
      inner->setObjectName(QLatin1String(sub->name));
      // The inner lines take the same steps, so sub-menus can nest; one that listed itself would
      // recurse without end.
      AddMenuLines(*inner, sub->lines, window);
    } else {
      menu.addAction(WindowAction(window, line));
    }
  }
}

// Null comes back both for an unknown command and for a row with no button name; QLatin1String
// turns it into an empty object name.
const char* ButtonName(const char* command) {
  for (const Command& row : MainWindow::Commands())
    if (SameName(row.name, command)) return row.button;
  return nullptr;
}

void AddToolLines(QToolBar& bar, Lines lines, const QObject& window) {
  for (const char* line : lines) {
    if (line == kSeparator) {
      bar.addSeparator();
      continue;
    }
    QAction* action = WindowAction(window, line);
    bar.addAction(action);
    // The bar makes the button while adding the action, so it can be named only afterwards. The
    // action is the same one the menus use, so its check and enabled state change in both places
    // at once.
    if (QWidget* button = bar.widgetForAction(action))
      button->setObjectName(QLatin1String(ButtonName(line)));
  }
}

// The command's action, a child of the window.
QAction* MakeAction(const Command& command, MainWindow& window) {
  auto* action = new QAction(QLatin1String(command.caption), &window);
  action->setObjectName(QLatin1String(command.name));
  if (command.shortcut != QKeyCombination()) action->setShortcut(QKeySequence(command.shortcut));
  if (command.icon) action->setIcon(ToolIcon(*command.icon));
  action->setCheckable(command.checkable);
  action->setChecked(command.checked);
  // The triggered signal comes from a user's choice or from trigger(), not from setChecked(), so
  // UseSettings can bring the tool bar's check up to date without running the command.
  QObject::connect(
      action, &QAction::triggered, &window,
      [&window, trigger = command.trigger](bool checked) { trigger(window, checked); });
  return action;
}

}  // namespace

void MainWindow::MakeCommandActions() {
  std::map<CommandGroup, QActionGroup*> groups;
  for (const Command& command : Commands()) {
    QAction* action = MakeAction(command, *this);
    if (command.group == CommandGroup::None) continue;
    // A reference into the map, so that the group made below is stored for later rows. A group
    // value first met gives null: of two rows in one group, the first makes the QActionGroup and
    // the second joins it.
    QActionGroup*& group = groups[command.group];
    if (group == nullptr) {
      group = new QActionGroup(this);
      group->setExclusive(true);
    }
    group->addAction(action);
  }

  toolBarShow_ = WindowAction(*this, names::kShow1);
  panelButton_ = WindowAction(*this, names::kToolButton5);
}

void MainWindow::BuildMenus() {
  // Menu lines are resolved to actions by name, so the actions come first. BuildToolBar needs them
  // too and must run after this.
  MakeCommandActions();
  for (const MenuLayout& layout : kMenuBar) {
    QMenu* menu = menuBar()->addMenu(QLatin1String(layout.title));
    AddMenuLines(*menu, layout.lines, *this);
  }
}

void MainWindow::BuildToolBar() {
  toolBar_ = addToolBar(QStringLiteral("Tool Bar (Command)"));
  toolBar_->setObjectName(QLatin1String(names::kToolBar));
  toolBar_->setIconSize(QSize(16, 16));
  // The tool bar is shown and hidden from the "&Show" menu only, so its check stays true.
  toolBar_->toggleViewAction()->setVisible(false);
  // Without this, a right click could bring up the main window's built-in menu for showing and
  // hiding bars and docks.
  setContextMenuPolicy(Qt::NoContextMenu);

  // Items appear in the order they are added, hence two tables with the zoom box between them.
  AddToolLines(*toolBar_, kPointerToolLines, *this);
  toolBar_->addWidget(new ZoomBox(document_, toolBar_));
  AddToolLines(*toolBar_, kToolBarLines, *this);
}

}  // namespace kalvaro
