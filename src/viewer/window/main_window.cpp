#include "viewer/window/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QSettings>
#include <QSplitter>
#include <QTabBar>
#include <QVBoxLayout>

#include "drawing/text_measure.h"
#include "library/working_folder.h"
#include "viewer/check/check_feature.h"
#include "viewer/compare/compare_feature.h"
#include "viewer/dialogs/import_model_dialog.h"
#include "viewer/editing/editing_feature.h"
#include "viewer/find/find_bar.h"
#include "viewer/find/find_feature.h"
#include "viewer/help/help_feature.h"
#include "viewer/navigation/navigation.h"
#include "viewer/panels/block_symbol_panel.h"
#include "viewer/panels/breadcrumb_bar.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/panels/tree_context_menu.h"
#include "viewer/panels/tree_filter_edit.h"
#include "viewer/publish/publish_feature.h"
#include "viewer/reports/reports_feature.h"
#include "viewer/resume/resume_feature.h"
#include "viewer/sheet/mark_overlay.h"
#include "viewer/sheet/sheet_view.h"
#include "viewer/view/view_feature.h"
#include "viewer/where_used/where_used_feature.h"
#include "viewer/window/library_file_watch.h"
#include "viewer/window/object_names.h"
#include "viewer/window/threaded_task_runner.h"

