#include "viewer/window/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QTabBar>

#include "drawing/text_measure.h"
#include "library/working_folder.h"
#include "viewer/check/check_feature.h"
#include "viewer/compare/compare_feature.h"
#include "viewer/editing/editing_feature.h"
#include "viewer/editing/model_clipboard.h"
#include "viewer/find/find_feature.h"
#include "viewer/help/help_feature.h"
#include "viewer/navigation/navigation.h"
#include "viewer/nets/nets_feature.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/panels/tree_context_menu.h"
#include "viewer/panels/tree_filter_edit.h"
#include "viewer/publish/publish_feature.h"
#include "viewer/reports/reports_feature.h"
#include "viewer/resume/resume_feature.h"
#include "viewer/sheet/sheet_view.h"
#include "viewer/view/view_feature.h"
#include "viewer/where_used/where_used_feature.h"
#include "viewer/window/library_file_watch.h"
#include "viewer/window/object_names.h"
#include "viewer/window/threaded_task_runner.h"
#include "viewer/window/window_action.h"

namespace kalvaro {

MainWindow::MainWindow(UserPrompts& prompts, std::unique_ptr<WorkingFolder> folder, QWidget* parent)
    : QMainWindow(parent),
      document_(prompts, std::move(folder), MakeTextMeasure(logicalDpiY())),
      tasks_(std::make_unique<ThreadedTaskRunner>(this)) {
  setObjectName(QLatin1String(object_names::kMainWindow));
  document_.SetTaskRunner(tasks_.get());
  layout_ = LayOutWindow(document_, *this);
  BuildMenus();
  BuildToolBar();
  MakeParts();
  // The keys belong to the tree from the start, as before the filter box stood above it.
  layout_.Tree->setFocus(Qt::OtherFocusReason);
  resize(1200, 800);
}

// The parts hear the document in the order they are made; the dialogs that live as long as
// the window are made in the order the program always made them.
void MainWindow::MakeParts() {
  const WindowLayout& l = layout_;
  navigation_ = std::make_unique<Navigation>(
      document_, Navigation::Views{*l.Tree, *l.Tabs, *l.Breadcrumb, *l.Symbol, *l.Sheet, *l.Marks},
      *this);
  view_ = std::make_unique<ViewFeature>(document_, *navigation_, *l.Sheet, *l.SymbolFrame, *this);
  find_ =
      std::make_unique<FindFeature>(document_, *navigation_, *l.Sheet, *l.Marks, *l.Find, *this);
  compare_ = std::make_unique<CompareFeature>(document_, *navigation_, *l.Sheet, *l.Marks, *this);
  nets_ = std::make_unique<NetsFeature>(document_, *l.Sheet, *this);
  clipboard_ = new ModelClipboard(document_, *l.Tree, *this);
  ConnectViews();
  whereUsed_ = std::make_unique<WhereUsedFeature>(document_, *navigation_, *l.Tree, *this);
  check_ = std::make_unique<CheckFeature>(document_, *tasks_, *navigation_, *this);
  new LibraryFileWatch(document_, *tasks_, this);
  reports_ = std::make_unique<ReportsFeature>(document_, *l.Tree, *l.Tabs, *this);
  editing_ = std::make_unique<EditingFeature>(
      document_, *l.Tree, EditingFeature::Parts{*navigation_, *whereUsed_, *check_}, *this);
  resume_ = std::make_unique<ResumeFeature>(document_, *editing_, *this);
  publish_ = std::make_unique<PublishFeature>(document_, *tasks_, *l.Sheet, *this);
  help_ = std::make_unique<HelpFeature>(document_, *this);
  ConnectParts();
}

void MainWindow::ConnectParts() {
  // Nothing found in or compared with the library before New stays.
  connect(editing_.get(), &EditingFeature::Renewed, find_.get(), &FindFeature::ForgetHits);
  connect(editing_.get(), &EditingFeature::Renewed, compare_.get(), &CompareFeature::EndComparison);
  connect(editing_.get(), &EditingFeature::EntriesChanged, reports_.get(),
          &ReportsFeature::FollowSelection);
  connect(layout_.Tree, &ModelTreeView::EntryDropped, editing_.get(), &EditingFeature::DropEntry);
  connect(layout_.Tree, &ModelTreeView::LibraryDropped, editing_.get(),
          &EditingFeature::OpenLibraryFile, Qt::QueuedConnection);
  setAcceptDrops(true);
}

MainWindow::~MainWindow() {
  check_->StopOfferedCheck();
  document_.SetTaskRunner(nullptr);
}

// The tree's own menu offers the window's commands on an entry, and a search for the places
// of a model.
void MainWindow::ConnectTreeMenu() {
  QList<QAction*> commands;
  for (const char* name : {object_names::kAddModel1, object_names::kExtractmodel1,
                           object_names::kRemoved1, object_names::kWhereUsed})
    commands << WindowAction(*this, name);
  auto* menu = new TreeContextMenu(*layout_.Tree, commands, this);
  connect(menu, &TreeContextMenu::FindRequested, find_.get(), &FindFeature::FindModelInLibrary);
  connect(menu, &TreeContextMenu::ExportGroupRequested, clipboard_, &ModelClipboard::ExportGroup);
  // Entries dragged to another window's tree carry their models' files there.
  layout_.Tree->SetDragFiller(
      [this](const QModelIndex& entry, QMimeData& data) { clipboard_->FillDrag(entry, data); });
  connect(layout_.Tree, &ModelTreeView::ForeignEntryDropped, clipboard_,
          [this](const QMimeData& data, const QModelIndex& target) {
            clipboard_->PasteData(data, target);
          });
}

void MainWindow::ConnectViews() {
  Navigation& navigator = *navigation_;
  // Home moves in the tree while the tree has the focus: Zoom to Fit takes it on the sheet.
  QAction* fit = WindowAction(*this, object_names::kZoomToFit);
  fit->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  layout_.Sheet->addAction(fit);
  connect(layout_.Tree, &ModelTreeView::Clicked, &navigator, &Navigation::ShowSelectedModel);
  connect(layout_.Tree, &ModelTreeView::KeyHandled, &navigator, &Navigation::ShowModelAfterKey);
  connect(layout_.TreeFilter, &QLineEdit::textChanged, layout_.Tree, &ModelTreeView::SetFilterText);
  connect(layout_.TreeFilter, &TreeFilterEdit::Left, layout_.Tree,
          [this] { layout_.Tree->setFocus(); });
  connect(layout_.TreeFilter, &TreeFilterEdit::Chosen, &navigator,
          &Navigation::ShowFirstFilteredModel);
  connect(layout_.Tabs, &QTabBar::currentChanged, &navigator,
          [&navigator](int) { navigator.ShowSelectedTab(); });
  ConnectTreeMenu();

  connect(layout_.Sheet, &SheetView::SubModelRequested, &navigator, &Navigation::ShowSubModel);
  connect(layout_.Sheet, &SheetView::DescriptionRequested, &navigator,
          &Navigation::ShowDescription);
  connect(layout_.Sheet, &SheetView::NextRequested, &navigator, &Navigation::ShowNextModel);
  connect(layout_.Sheet, &SheetView::PrevRequested, &navigator, &Navigation::ShowPreviousModel);
}

void MainWindow::OpenAtStart(const std::vector<std::string>& arguments) {
  editing_->OpenAtStart(arguments);
}

// Each time the window becomes the active one (a dialog or message box closed, the user
// came back from another program) the tree's icons follow the working folder again.
bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) editing_->RefreshIcons();
  return QMainWindow::event(event);
}

// Unsaved changes are asked about first; a refusal keeps the window and everything in it.
// A task still running holds the window open until it ends.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (tasks_->Busy() || !editing_->ConfirmClose()) {
    event->ignore();
    return;
  }
  check_->StopOfferedCheck();
  editing_->CloseLibrary();
  resume_->StoreWindowState();
  event->accept();
}

}  // namespace kalvaro
