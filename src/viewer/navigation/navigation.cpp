#include "viewer/navigation/navigation.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "library/document.h"
#include "model/files/file_names.h"
#include "model/formats/model_record.h"
#include "model/nets/net_lookup.h"
#include "viewer/dialogs/description_dialog.h"
#include "viewer/panels/block_symbol_panel.h"
#include "viewer/panels/breadcrumb_bar.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/panels/used_model_tabs.h"
#include "viewer/sheet/mark_overlay.h"
#include "viewer/sheet/sheet_view.h"
#include "viewer/window/object_names.h"
#include "viewer/window/scoped_count.h"
#include "viewer/window/window_action.h"

namespace kalvaro {
namespace {

constexpr const char* kModelExtension = ".mod";

// The first model entry that names file, letter case aside.
QModelIndex ModelEntryNaming(const ModelTree& tree, const std::string& file) {
  for (const QModelIndex& entry : tree.TreeOrder())
    if (ModelTree::IsModelEntry(entry) && SameFileName(ModelTree::TextUtf8(entry), file))
      return entry;
  return {};
}

// The top entry the tree shows; below it indexBelow walks the shown entries only.
QModelIndex FirstShownEntry(const QTreeView& tree) {
  const QAbstractItemModel& model = *tree.model();
  for (int row = 0; row < model.rowCount(); ++row)
    if (!tree.isRowHidden(row, QModelIndex())) return model.index(row, 0);
  return {};
}

QString PathText(const std::vector<std::string>& path) {
  QStringList steps;
  for (const std::string& step : path)
    steps << QString::fromStdString(step);
  return steps.join(QStringLiteral(" \u203A "));
}

// The drop-down list of a history button: the visits it would go through, nearest first.
void FillVisitMenu(QMenu& menu, Navigation& navigation, const NavigationHistory& history,
                   bool forward) {
  menu.clear();
  const std::vector<Visit>& visits = history.Visits();
  if (visits.empty()) return;
  const std::size_t current = history.Current();
  auto add = [&](std::size_t i) {
    QAction* item = menu.addAction(PathText(visits[i].Path));
    QObject::connect(item, &QAction::triggered, &navigation,
                     [&navigation, i] { navigation.GoToVisit(i); });
  };
  if (forward) {
    for (std::size_t i = current + 1; i < visits.size(); ++i)
      add(i);
  } else {
    for (std::size_t i = current; i-- > 0;)
      add(i);
  }
}

}  // namespace

Navigation::Navigation(Document& document, const Views& views, QMainWindow& window)
    : document_(document),
      views_(views),
      window_(window),
      back_(WindowAction(window, object_names::kGoBack)),
      forward_(WindowAction(window, object_names::kGoForward)),
      up_(WindowAction(window, object_names::kGoUp)) {
  AttachVisitMenu(*back_, false);
  AttachVisitMenu(*forward_, true);
  connect(&views_.Breadcrumb, &BreadcrumbBar::StepClicked, this, &Navigation::ShowPathStep);
  qApp->installEventFilter(this);
  connect(&document_, &Document::VisitChanged, this, &Navigation::UpdateNavigation);
  UpdateNavigation();
  connect(&document_, &Document::EntryShowRequested, this, &Navigation::ShowEntry);
}

Navigation::~Navigation() = default;

// Showing models.

void Navigation::ShowSelectedModel() {
  const QModelIndex selected = views_.Tree.Selected();
  if (!ModelTree::IsModelEntry(selected)) return;
  RememberView();
  freshPage_.reset();
  // A page that could not be shown gets one message; the block symbol and the tabs stay. Else
  // they follow the entry's model as it is read.
  if (document_.ShowEntryModel(ModelTree::Text(selected))) {
    const ScopedCount quiet(replaying_);  // the first tab's show is part of this one
    views_.Sheet.ShowLoadedPage();
    freshPage_ = document_.Session().Folder().FindFile(document_.CurrentModelName());
    if (views_.Tabs.count() > 0) SelectTab(0);
    freshPage_.reset();
  }
  document_.SetCaption(WindowCaption::Model(ModelTree::Text(selected)));
  NoteVisit();
}

bool Navigation::ShowPage(const std::string& name) {
  if (!document_.ShowModel(name)) return false;
  views_.Sheet.ShowLoadedPage();
  return true;
}

// The tabs follow the entry's model even when its symbol cannot be drawn. Tab 0 is selected
// after the refill and shows its model, as a click on it would. No names: no tab, and the
// page on show stays.
void Navigation::ShowBlockSymbol() {
  if (document_.PanelModel() == nullptr) return;
  views_.Symbol.ShowSymbol(true);
  views_.Tabs.Refill();
  if (views_.Tabs.count() > 0) SelectTab(0);
}

void Navigation::SelectTab(int index) {
  {
    const QSignalBlocker blocker(&views_.Tabs);
    views_.Tabs.setCurrentIndex(index);
  }
  ShowSelectedTab();
}

// The tab's model is one step below the tabs' owner; the owner's own tab is the owner.
void Navigation::ShowSelectedTab() {
  const int index = views_.Tabs.currentIndex();
  if (index < 0 || document_.CurrentModelName().empty()) return;
  RememberView();
  const QString text = views_.Tabs.tabText(index);
  const std::string name = text.toStdString() + kModelExtension;
  // The first tab of a model just shown names that model: its page is on show already.
  const bool fresh = freshPage_ && document_.Session().Folder().FindFile(name) == freshPage_;
  if (fresh || ShowPage(name)) {
    VisitPath path = document_.Path();
    if (path.OwnerDepth < path.Steps.size()) {
      path.Steps.resize(path.OwnerDepth + 1);
      if (!SameFileName(path.Steps.back(), text.toStdString()))
        path.Steps.push_back(text.toStdString());
      document_.SetPath(std::move(path));
    }
  }
  document_.SetCaption(WindowCaption::SubModel(text));
  NoteVisit();
}

void Navigation::ShowModelAfterKey() {
  const QModelIndex selected = views_.Tree.Selected();
  if (ModelTree::IsModelEntry(selected) &&
      ModelTree::TextUtf8(selected) != document_.CurrentModelName()) {
    ShowSelectedModel();
  }
}

// Without a filter text the user only leaves the box: the entry on show stays, and only when
// none is does the first entry take its place.
void Navigation::ShowFirstFilteredModel() {
  ModelTreeView& tree = views_.Tree;
  if (!tree.IsFiltered() && tree.Selected().isValid()) {
    tree.setFocus();
    return;
  }
  for (QModelIndex entry = FirstShownEntry(tree); entry.isValid(); entry = tree.indexBelow(entry)) {
    if (!ModelTree::IsModelEntry(entry) || !tree.FilterNames(entry)) continue;
    tree.setFocus();
    tree.Select(entry);
    tree.RefilterAroundSelection();
    ShowSelectedModel();
    return;
  }
}

// Next and Prev walk the whole tree in depth-first order, collapsed branches included; the
// entries the tree filter hides are passed over.
void Navigation::ShowNextModel() {
  ModelTreeView& tree = views_.Tree;
  std::vector<QModelIndex> order = document_.Session().Tree().TreeOrder();
  std::erase_if(order, [&tree](const QModelIndex& entry) { return tree.IsFilteredOut(entry); });
  const QModelIndex selected = tree.Selected();
  if (!selected.isValid()) {
    if (!order.empty()) tree.Select(order.front());
    return;
  }
  const auto at = std::find(order.begin(), order.end(), selected);
  if (at == order.end() || std::next(at) == order.end()) return;
  tree.Select(*std::next(at));
  ShowSelectedModel();
}

void Navigation::ShowPreviousModel() {
  ModelTreeView& tree = views_.Tree;
  std::vector<QModelIndex> order = document_.Session().Tree().TreeOrder();
  std::erase_if(order, [&tree](const QModelIndex& entry) { return tree.IsFilteredOut(entry); });
  const QModelIndex selected = tree.Selected();
  if (!selected.isValid()) return;
  const auto at = std::find(order.begin(), order.end(), selected);
  if (at == order.end() || at == order.begin()) return;
  tree.Select(*std::prev(at));
  ShowSelectedModel();
}

void Navigation::ShowDescription(int componentIndex) {
  const auto& components = document_.CurrentPage().Data.Components;
  if (componentIndex < 0 || static_cast<std::size_t>(componentIndex) >= components.size()) return;
  const auto index = static_cast<std::size_t>(componentIndex);
  ShowComponentDescription(&window_, components[index],
                           PinConnections(document_.Nets().Nets(), components, index));
}

// History and the way down.

void Navigation::AttachVisitMenu(QAction& action, bool forward) {
  auto* bar = window_.findChild<QToolBar*>(QLatin1String(object_names::kToolBar));
  auto* button = bar ? qobject_cast<QToolButton*>(bar->widgetForAction(&action)) : nullptr;
  if (button == nullptr) return;
  auto* menu = new QMenu(button);
  connect(menu, &QMenu::aboutToShow, this,
          [this, menu, forward] { FillVisitMenu(*menu, *this, document_.History(), forward); });
  button->setMenu(menu);
  button->setPopupMode(QToolButton::MenuButtonPopup);
}

bool Navigation::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* widget = qobject_cast<QWidget*>(watched);
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    if (widget != nullptr && widget->window() == &window_ &&
        (button == Qt::BackButton || button == Qt::ForwardButton)) {
      button == Qt::BackButton ? GoBack() : GoForward();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void Navigation::RememberView() {
  if (replaying_ == 0) document_.RememberView();
}

void Navigation::NoteVisit() {
  if (replaying_ == 0) document_.NoteVisit();
}

void Navigation::UpdateNavigation() {
  const NavigationHistory& history = document_.History();
  back_->setEnabled(history.CanGoBack());
  forward_->setEnabled(history.CanGoForward());
  up_->setEnabled(document_.Path().Steps.size() > 1);
}

// A tab names a model the tabs' owner uses: selecting it shows that page one step below the
// owner. A page double-clicked on that is not the owner's gives its own used models as tabs.
bool Navigation::DrillInto(const QString& name) {
  VisitPath deeper = document_.Path();
  deeper.Steps.push_back(name.toStdString());
  if (const int tab = views_.Tabs.TabNamed(name); tab >= 0) {
    {
      const ScopedCount quiet(replaying_);
      SelectTab(tab);
    }
    if (SameFileName(document_.CurrentModelName(), deeper.Steps.back() + kModelExtension))
      document_.SetPath(std::move(deeper));
    return true;
  }
  const std::shared_ptr<const ModelRecord> owner = document_.ShownRecord();
  const std::string file = name.toStdString() + kModelExtension;
  if (owner == nullptr || !document_.Session().Folder().FindFile(file)) return false;
  if (!ShowPage(file)) return true;
  // The page the sub-model was entered from gives the block symbol and the tabs.
  deeper.OwnerDepth = deeper.Steps.size() > 1 ? deeper.Steps.size() - 2 : 0;
  deeper.TabOwner = owner;
  document_.SetPath(std::move(deeper));
  document_.SetCaption(WindowCaption::SubModel(name));
  return true;
}

void Navigation::ShowSubModel(const QString& name) {
  RememberView();
  if (!DrillInto(name)) {
    ShowDescription(views_.Sheet.HoverIndex());
    return;
  }
  NoteVisit();
}

// The visit is walked again from its tree entry down, as the user went.
void Navigation::Revisit(const Visit& visit, bool restoreView) {
  {
    const ScopedCount quiet(replaying_);
    const QModelIndex entry =
        document_.Session().Tree().FindText(QString::fromStdString(visit.Entry));
    if (!ModelTree::IsModelEntry(entry)) return;
    views_.Tree.Select(entry);
    ShowSelectedModel();
    for (std::size_t depth = 1; depth < visit.Path.size(); ++depth)
      if (!DrillInto(QString::fromStdString(visit.Path[depth]))) break;
    if (restoreView) {
      document_.ZoomTo(visit.Zoom);
      document_.SetScroll(visit.ScrollX, visit.ScrollY);
      views_.Sheet.ShowLoadedPage();
    }
  }
  UpdateNavigation();
}

void Navigation::GoBack() {
  RememberView();
  if (const std::optional<Visit> visit = document_.GoBack()) Revisit(*visit, true);
}

void Navigation::GoForward() {
  RememberView();
  if (const std::optional<Visit> visit = document_.GoForward()) Revisit(*visit, true);
}

void Navigation::GoToVisit(std::size_t index) {
  RememberView();
  if (const std::optional<Visit> visit = document_.GoToVisit(index)) Revisit(*visit, true);
}

void Navigation::GoUp() {
  const std::size_t steps = document_.Path().Steps.size();
  if (steps > 1) ShowPathStep(static_cast<int>(steps) - 2);
}

// A step of the path is a new visit, at the zoom on show.
void Navigation::ShowPathStep(int depth) {
  if (depth < 0 || static_cast<std::size_t>(depth) + 1 >= document_.Path().Steps.size()) return;
  RememberView();
  Visit visit = document_.CurrentVisit();
  visit.Path.resize(static_cast<std::size_t>(depth) + 1);
  Revisit(visit, false);
  NoteVisit();
}

// Where the feature parts point.

void Navigation::ShowEntry(const QModelIndex& entry) {
  views_.Tree.Select(entry);
  if (ModelTree::IsModelEntry(entry)) ShowSelectedModel();
}

bool Navigation::ShowModelFile(const std::string& file) {
  const QModelIndex entry = ModelEntryNaming(document_.Session().Tree(), file);
  if (entry.isValid()) {
    ShowEntry(entry);
    return true;
  }
  RememberView();
  if (!ShowPage(file)) return false;
  QString name = QString::fromStdString(file);
  if (HasModelExtension(file)) name.chop(4);
  document_.SetCaption(WindowCaption::SubModel(name));
  return true;
}

bool Navigation::ShowOtherModel(std::shared_ptr<const ModelRecord> record,
                                const std::string& name) {
  RememberView();
  if (!document_.ShowOtherModel(std::move(record), name)) return false;
  views_.Sheet.ShowLoadedPage();
  return true;
}

void Navigation::MarkComponents(const std::vector<int>& components) {
  if (components.empty()) return;
  CentreOnComponent(components.front());
  views_.Marks.SetMarks(components);
}

const std::vector<int>& Navigation::MarkedComponents() const {
  return views_.Marks.Marks();
}

void Navigation::CentreOnComponent(int index) {
  const Page& page = document_.CurrentPage();
  if (index < 0 || static_cast<std::size_t>(index) >= page.Data.Components.size()) return;
  const PixelRect& box = page.Data.Components[static_cast<std::size_t>(index)].Bounds;
  const int x = (box.Left + box.Right) / 2 - views_.Sheet.width() / 2;
  const int y = (box.Top + box.Bottom) / 2 - views_.Sheet.height() / 2;
  // The sheet keeps the offsets inside the page when it takes them.
  document_.SetScroll(std::max(0, x), std::max(0, y));
  views_.Sheet.ShowLoadedPage();
}

}  // namespace kalvaro
