// The main window's menus, tool bar and status bar.
#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "viewer/main_window.h"
#include "viewer/painted_icons.h"
#include "viewer/sheet_view.h"

namespace kalvaro {
namespace {

// Builds the window's menus, tool bar and status bar and wires their commands to methods of the
// window or to short lambdas. The menus come first, since the tool bar looks up several menu
// actions by object name and puts the same actions on its buttons, so that text, icon and enabled
// state stay common to both. In the other direction, the Zoom menu triggers the tool bar's zoom
// tools, which it reaches through members when clicked. Check marks mirror state held elsewhere:
// the handlers change the settings and then set the marks again.
constexpr int kStatusWidths[] = {100, 100, 100, 120, 150};

// Names the button the bar made for an action, not the action itself. The button exists only after
// the action was added to the bar, so this call must follow addAction; before that,
// widgetForAction returns null and nothing is named.
void NameButton(QToolBar* bar, QAction* action, const char* name) {
  if (QWidget* button = bar->widgetForAction(action)) button->setObjectName(QLatin1String(name));
}

}  // namespace

// The window is the action's parent and deletes it, so callers need not keep the pointer. The
// action shows nowhere until the caller adds it to a menu or bar. The object name is more than a
// label: BuildToolBar finds menu actions by it, so a rename here must be matched there.
QAction* MainWindow::NewAction(const char* name, const QString& caption) {
  auto* action = new QAction(caption, this);
  action->setObjectName(QLatin1String(name));
  return action;
}

// Must run before BuildToolBar, which searches for actions made here. Members that don't exist
// yet, such as toolZoomIn_, may be used only inside lambdas, which read them at the click. Actions
// that other methods need later go into members; the rest stay locals and live on as children of
// the window.
void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  // Creates the action and appends it at once, so the order of these calls is the order of the
  // entries on screen.
  auto item = [this](QMenu* menu, const char* name, const QString& caption) {
    QAction* action = NewAction(name, caption);
    menu->addAction(action);
    return action;
  };

  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  QAction* new1 = item(file, "New1", QStringLiteral("&New"));
  QAction* open = item(file, "Open", QStringLiteral("&Open"));
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  QAction* save1 = item(file, "Save1", QStringLiteral("&Save"));
  save1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  QAction* saveAs1 = item(file, "SaveAs1", QStringLiteral("Save &As..."));
  saveAs1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  file->addSeparator();
  QAction* print1 = item(file, "Print1", QStringLiteral("&Print..."));
  QAction* printSetup = item(file, "PrintSetup1", QStringLiteral("P&rint Setup..."));
  printSetup->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  // Preview and export draw the page as vectors; "&Print..." keeps its one-to-one bitmap.
  QAction* preview = item(file, "PrintPreview1", QStringLiteral("Print Pre&view..."));
  QAction* export1 = item(file, "Export1", QStringLiteral("&Export..."));
  export1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  file->addSeparator();
  QAction* exit1 = item(file, "Exit1", QStringLiteral("E&xit"));
  connect(new1, &QAction::triggered, this, &MainWindow::New);
  connect(open, &QAction::triggered, this, &MainWindow::Open);
  connect(save1, &QAction::triggered, this, &MainWindow::Save);
  connect(saveAs1, &QAction::triggered, this, &MainWindow::SaveAs);
  connect(print1, &QAction::triggered, this, &MainWindow::Print);
  connect(printSetup, &QAction::triggered, this, &MainWindow::PrintSetup);
  connect(preview, &QAction::triggered, this, &MainWindow::PrintPreview);
  connect(export1, &QAction::triggered, this, &MainWindow::Export);
  // Exit closes the window through QWidget::close, so it passes through the same close event as
  // the window's own close button.
  connect(exit1, &QAction::triggered, this, &QWidget::close);

