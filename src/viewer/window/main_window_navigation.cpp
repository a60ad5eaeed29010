// Moving between the models shown: history, the breadcrumb's path, drilling into sub-models.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include "model/files/file_names.h"
#include "viewer/panels/breadcrumb_bar.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/sheet/sheet_view.h"
#include "viewer/window/main_window.h"
#include "viewer/window/scoped_count.h"

namespace kalvaro {
namespace {

constexpr const char* kModelExtension = ".mod";

QString PathText(const std::vector<std::string>& path) {
  QStringList steps;
  for (const std::string& step : path)
    steps << QString::fromStdString(step);
  return steps.join(QStringLiteral(" \u203A "));
}

// The drop-down list of a history button: the visits it would go through, nearest first.
void FillVisitMenu(QMenu& menu, MainWindow& window, bool forward) {
  menu.clear();
  const NavigationHistory& history = window.History();
  const std::vector<Visit>& visits = history.Visits();
  if (visits.empty()) return;
  const std::size_t current = history.Current();
  // The index is captured by value, since the loop is over when the item is chosen. It stays right
  // because the menu is filled anew at each opening.
  auto add = [&](std::size_t i) {
    QAction* item = menu.addAction(PathText(visits[i].Path));
    QObject::connect(item, &QAction::triggered, &window, [&window, i] { window.GoToVisit(i); });
  };
  if (forward) {
    for (std::size_t i = current + 1; i < visits.size(); ++i)
      add(i);
  } else {
    // Counts down without taking the unsigned index below 0: from current 2 it adds visits 1 and
    // 0, from current 0 nothing.
    for (std::size_t i = current; i-- > 0;)
      add(i);
  }
}

void AttachVisitMenu(QToolBar& bar, QAction& action, MainWindow& window, bool forward) {
  // Null when the action has no tool button on this bar, so BuildToolBar must have run; the action
  // then gets no list.
  auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(&action));
  if (button == nullptr) return;
  auto* menu = new QMenu(button);
  QObject::connect(menu, &QMenu::aboutToShow, &window,
                   [menu, &window, forward] { FillVisitMenu(*menu, window, forward); });
  button->setMenu(menu);
  button->setPopupMode(QToolButton::MenuButtonPopup);
}

}  // namespace