namespace kalvaro {
namespace {

constexpr int kLeftPanelWidth = 230;
constexpr int kSubBlockHeight = 220;

}  // namespace

MainWindow::MainWindow(UserPrompts& prompts, std::unique_ptr<WorkingFolder> folder, QWidget* parent)
    : QMainWindow(parent),
      document_(prompts, std::move(folder), MakeTextMeasure(logicalDpiY())),
      tasks_(std::make_unique<ThreadedTaskRunner>(this)) {
  setObjectName(QLatin1String(object_names::kMainWindow));
  document_.Session().SetTaskRunner(tasks_.get());
  BuildLayout();
  BuildMenus();
  BuildToolBar();
  BuildStatusBar();
  // The parts hear the document in the order they are made.
  navigation_ = std::make_unique<Navigation>(
      document_, Navigation::Views{*tree_, *tabs_, *breadcrumb_, *subBlock_, *sheet_, *marks_},
      *this);
  Navigation& navigator = *navigation_;
  view_ = std::make_unique<ViewFeature>(document_, navigator, *sheet_, *symbolFrame_, *this);
  find_ = std::make_unique<FindFeature>(document_, navigator, *sheet_, *marks_, *findBar_, *this);
  compare_ = std::make_unique<CompareFeature>(document_, navigator, *sheet_, *marks_, *this);
  ConnectViews();
  ConnectDocument();
  whereUsed_ = std::make_unique<WhereUsedFeature>(document_, navigator, *tree_, *this);
  check_ = std::make_unique<CheckFeature>(document_, *tasks_, navigator, *this);
  new LibraryFileWatch(document_, *tasks_, this);
  // The dialogs that live as long as the window, made in the order the program always
  // made them.
  reports_ = std::make_unique<ReportsFeature>(document_, *tree_, *tabs_, *this);
  editing_ = std::make_unique<EditingFeature>(
      document_, *tree_, EditingFeature::Parts{*navigation_, *whereUsed_, *check_}, *this);
  // Nothing found in or compared with the library before New stays.
  connect(editing_.get(), &EditingFeature::Renewed, find_.get(), &FindFeature::ForgetHits);
  connect(editing_.get(), &EditingFeature::Renewed, compare_.get(), &CompareFeature::EndComparison);
  connect(editing_.get(), &EditingFeature::EntriesChanged, this,
          &MainWindow::UpdateSelectionCommands);
  resume_ = std::make_unique<ResumeFeature>(document_, *editing_, *this);
  setAcceptDrops(true);
  connect(tree_, &ModelTreeView::LibraryDropped, editing_.get(), &EditingFeature::OpenLibraryFile,
          Qt::QueuedConnection);
  publish_ = std::make_unique<PublishFeature>(document_, *tasks_, *sheet_, *this);
  help_ = std::make_unique<HelpFeature>(document_, *this);
  ShowZoom();
  UpdateSelectionCommands();
  // The keys belong to the tree from the start, as before the filter box stood above it.
  tree_->setFocus(Qt::OtherFocusReason);
  resize(1200, 800);
}

MainWindow::~MainWindow() {
  check_->StopOfferedCheck();
  document_.Session().SetTaskRunner(nullptr);
}

// Left: the header, the tree and the block symbol panel under a splitter; right: the sheet
// with the used models' tabs under it; a splitter between the two sides.
void MainWindow::BuildLayout() {
  central_ = std::make_unique<QSplitter>(Qt::Horizontal, this);
  mainSplitter_ = static_cast<QSplitter*>(central_.get());
  mainSplitter_->setObjectName(QLatin1String(object_names::kSplitter2));
  mainSplitter_->setChildrenCollapsible(false);

  leftPane_ = new QWidget(mainSplitter_);
  leftPane_->setObjectName(QLatin1String(object_names::kPanel3));
  auto* left = new QVBoxLayout(leftPane_);
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(0);
  auto* header = new QLabel(QStringLiteral("Model Liste"), leftPane_);
  header->setObjectName(QLatin1String(object_names::kLabelModelListe));
  header->setAlignment(Qt::AlignCenter);
  header->setFrameStyle(QFrame::Panel | QFrame::Raised);
  header->setMinimumHeight(22);
  left->addWidget(header);
  treeFilter_ = new TreeFilterEdit(leftPane_);
  left->addWidget(treeFilter_);

  treeSplitter_ = new QSplitter(Qt::Vertical, leftPane_);
  treeSplitter_->setObjectName(QLatin1String(object_names::kSplitter1));
  treeSplitter_->setChildrenCollapsible(false);
  tree_ = new ModelTreeView(treeSplitter_);
  tree_->setModel(&document_.Session().Tree());
  symbolFrame_ = new QWidget(treeSplitter_);
  symbolFrame_->setObjectName(QLatin1String(object_names::kPanel1));
  auto* symbolFrameLayout = new QVBoxLayout(symbolFrame_);
  symbolFrameLayout->setContentsMargins(0, 0, 0, 0);
  subBlock_ = new BlockSymbolPanel(symbolFrame_);
  symbolFrameLayout->addWidget(subBlock_);
  treeSplitter_->addWidget(tree_);
  treeSplitter_->addWidget(symbolFrame_);
  treeSplitter_->setStretchFactor(0, 1);
  treeSplitter_->setStretchFactor(1, 0);
  treeSplitter_->setSizes({400, kSubBlockHeight});
  left->addWidget(treeSplitter_, 1);

  auto* right = new QWidget(mainSplitter_);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->setSpacing(0);
  sheet_ = new SheetView(document_, right);
  sheet_->setObjectName(QLatin1String(object_names::kImage));
  tabs_ = new QTabBar(right);
  tabs_->setObjectName(QLatin1String(object_names::kTabSetListofModelUses));
  tabs_->setShape(QTabBar::RoundedSouth);
  tabs_->setExpanding(false);
  tabs_->setDrawBase(true);
  tabs_->setUsesScrollButtons(true);
  breadcrumb_ = new BreadcrumbBar(right);
  breadcrumb_->setObjectName(QLatin1String(object_names::kBreadcrumb));
  rightLayout->addWidget(breadcrumb_);
  findBar_ = new FindBar(right);
  findBar_->setObjectName(QLatin1String(object_names::kFindBar));
  rightLayout->addWidget(findBar_);
  rightLayout->addWidget(sheet_, 1);
  marks_ = new MarkOverlay(document_, sheet_);
  rightLayout->addWidget(tabs_);

  mainSplitter_->addWidget(leftPane_);
  mainSplitter_->addWidget(right);
  mainSplitter_->setStretchFactor(0, 0);
  mainSplitter_->setStretchFactor(1, 1);
  mainSplitter_->setSizes({kLeftPanelWidth, 1000});
  setCentralWidget(mainSplitter_);
}

// The tree's own menu offers the window's commands on an entry, and a search for the places
// of a model.
void MainWindow::ConnectTreeMenu() {
  QList<QAction*> commands;
  for (const char* name : {object_names::kAddModel1, object_names::kExtractmodel1,
                           object_names::kRemoved1, object_names::kWhereUsed})
    commands << findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
  auto* menu = new TreeContextMenu(*tree_, commands, this);
  connect(menu, &TreeContextMenu::FindRequested, find_.get(), &FindFeature::FindModelInLibrary);
}

void MainWindow::ConnectViews() {
  Navigation& navigator = *navigation_;
  // Home moves in the tree while the tree has the focus: Zoom to Fit takes it on the sheet.
  QAction* fit =
      findChild<QAction*>(QLatin1String(object_names::kZoomToFit), Qt::FindDirectChildrenOnly);
  fit->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  sheet_->addAction(fit);
  connect(tree_, &ModelTreeView::Clicked, &navigator, &Navigation::ShowSelectedModel);
  connect(tree_, &ModelTreeView::KeyHandled, &navigator, &Navigation::ShowModelAfterKey);
  connect(tree_, &ModelTreeView::EntryDropped, this,
          [this](DropTarget drop, const QModelIndex& target) {
            document_.Session().DropEntry(tree_->Selected(), drop, target);
          });
  connect(tree_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { UpdateSelectionCommands(); });
  connect(treeFilter_, &QLineEdit::textChanged, tree_, &ModelTreeView::SetFilterText);
  connect(treeFilter_, &TreeFilterEdit::Left, tree_, [this] { tree_->setFocus(); });
  connect(treeFilter_, &TreeFilterEdit::Chosen, &navigator, &Navigation::ShowFirstFilteredModel);
  connect(tabs_, &QTabBar::currentChanged, &navigator,
          [&navigator](int) { navigator.ShowSelectedTab(); });
  ConnectTreeMenu();
  connect(subBlock_, &BlockSymbolPanel::Resized, &navigator, &Navigation::RedrawBlockSymbol);

  connect(sheet_, &SheetView::PointerMoved, this,
          [this](const QString& x, const QString& y, const QString& current) {
            statusPanels_[1]->setText(x);
            statusPanels_[2]->setText(y);
            statusPanels_[3]->setText(current);
          });
  connect(sheet_, &SheetView::HoverNameChanged, this,
          [this](const QString& name) { statusPanels_[4]->setText(name); });
  connect(sheet_, &SheetView::ZoomChanged, this, [this](int) { ShowZoom(); });
  connect(sheet_, &SheetView::SubModelRequested, &navigator, &Navigation::ShowSubModel);
  connect(sheet_, &SheetView::DescriptionRequested, &navigator, &Navigation::ShowDescription);
  connect(sheet_, &SheetView::NextRequested, &navigator, &Navigation::ShowNextModel);
  connect(sheet_, &SheetView::PrevRequested, &navigator, &Navigation::ShowPreviousModel);
}

void MainWindow::OpenAtStart(const std::vector<std::string>& arguments) {
  document_.Session().OpenAtStart(arguments);
}

// Each time the window becomes the active one (a dialog or message box closed, the user
// came back from another program) the tree's icons follow the working folder again.
bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) document_.Session().RefreshIcons();
  return QMainWindow::event(event);
}

// Unsaved changes are asked about first; a refusal keeps the window and everything in it.
// A task still running holds the window open until it ends.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (tasks_->Busy() || !document_.Session().ConfirmClose()) {
    event->ignore();
    return;
  }
  check_->StopOfferedCheck();
  document_.Session().Close();
  resume_->StoreWindowState();
  event->accept();
}

}  // namespace kalvaro