  QMenu* pages = bar->addMenu(QStringLiteral("&Pages"));
  QAction* next1 = item(pages, "Next1", QStringLiteral("Next"));
  next1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  next1->setIcon(ToolIcon(ToolPicture::Next));
  QAction* prev1 = item(pages, "Prev1", QStringLiteral("Prev"));
  prev1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  prev1->setIcon(ToolIcon(ToolPicture::Prev));
  pages->addSeparator();
  QAction* addModel1 = item(pages, "AddModel1", QStringLiteral("Import Model"));
  addModel1->setIcon(ToolIcon(ToolPicture::Import));
  QAction* extract1 = item(pages, "Extractmodel1", QStringLiteral("Extract model"));
  extract1->setIcon(ToolIcon(ToolPicture::Extract));
  // Kept in a member as well as findable by name: the tool bar later shares this same action as
  // its delete button.
  removed1_ = item(pages, "Removed1", QStringLiteral("Delet Model"));
  removed1_->setShortcut(QKeySequence(Qt::Key_Delete));
  removed1_->setIcon(ToolIcon(ToolPicture::Delete));
  QAction* refrech1 = item(pages, "Refrech1", QStringLiteral("Refresh "));
  pages->addSeparator();
  QAction* modelUses1 = item(pages, "ModelUses1", QStringLiteral("Model Uses"));
  QAction* partsUses1 = item(pages, "Partsuses1", QStringLiteral("Parts uses"));
  partsUses1->setIcon(ToolIcon(ToolPicture::PartsUses));
  QAction* portsUses1 = item(pages, "PortsUses1", QStringLiteral("Ports Uses"));
  portsUses1->setIcon(ToolIcon(ToolPicture::PortsUses));
  connect(next1, &QAction::triggered, this, &MainWindow::ShowNextModel);
  connect(prev1, &QAction::triggered, this, &MainWindow::ShowPreviousModel);
  connect(addModel1, &QAction::triggered, this, &MainWindow::ImportModel);
  connect(extract1, &QAction::triggered, this, &MainWindow::ExtractModel);
  connect(removed1_, &QAction::triggered, this, &MainWindow::RemoveEntry);
  connect(refrech1, &QAction::triggered, this, &MainWindow::Refresh);
  connect(modelUses1, &QAction::triggered, this, &MainWindow::ShowModelUses);
  connect(partsUses1, &QAction::triggered, this, &MainWindow::ShowPartsUses);
  connect(portsUses1, &QAction::triggered, this, &MainWindow::ShowPortsUses);

  QMenu* show = bar->addMenu(QStringLiteral("&Show"));
  showGride_ = item(show, "ShowGride", QStringLiteral("&Show Gride"));
  showGrideLine_ = item(show, "ShowGrideLine", QStringLiteral("Show Gride L&ine"));
  show->addSeparator();
  QAction* sheetColor = item(show, "SheetColor1", QStringLiteral("Sheet Color"));
  QAction* waireColor = item(show, "WaireColor1", QStringLiteral("Waire Color"));
  colorlone1_ = item(show, "Colorlone1", QStringLiteral("Alone Color"));
  show->addSeparator();
  showSubBlock1_ = item(show, "ShowSubBlock1", QStringLiteral("Show Sub Block"));
  QMenu* method = show->addMenu(QStringLiteral("Method to Show sub block"));
  method->setObjectName(QStringLiteral("Methodtoshowsubblock1"));
  // In an exclusive group, checking one method unchecks the other two, and a click on the checked
  // one leaves it checked. That click still emits triggered, so SetSubBlockMethod runs again with
  // the same value.
  auto* methods = new QActionGroup(this);
  methods->setExclusive(true);
  save2_ = item(method, "Save2", QStringLiteral("Save"));
  data1_ = item(method, "Data1", QStringLiteral("Data"));
  sample1_ = item(method, "Sample1", QStringLiteral("Sample"));
  for (QAction* item : {save2_, data1_, sample1_}) {
    item->setCheckable(true);
    methods->addAction(item);
  }
  show->addSeparator();
  QAction* structure1 = item(show, "ModelStructbyGates1", QStringLiteral("Model Struct by Gates"));
  structure1->setIcon(ToolIcon(ToolPicture::Structure));
  QMenu* toolBarMenu = show->addMenu(QStringLiteral("Tool Bar"));
  toolBarMenu->setObjectName(QStringLiteral("ToolBar1"));
  toolBarShow_ = item(toolBarMenu, "Show1", QStringLiteral("Show"));
  // These marks are independent of each other, so they are in no group. Inside the loop body the
  // name item means the action and hides the lambda above.
  for (QAction* item : {showGride_, showGrideLine_, colorlone1_, showSubBlock1_, toolBarShow_}) {
    item->setCheckable(true);
  }
  // Matches a tool bar that starts visible. ToggleToolBar later sets the mark from the bar's real
  // state instead of trusting the click.
  toolBarShow_->setChecked(true);
  // The handlers hang on triggered, not toggled: setChecked emits only toggled, so
  // SyncSettingsMenus can set the marks without calling the handlers again. A click has already
  // flipped the mark when the handler runs. If the colour choice in ChooseAloneColor is cancelled,
  // for example, the mark is on by then, and the sync takes it off again.
  connect(showGride_, &QAction::triggered, this, &MainWindow::ToggleGrid);
  connect(showGrideLine_, &QAction::triggered, this, &MainWindow::ToggleGridLines);
  connect(sheetColor, &QAction::triggered, this, &MainWindow::ChooseSheetColor);
  connect(waireColor, &QAction::triggered, this, &MainWindow::ChooseWireColor);
  connect(colorlone1_, &QAction::triggered, this, &MainWindow::ChooseAloneColor);
  connect(showSubBlock1_, &QAction::triggered, this, &MainWindow::ToggleSubBlock);
  connect(toolBarShow_, &QAction::triggered, this, &MainWindow::ToggleToolBar);
  connect(save2_, &QAction::triggered, this, [this] { SetSubBlockMethod(SubBlockMethod::Save); });
  connect(data1_, &QAction::triggered, this, [this] { SetSubBlockMethod(SubBlockMethod::Data); });
  connect(sample1_, &QAction::triggered, this,
          [this] { SetSubBlockMethod(SubBlockMethod::Sample); });
  connect(structure1, &QAction::triggered, this, &MainWindow::ShowStructure);