void MainWindow::BuildNavigation() {
  AttachVisitMenu(*toolBar_, *goBack_, *this, false);
  AttachVisitMenu(*toolBar_, *goForward_, *this, true);
  connect(breadcrumb_, &BreadcrumbBar::StepClicked, this, &MainWindow::ShowPathStep);
  // A mouse press goes to the child widget under the pointer, so the whole application is watched;
  // eventFilter then picks out the presses inside this window.
  qApp->installEventFilter(this);
  UpdateNavigation();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* widget = qobject_cast<QWidget*>(watched);
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    if (widget != nullptr && widget->window() == this &&
        (button == Qt::BackButton || button == Qt::ForwardButton)) {
      button == Qt::BackButton ? GoBack() : GoForward();
      // The press is consumed even when the history has nowhere to go, so the widget under the
      // pointer does not get it.
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

Visit MainWindow::CurrentVisit() const {
  const PageState& state = document_.CurrentPage().State;
  return Visit{entryText_.toStdString(), path_, document_.Settings().Zoom, state.ScrollX,
               state.ScrollY};
}

// Must run before the page changes, or the history would be given the new page's zoom and scroll.
// While a visit is replayed nothing is recorded, so the pages passed on the way leave no trace.
void MainWindow::RememberView() {
  if (replaying_ > 0) return;
  const Visit now = CurrentVisit();
  history_.Remember(now.Zoom, now.ScrollX, now.ScrollY);
}

void MainWindow::NoteVisit() {
  if (replaying_ > 0) return;
  if (!path_.empty()) history_.Arrive(CurrentVisit());
  UpdateNavigation();
}

void MainWindow::ForgetNavigation() {
  entryText_.clear();
  path_.clear();
  ownerDepth_ = 0;
  tabOwner_.reset();
  history_.Clear();
  UpdateNavigation();
}

void MainWindow::UpdateNavigation() {
  goBack_->setEnabled(history_.CanGoBack());
  goForward_->setEnabled(history_.CanGoForward());
  goUp_->setEnabled(path_.size() > 1);
  QStringList steps;
  for (const std::string& step : path_)
    steps << QString::fromStdString(step);
  breadcrumb_->SetPath(steps);
}

int MainWindow::TabNamed(const QString& name) const {
  for (int i = 0; i < tabs_->count(); ++i)
    if (tabs_->tabText(i) == name) return i;
  return -1;
}

// A tab names a model the tabs' owner uses: selecting it shows that page one step below the
// owner. A page double-clicked on that is not the owner's gives its own used models as tabs.
bool MainWindow::DrillInto(const QString& name) {
  std::vector<std::string> deeper = path_;
  deeper.push_back(name.toStdString());
  if (const int tab = TabNamed(name); tab >= 0) {
    {
      // Keeps RememberView and NoteVisit silent during the tab change; ShowSubModel notes the
      // finished step once.
      const ScopedCount quiet(replaying_);
      SelectTab(tab);
    }
    if (SameFileName(document_.CurrentModelName(), deeper.back() + kModelExtension))
      path_ = std::move(deeper);
    return true;
  }
  // Taken before ShowPage puts another record on show.
  const std::shared_ptr<const ModelRecord> owner = document_.ShownRecord();
  const std::string file = name.toStdString() + kModelExtension;
  // False tells ShowSubModel that there is nothing to drill into, and it shows a description
  // instead. A page that fails to show below still counts as handled.
  if (owner == nullptr || !document_.Session().Folder().FindFile(file)) return false;
  if (!ShowPage(file)) return true;
  tabOwner_ = owner;
  // The owner's index in the path, worked out before path_ grows: with A › B on show, drilling
  // into C gives 1, the place of B.
  ownerDepth_ = path_.empty() ? 0 : path_.size() - 1;
  path_ = std::move(deeper);
  DrawSubBlock(*owner, true);
  FillTabs(owner->UsedModels, name);
  SetCaption(WindowCaption::SubModel(name));
  return true;
}

void MainWindow::ShowSubModel(const QString& name) {
  RememberView();
  if (!DrillInto(name)) {
    ShowDescription(sheet_->HoverIndex());
    return;
  }
  NoteVisit();
}

// The visit is walked again from its tree entry down, as the user went.
void MainWindow::Revisit(const Visit& visit, bool restoreView) {
  {
    const ScopedCount quiet(replaying_);
    const QModelIndex entry =
        document_.Session().Tree().FindText(QString::fromStdString(visit.Entry));
    if (!ModelTree::IsModelEntry(entry)) return;
    tree_->Select(entry);
    ShowSelectedModel();
    // Step 0 is the entry's own page, shown just above. For A › B › C the loop drills into B, then
    // C, and stops early if DrillInto finds nothing for a step.
    for (std::size_t depth = 1; depth < visit.Path.size(); ++depth)
      if (!DrillInto(QString::fromStdString(visit.Path[depth]))) break;
    if (restoreView) {
      // The scroll offsets were recorded at this zoom, so the zoom is put back first.
      if (document_.ZoomTo(visit.Zoom)) ShowZoom();
      document_.SetScroll(visit.ScrollX, visit.ScrollY);
      sheet_->ShowLoadedPage();
    }
  }
  // NoteVisit skips this update while replaying, so it is made here.
  UpdateNavigation();
}

void MainWindow::GoBack() {
  // The view is stored first, because Back moves the history to another visit.
  RememberView();
  if (const std::optional<Visit> visit = history_.Back()) Revisit(*visit, true);
}

void MainWindow::GoForward() {
  RememberView();
  if (const std::optional<Visit> visit = history_.Forward()) Revisit(*visit, true);
}

void MainWindow::GoToVisit(std::size_t index) {
  RememberView();
  if (const std::optional<Visit> visit = history_.GoTo(index)) Revisit(*visit, true);
}

void MainWindow::GoUp() {
  if (path_.size() > 1) ShowPathStep(static_cast<int>(path_.size()) - 2);
}

// A step of the path is a new visit, at the zoom on show.
void MainWindow::ShowPathStep(int depth) {
  // The last step is the page on show and is refused: a path of three steps takes depths 0 and 1.
  if (depth < 0 || static_cast<std::size_t>(depth) + 1 >= path_.size()) return;
  RememberView();
  Visit visit = CurrentVisit();
  // A › B › C cut at depth 1 leaves A › B. The scroll copied along belongs to the page being left,
  // so Revisit is told not to restore it.
  visit.Path.resize(static_cast<std::size_t>(depth) + 1);
  Revisit(visit, false);
  NoteVisit();
}

}  // namespace kalvaro
