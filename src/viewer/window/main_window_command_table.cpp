// Every command of the main window, once; main_window_menus.cpp lays them out.
#include <QAction>
#include <span>

#include "viewer/check/check_feature.h"
#include "viewer/compare/compare_feature.h"
#include "viewer/editing/editing_feature.h"
#include "viewer/editing/model_clipboard.h"
#include "viewer/find/find_feature.h"
#include "viewer/help/help_feature.h"
#include "viewer/navigation/navigation.h"
#include "viewer/nets/nets_feature.h"
#include "viewer/publish/publish_feature.h"
#include "viewer/reports/reports_feature.h"
#include "viewer/sheet/sheet_view.h"
#include "viewer/view/view_feature.h"
#include "viewer/where_used/where_used_feature.h"
#include "viewer/window/command.h"
#include "viewer/window/main_window.h"
#include "viewer/window/object_names.h"
#include "viewer/window/window_action.h"

namespace kalvaro {
namespace {

// A trigger that calls a member of the window, which has no use for the check mark.
template <auto Member>
void Call(MainWindow& window, bool /*checked*/) {
  (window.*Member)();
}

// One that calls a member of one of the window's feature parts.
template <auto Part, auto Member>
void CallOn(MainWindow& window, bool /*checked*/) {
  ((window.*Part)().*Member)();
}

// One that works another command: a menu item that picks a pointer tool of the tool bar.
template <const char* Name>
void TriggerAction(MainWindow& window, bool /*checked*/) {
  // The action is fired rather than the tool being set here, so a menu pick takes the same path as
  // a press of the tool button. "Zoom In" in the menu triggers the action named kToolButtonZoom,
  // whose own trigger is UseTool<PointerTool::ZoomIn>, and that reaches the sheet. Since that
  // action is checkable, QAction::trigger also changes its check mark, which a direct SetTool call
  // would leave behind. Name must belong to an action the window already has, because the result
  // is used at once.
  WindowAction(window, Name)->trigger();
}

// The method is a template argument, not a captured value, so each choice becomes a plain function
// of its own with the signature the table's triggers share: the entry kData1 holds
// SetMethod<BlockSymbolMethod::Data>, kSample1 the one for Sample. The check mark is ignored
// because the entry alone decides the value; choosing the same entry twice passes the same method
// again and never means "off". A further method needs its own entry in
// CommandGroup::BlockSymbolMethod.
template <BlockSymbolMethod Method>
void SetMethod(MainWindow& window, bool /*checked*/) {
  // The view part is fetched when the command runs, not when the table is built, so the table can
  // be read before any part exists. View() dereferences the window's pointer to the part, though,
  // so the command itself may run only once the window has made its parts. The same holds for each
  // entry that goes through CallOn.
  window.View().SetBlockSymbolMethod(Method);
}

// The pointer tools of the tool bar use this directly: kToolButtonDefult, kToolButtonZoom and
// kToolButtonZoomOut each name one PointerTool and share CommandGroup::PointerTool. The zoom items
// of the menu must not use it in their place, as they would then change the tool without touching
// the button that shows which tool is in use; they go through TriggerAction, which ends up here.
// Default is the entry that starts checked, so it has to match the tool the sheet starts with.
template <PointerTool Tool>
void UseTool(MainWindow& window, bool /*checked*/) {
  // This goes straight to the sheet widget, with no feature part between, unlike SetMethod. The
  // call does not look at the check mark, so the sheet is given Tool whether the action was just
  // switched on or was on already, and the button's state can't turn a press into "no tool".
  window.Sheet()->SetTool(Tool);
}

}  // namespace

// No window is needed to read the list, since each trigger is handed its window when it runs. For
// CallOn, the first member pointer is an accessor such as Editor, called to get the part, and the
// second is then called on that part. Both are called without arguments, so a member named here
// must take none, not even defaulted ones, and must not be overloaded, or the template argument
// can't be deduced. Toggles therefore work out the new state themselves, as ToggleToolBar does
// from isHidden: a hidden bar is shown and its item then checked.
std::span<const Command> MainWindow::Commands() {
  namespace names = object_names;
  // The whole table is a constant expression, so a trigger can be a function template instance or
  // a lambda without captures, but nothing that holds run-time state. Designated initializers must
  // keep the order in which Command declares its fields: name, caption, shortcut, icon, button,
  // checkable, checked, group, trigger, as far as an entry uses them. A field left out takes its
  // default, so "&New" gets no shortcut here. Only kToolButton5 uses the check state it is passed,
  // handing it to ShowPanel as down; the other triggers drop it.
  static constexpr Command kCommands[] = {
      // &File
      {.name = names::kNew1,
       .caption = "&New",
       .trigger = CallOn<&MainWindow::Editor, &EditingFeature::New>},
      {.name = names::kOpen,
       .caption = "&Open",
       .shortcut = Qt::CTRL | Qt::Key_O,
       .trigger = CallOn<&MainWindow::Editor, &EditingFeature::Open>},
      {.name = names::kOpenInNewWindow,
       .caption = "Open in New &Window...",
       .shortcut = Qt::CTRL | Qt::SHIFT | Qt::Key_O,
       .trigger = Call<&MainWindow::OpenInNewWindow>},
      {.name = names::kSave1,
       .caption = "&Save",
       .shortcut = Qt::CTRL | Qt::Key_S,
       .trigger = CallOn<&MainWindow::Editor, &EditingFeature::Save>},
      {.name = names::kSaveAs1,
       .caption = "Save &As...",
       .shortcut = Qt::CTRL | Qt::Key_A,
       .trigger = CallOn<&MainWindow::Editor, &EditingFeature::SaveAs>},
      {.name = names::kPrint1,
       .caption = "&Print...",
       .trigger = CallOn<&MainWindow::Publisher, &PublishFeature::Print>},
      {.name = names::kPrintSetup1,
       .caption = "P&rint Setup...",
       .shortcut = Qt::CTRL | Qt::Key_R,
       .trigger = CallOn<&MainWindow::Publisher, &PublishFeature::PrintSetup>},
      // Preview and export draw the page as vectors; "&Print..." keeps its one-to-one bitmap.
      {.name = names::kPrintPreview,
       .caption = "Print Pre&view...",
       .trigger = CallOn<&MainWindow::Publisher, &PublishFeature::PrintPreview>},
      {.name = names::kExport,
       .caption = "&Export...",
       .shortcut = Qt::CTRL | Qt::Key_E,
       .trigger = CallOn<&MainWindow::Publisher, &PublishFeature::Export>},
      {.name = names::kExportLibrary,
       .caption = "Export &Library...",
       .trigger = CallOn<&MainWindow::Publisher, &PublishFeature::ExportLibrary>},
      {.name = names::kCompareLibrary,
       .caption = "Compare with Library...",
       .trigger = CallOn<&MainWindow::Comparer, &CompareFeature::CompareWithLibrary>},
      {.name = names::kExit1,
       .caption = "E&xit",
       .trigger = [](MainWindow& window, bool) { window.close(); }},

      // &Edit: the captions follow the edit each would take back or make again. Redo also
      // answers Ctrl+Y (see MakeCommandActions).
      {.name = names::kEditUndo,
       .caption = "&Undo",
       .shortcut = Qt::CTRL | Qt::Key_Z,
       .icon = ToolPicture::Undo,
       .button = names::kToolButtonUndo,
       .trigger = CallOn<&MainWindow::Editor, &EditingFeature::Undo>},
      {.name = names::kEditRedo,
       .caption = "&Redo",
       .shortcut = Qt::CTRL | Qt::SHIFT | Qt::Key_Z,
       .icon = ToolPicture::Redo,
       .button = names::kToolButtonRedo,
       .trigger = CallOn<&MainWindow::Editor, &EditingFeature::Redo>},

      // Models between libraries: the line edits and report tables keep their own Ctrl+C.
      {.name = names::kCopyModels,
       .caption = "&Copy",
       .shortcut = Qt::CTRL | Qt::Key_C,
       .trigger = CallOn<&MainWindow::Clipboard, &ModelClipboard::Copy>},
      {.name = names::kPasteModels,
       .caption = "&Paste",
       .shortcut = Qt::CTRL | Qt::Key_V,
       .trigger = CallOn<&MainWindow::Clipboard, &ModelClipboard::Paste>},

      // &Pages
      {.name = names::kNext1,
       .caption = "Next",
       .shortcut = Qt::CTRL | Qt::Key_N,
       .icon = ToolPicture::Next,
       .button = names::kToolButtonGetNext,
       .trigger = CallOn<&MainWindow::Navigator, &Navigation::ShowNextModel>},
      {.name = names::kPrev1,
       .caption = "Prev",
       .shortcut = Qt::CTRL | Qt::Key_P,
       .icon = ToolPicture::Prev,
       .button = names::kToolButtonGetPrev,
       .trigger = CallOn<&MainWindow::Navigator, &Navigation::ShowPreviousModel>},
      {.name = names::kAddModel1,
       .caption = "Import Model",
       .icon = ToolPicture::Import,
       .button = names::kToolButtonAddModel,
       .trigger = CallOn<&MainWindow::Editor, &EditingFeature::ImportModel>},
      {.name = names::kExtractmodel1,
       .caption = "Extract model",
       .icon = ToolPicture::Extract,
       .button = names::kToolButtonExtractModel,
       .trigger = CallOn<&MainWindow::Editor, &EditingFeature::ExtractModel>},
      {.name = names::kRemoved1,
       .caption = "Delet Model",
       .shortcut = Qt::Key_Delete,
       .icon = ToolPicture::Delete,
       .button = names::kToolButtonDeletModel,
       .trigger = CallOn<&MainWindow::Editor, &EditingFeature::RemoveEntry>},
      {.name = names::kRefrech1,
       .caption = "Refresh ",
       .trigger = CallOn<&MainWindow::Editor, &EditingFeature::Refresh>},
      {.name = names::kCheckLibrary,
       .caption = "Check Library",
       .trigger = CallOn<&MainWindow::Checker, &CheckFeature::CheckLibrary>},
      {.name = names::kModelUses1,
       .caption = "Model Uses",
       .trigger = CallOn<&MainWindow::Reports, &ReportsFeature::ShowModelUses>},
      {.name = names::kPartsuses1,
       .caption = "Parts uses",
       .icon = ToolPicture::PartsUses,
       .button = names::kToolButtonPartsUses,
       .trigger = CallOn<&MainWindow::Reports, &ReportsFeature::ShowPartsUses>},
      {.name = names::kPortsUses1,
       .caption = "Ports Uses",
       .icon = ToolPicture::PortsUses,
       .button = names::kToolButtonPortuses,
       .trigger = CallOn<&MainWindow::Reports, &ReportsFeature::ShowPortsUses>},

      // &Show
      {.name = names::kShowGride,
       .caption = "&Show Gride",
       .checkable = true,
       .trigger = CallOn<&MainWindow::View, &ViewFeature::ToggleGrid>},
      {.name = names::kShowGrideLine,
       .caption = "Show Gride L&ine",
       .checkable = true,
       .trigger = CallOn<&MainWindow::View, &ViewFeature::ToggleGridLines>},
      {.name = names::kSheetColor1,
       .caption = "Sheet Color",
       .trigger = CallOn<&MainWindow::View, &ViewFeature::ChooseSheetColor>},
      {.name = names::kWaireColor1,
       .caption = "Waire Color",
       .trigger = CallOn<&MainWindow::View, &ViewFeature::ChooseWireColor>},
      {.name = names::kColorlone1,
       .caption = "Alone Color",
       .checkable = true,
       .trigger = CallOn<&MainWindow::View, &ViewFeature::ChooseAloneColor>},
      {.name = names::kShowSubBlock1,
       .caption = "Show Sub Block",
       .checkable = true,
       .trigger = CallOn<&MainWindow::View, &ViewFeature::ToggleBlockSymbol>},
      {.name = names::kSave2,
       .caption = "Save",
       .checkable = true,
       .group = CommandGroup::BlockSymbolMethod,
       .trigger = SetMethod<BlockSymbolMethod::Save>},
      {.name = names::kData1,
       .caption = "Data",
       .checkable = true,
       .group = CommandGroup::BlockSymbolMethod,
       .trigger = SetMethod<BlockSymbolMethod::Data>},
      {.name = names::kSample1,
       .caption = "Sample",
       .checkable = true,
       .group = CommandGroup::BlockSymbolMethod,
       .trigger = SetMethod<BlockSymbolMethod::Sample>},
      {.name = names::kModelStructbyGates1,
       .caption = "Model Struct by Gates",
       .icon = ToolPicture::Structure,
       .button = names::kToolButtonStructmodel,
       .trigger = CallOn<&MainWindow::Reports, &ReportsFeature::ShowStructure>},
      {.name = names::kShow1,
       .caption = "Show",
       .checkable = true,
       .checked = true,
       .trigger = Call<&MainWindow::ToggleToolBar>},

      // &Zoom: the menu items work the pointer tools.
      {.name = names::kZoomIn1,
       .caption = "Zoom In",
       .shortcut = Qt::CTRL | Qt::Key_I,
       .icon = ToolPicture::ZoomIn,
       .trigger = TriggerAction<names::kToolButtonZoom>},
      // Ctrl+O belongs to "&Open", which comes first in the menus.
      {.name = names::kZoomOut1,
       .caption = "Zoom Out",
       .icon = ToolPicture::ZoomOut,
       .trigger = TriggerAction<names::kToolButtonZoomOut>},

      // &Help
      {.name = names::kContents1,
       .caption = "&Contents",
       .shortcut = Qt::Key_F1,
       .trigger = CallOn<&MainWindow::Help, &HelpFeature::ShowContents>},
      {.name = names::kSearchforHelpOn1,
       .caption = "Index...",
       .trigger = CallOn<&MainWindow::Help, &HelpFeature::ShowIndex>},
      {.name = names::kHowtoUseHelp1,
       .caption = "Introduction",
       .trigger = CallOn<&MainWindow::Help, &HelpFeature::ShowIntroduction>},
      {.name = names::kFuture1,
       .caption = "future in Tovrin",
       .trigger = CallOn<&MainWindow::Help, &HelpFeature::ShowFuturePage>},
      {.name = names::kAbout1,
       .caption = "&About...",
       .trigger = CallOn<&MainWindow::Help, &HelpFeature::ShowAbout>},

      // The tool bar's own.
      {.name = names::kToolButtonDefult,
       .caption = "Pointer",
       .icon = ToolPicture::Pointer,
       .button = names::kToolButtonDefult,
       .checkable = true,
       .checked = true,
       .group = CommandGroup::PointerTool,
       .trigger = UseTool<PointerTool::Default>},
      {.name = names::kToolButtonZoom,
       .caption = "Zoom In",
       .icon = ToolPicture::ZoomIn,
       .button = names::kToolButtonZoom,
       .checkable = true,
       .group = CommandGroup::PointerTool,
       .trigger = UseTool<PointerTool::ZoomIn>},
      {.name = names::kToolButtonZoomOut,
       .caption = "Zoom Out",
       .icon = ToolPicture::ZoomOut,
       .button = names::kToolButtonZoomOut,
       .checkable = true,
       .group = CommandGroup::PointerTool,
       .trigger = UseTool<PointerTool::ZoomOut>},
      {.name = names::kToolButton5,
       .caption = "Model list",
       .icon = ToolPicture::Panel,
       .button = names::kToolButton5,
       .checkable = true,
       .checked = true,
       .trigger = [](MainWindow& window, bool down) { window.ShowPanel(down); }},

      // &Go
      {.name = names::kGoBack,
       .caption = "&Back",
       .shortcut = Qt::ALT | Qt::Key_Left,
       .icon = ToolPicture::Back,
       .button = names::kToolButtonBack,
       .trigger = CallOn<&MainWindow::Navigator, &Navigation::GoBack>},
      {.name = names::kGoForward,
       .caption = "&Forward",
       .shortcut = Qt::ALT | Qt::Key_Right,
       .icon = ToolPicture::Forward,
       .button = names::kToolButtonForward,
       .trigger = CallOn<&MainWindow::Navigator, &Navigation::GoForward>},
      {.name = names::kGoUp,
       .caption = "&Up",
       .shortcut = Qt::ALT | Qt::Key_Up,
       .trigger = CallOn<&MainWindow::Navigator, &Navigation::GoUp>},
      {.name = names::kFindOnPage,
       .caption = "F&ind...",
       .shortcut = Qt::CTRL | Qt::Key_F,
       .trigger = CallOn<&MainWindow::Finder, &FindFeature::OpenFindBar>},
      {.name = names::kFindInLibrary,
       .caption = "Find in &Library...",
       .shortcut = Qt::CTRL | Qt::SHIFT | Qt::Key_F,
       .trigger = CallOn<&MainWindow::Finder, &FindFeature::OpenLibraryFind>},
      {.name = names::kWhereUsed,
       .caption = "&Where Used",
       .shortcut = Qt::CTRL | Qt::Key_U,
       .trigger = CallOn<&MainWindow::WhereUsed, &WhereUsedFeature::ShowUsersOfSelection>},
      // The tree filter.
      {.name = names::kFilterModels,
       .caption = "Filter &Models",
       .shortcut = Qt::CTRL | Qt::Key_L,
       .trigger = Call<&MainWindow::FocusTreeFilter>},
      // &Nets
      {.name = names::kHighlightNet,
       .caption = "&Highlight Net",
       .shortcut = Qt::CTRL | Qt::Key_H,
       .trigger = CallOn<&MainWindow::Nets, &NetsFeature::HighlightNet>},
      {.name = names::kNetsReport,
       .caption = "&Nets...",
       .shortcut = Qt::CTRL | Qt::SHIFT | Qt::Key_N,
       .trigger = CallOn<&MainWindow::Nets, &NetsFeature::ShowNetsReport>},
      // &Zoom: the jumps. Home works on the sheet only (see MainWindow): the tree has its own.
      {.name = names::kZoomToFit,
       .caption = "Zoom to Fit",
       .shortcut = Qt::Key_Home,
       .trigger = [](MainWindow& window, bool) { window.Sheet()->ZoomToFit(); }},
      {.name = names::kZoomActualSize,
       .caption = "Zoom 100%",
       .shortcut = Qt::CTRL | Qt::Key_0,
       .trigger = [](MainWindow& window, bool) { window.Sheet()->ZoomToActualSize(); }},
  };
  // The array turns into a span that carries its own length, so a new entry needs no count changed
  // anywhere here. The span only points at the entries, and it stays good after the return because
  // the array is static; as an ordinary local it would be gone by the time the caller read it.
  // Callers may keep pointers to entries for the same reason, but can't write to them: what
  // changes while the program runs, such as check marks or the captions of undo and redo, has to
  // live in the actions, and the table gives just the starting values.
  return kCommands;
}

}  // namespace kalvaro