  // "Model Uses" stays enabled: without a model on show it does nothing.
  reportActions_ = {partsUses1, portsUses1, structure1};

  QMenu* zoom = bar->addMenu(QStringLiteral("&Zoom"));
  QAction* zoomIn1 = item(zoom, "ZoomIn1", QStringLiteral("Zoom In"));
  zoomIn1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
  zoomIn1->setIcon(ToolIcon(ToolPicture::ZoomIn));
  // Ctrl+O belongs to "&Open", which comes first in the menus.
  QAction* zoomOut1 = item(zoom, "ZoomOut1", QStringLiteral("Zoom Out"));
  zoomOut1->setIcon(ToolIcon(ToolPicture::ZoomOut));
  // The menu entry picks the zoom tool and does not itself zoom the page. Calling trigger checks
  // the tool, releases the previous one in its group and emits triggered, which hands the tool to
  // the sheet. Calling SetTool directly would leave the wrong button pressed.
  connect(zoomIn1, &QAction::triggered, this, [this] { toolZoomIn_->trigger(); });
  connect(zoomOut1, &QAction::triggered, this, [this] { toolZoomOut_->trigger(); });

  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  QAction* contents = item(help, "Contents1", QStringLiteral("&Contents"));
  contents->setShortcut(QKeySequence(Qt::Key_F1));
  QAction* index = item(help, "SearchforHelpOn1", QStringLiteral("Index..."));
  QAction* introduction = item(help, "HowtoUseHelp1", QStringLiteral("Introduction"));
  QAction* future = item(help, "future1", QStringLiteral("future in Tovrin"));
  help->addSeparator();
  QAction* about = item(help, "About1", QStringLiteral("&About..."));
  // The manual's window is not made here. Help() creates it at the first of these four commands
  // and uses it again until the help folder is set anew.
  connect(contents, &QAction::triggered, this, &MainWindow::ShowHelpContents);
  connect(index, &QAction::triggered, this, &MainWindow::ShowHelpIndex);
  connect(introduction, &QAction::triggered, this, &MainWindow::ShowIntroduction);
  connect(future, &QAction::triggered, this, &MainWindow::ShowFuturePage);
  connect(about, &QAction::triggered, this, &MainWindow::ShowAbout);
}

// Needs the actions of BuildMenus to exist already, because the shared buttons are looked up by
// name.
void MainWindow::BuildToolBar() {
  toolBar_ = addToolBar(QStringLiteral("Tool Bar (Command)"));
  toolBar_->setObjectName(QStringLiteral("ToolBar"));
  toolBar_->setIconSize(QSize(16, 16));
  // The tool bar is shown and hidden from the "&Show" menu only, so its check stays true.
  toolBar_->toggleViewAction()->setVisible(false);
  // Without this, a right click on the bar would open QMainWindow's own popup, which lists the
  // toggles of tool bars and dock panels.
  setContextMenuPolicy(Qt::NoContextMenu);

  // One pointer tool is active at a time; pressing another releases the current one.
  auto* tools = new QActionGroup(this);
  tools->setExclusive(true);
  toolDefault_ = NewAction("ToolButton_defult", QStringLiteral("Pointer"));
  toolDefault_->setIcon(ToolIcon(ToolPicture::Pointer));
  toolZoomIn_ = NewAction("ToolButton_Zoom", QStringLiteral("Zoom In"));
  toolZoomIn_->setIcon(ToolIcon(ToolPicture::ZoomIn));
  toolZoomOut_ = NewAction("ToolButton_ZoomOut", QStringLiteral("Zoom Out"));
  toolZoomOut_->setIcon(ToolIcon(ToolPicture::ZoomOut));
  for (QAction* tool : {toolDefault_, toolZoomIn_, toolZoomOut_}) {
    tool->setCheckable(true);
    tools->addAction(tool);
    toolBar_->addAction(tool);
  }
  // Only presses the button: setChecked does not emit triggered, so the sheet is not told of a
  // tool here.
  toolDefault_->setChecked(true);
  NameButton(toolBar_, toolDefault_, "ToolButton_defult");
  NameButton(toolBar_, toolZoomIn_, "ToolButton_Zoom");
  NameButton(toolBar_, toolZoomOut_, "ToolButton_ZoomOut");
  connect(toolDefault_, &QAction::triggered, this,
          [this] { sheet_->SetTool(PointerTool::Default); });
  connect(toolZoomIn_, &QAction::triggered, this, [this] { sheet_->SetTool(PointerTool::ZoomIn); });
  connect(toolZoomOut_, &QAction::triggered, this,
          [this] { sheet_->SetTool(PointerTool::ZoomOut); });

  // A display, not an input: it is read-only and takes no focus, so keys keep going to the widget
  // that had it. The bar takes ownership when the field is added.
  editZoom_ = new QLineEdit(toolBar_);
  editZoom_->setObjectName(QStringLiteral("Edit_Zoom"));
  editZoom_->setReadOnly(true);
  editZoom_->setFixedWidth(56);
  editZoom_->setAlignment(Qt::AlignRight);
  editZoom_->setFocusPolicy(Qt::NoFocus);
  toolBar_->addWidget(editZoom_);
  toolBar_->addSeparator();

  // Puts an existing menu action on the bar rather than a copy, so disabling it greys both the
  // entry and the button. The first argument must be the exact object name given in BuildMenus,
  // because findChild returns null for an unknown name. The button gets a name of its own, since
  // the action keeps the menu's.
  auto share = [this](const char* actionName, const char* buttonName) {
    QAction* action = findChild<QAction*>(QLatin1String(actionName));
    toolBar_->addAction(action);
    NameButton(toolBar_, action, buttonName);
  };
  share("Prev1", "ToolButton_GetPrev");
  share("Next1", "ToolButton_GetNext");
  toolBar_->addSeparator();
  share("AddModel1", "ToolButton_AddModel");
  share("Extractmodel1", "ToolButton_ExtractModel");
  share("Removed1", "ToolButton_deletModel");
  toolBar_->addSeparator();
  share("ModelStructbyGates1", "ToolButton_structmodel");
  share("Partsuses1", "ToolButton_partsUses");
  share("PortsUses1", "ToolButton_portuses");
  toolBar_->addSeparator();

  panelButton_ = NewAction("ToolButton5", QStringLiteral("Model list"));
  panelButton_->setIcon(ToolIcon(ToolPicture::Panel));
  panelButton_->setCheckable(true);
  panelButton_->setChecked(true);
  toolBar_->addAction(panelButton_);
  NameButton(toolBar_, panelButton_, "ToolButton5");
  // The signal's checked flag becomes ShowPanel's argument. The button starts pressed, so the
  // first click passes false and hides the panel, and the next passes true and shows it again.
  connect(panelButton_, &QAction::triggered, this, &MainWindow::ShowPanel);
}

void MainWindow::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar"));
  bar->setSizeGripEnabled(true);
  // The count must match kStatusWidths, and the push order makes the index in statusPanels_ equal
  // the number in the object name: panel 0 is 100 wide and centred, panel 4 is 150 wide.
  for (int i = 0; i < 5; ++i) {
    auto* panel = new QLabel(bar);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panel->setFixedWidth(kStatusWidths[i]);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (i == 0) panel->setAlignment(Qt::AlignCenter);
    bar->addWidget(panel);
    statusPanels_.push_back(panel);
  }
  // Index 4 is the last panel, so this line has to come after the loop has filled the list.
  statusPanels_[4]->setText(QStringLiteral("Page 01"));
}

}  // namespace kalvaro
