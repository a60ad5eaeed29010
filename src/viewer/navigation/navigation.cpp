#include "viewer/navigation/navigation.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "drawing/sub_block.h"
#include "library/document.h"
#include "model/files/file_names.h"
#include "model/formats/model_record.h"
#include "model/text/errors.h"
#include "viewer/dialogs/description_dialog.h"
#include "viewer/panels/block_symbol_panel.h"
#include "viewer/panels/breadcrumb_bar.h"
#include "viewer/panels/model_tree_view.h"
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
void FillVisitMenu(QMenu& menu, Navigation& navigation, bool forward) {
  menu.clear();
  const NavigationHistory& history = navigation.History();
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
  UpdateNavigation();
  connect(&document_, &Document::EntryShown, this, [this](const QModelIndex& entry) {
    views_.Tree.Select(entry);
    ShowSelectedModel();
  });
  connect(&document_, &Document::PageEmptied, this, &Navigation::ClearPage);
  // The library stays open and named, with its flag, when only the model's file went.
  connect(&document_, &Document::ShownModelRemoved, this,
          [this] { SetCaption(WindowCaption::Library()); });
  connect(&document_, &Document::ModifiedFlagChanged, this, &Navigation::RefreshCaption);
  connect(&document_, &Document::PathChanged, this, &Navigation::RefreshCaption);
  RefreshCaption();
}

Navigation::~Navigation() = default;

void Navigation::SetCaption(WindowCaption caption) {
  caption_ = std::move(caption);
  RefreshCaption();
}

void Navigation::RefreshCaption() {
  window_.setWindowTitle(caption_.Text(QString::fromStdString(document_.Session().LibraryPath()),
                                       document_.Session().Modified()));
}

// Showing models.

void Navigation::ShowSelectedModel() {
  const QModelIndex selected = views_.Tree.Selected();
  if (!ModelTree::IsModelEntry(selected)) return;
  RememberView();
  freshPage_.reset();
  // A page that could not be shown gets one message; the block symbol and the tabs stay.
  if (document_.ShowEntryModel(ModelTree::TextUtf8(selected))) {
    const ScopedCount quiet(replaying_);  // the first tab's show is part of this one
    entryText_ = ModelTree::Text(selected);
    path_ = {QFileInfo(entryText_).completeBaseName().toStdString()};
    ownerDepth_ = 0;
    tabOwner_.reset();
    views_.Sheet.ShowLoadedPage();
    freshPage_ = document_.Session().Folder().FindFile(document_.CurrentModelName());
    ShowBlockSymbol();
    freshPage_.reset();
  }
  SetCaption(WindowCaption::Model(ModelTree::Text(selected)));
  NoteVisit();
}

bool Navigation::ShowPage(const std::string& name) {
  if (!document_.ShowModel(name)) return false;
  views_.Sheet.ShowLoadedPage();
  return true;
}

// A symbol that cannot be drawn is told once and leaves the panel empty: a picture of
// another model never stays beside the page.
void Navigation::DrawBlockSymbol(const ModelRecord& model, bool tell) {
  try {
    views_.Symbol.Draw([&](QPainter& painter, QSize size) {
      BuildSubBlockView(painter, size, model, document_.Settings(), document_.Measure());
    });
  } catch (const Error& error) {
    views_.Symbol.Clear();
    if (tell) document_.Prompts().ShowError(error.what());
  }
}

// The tabs follow the entry's model even when its symbol cannot be drawn.
void Navigation::ShowBlockSymbol() {
  const ModelRecord* model = PanelModel();
  if (model == nullptr) return;
  DrawBlockSymbol(*model, true);
  RefillTabs(model->UsedModels);
}

// Moving a splitter or resizing the window draws the block symbol again at the panel's new
// size from the model already read; the tabs and the page stay as they are. A symbol that
// failed was told when the model was shown.
void Navigation::RedrawBlockSymbol() {
  if (const ModelRecord* model = PanelModel()) DrawBlockSymbol(*model, false);
}

const ModelRecord* Navigation::PanelModel() const {
  return tabOwner_ ? tabOwner_.get() : document_.EntryModel();
}

// Tab 0 is selected after the refill and shows its model, as a click on it would. No
// names: no tab, and the page on show stays.
void Navigation::RefillTabs(const std::vector<std::string>& usedModels) {
  FillTabs(usedModels, QString());
  if (views_.Tabs.count() > 0) SelectTab(0);
}

void Navigation::FillTabs(const std::vector<std::string>& usedModels, const QString& selected) {
  QTabBar& tabs = views_.Tabs;
  const QSignalBlocker blocker(&tabs);
  while (tabs.count() > 0)
    tabs.removeTab(tabs.count() - 1);
  for (const std::string& name : usedModels)
    tabs.addTab(QString::fromStdString(name));
  if (const int index = TabNamed(selected); index >= 0) tabs.setCurrentIndex(index);
}

void Navigation::SelectTab(int index) {
  {
    const QSignalBlocker blocker(&views_.Tabs);
    views_.Tabs.setCurrentIndex(index);
  }
  ShowSelectedTab();
}

int Navigation::TabNamed(const QString& name) const {
  for (int i = 0; i < views_.Tabs.count(); ++i)
    if (views_.Tabs.tabText(i) == name) return i;
  return -1;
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
    if (ownerDepth_ < path_.size()) {
      path_.resize(ownerDepth_ + 1);
      if (!SameFileName(path_.back(), text.toStdString())) path_.push_back(text.toStdString());
    }
  }
  SetCaption(WindowCaption::SubModel(text));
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
  ShowComponentDescription(&window_, components[static_cast<std::size_t>(componentIndex)]);
}

void Navigation::ClearPage() {
  ForgetNavigation();
  RefillTabs({});
  views_.Symbol.Clear();
  SetCaption(WindowCaption::Fixed(QStringLiteral("Model Show []")));
  views_.Sheet.StartRepaintTimer();
}

// History and the way down.

void Navigation::AttachVisitMenu(QAction& action, bool forward) {
  auto* bar = window_.findChild<QToolBar*>(QLatin1String(object_names::kToolBar));
  auto* button = bar ? qobject_cast<QToolButton*>(bar->widgetForAction(&action)) : nullptr;
  if (button == nullptr) return;
  auto* menu = new QMenu(button);
  connect(menu, &QMenu::aboutToShow, this,
          [this, menu, forward] { FillVisitMenu(*menu, *this, forward); });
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

Visit Navigation::CurrentVisit() const {
  const PageState& state = document_.CurrentPage().State;
  return Visit{entryText_.toStdString(), path_, document_.Settings().Zoom, state.ScrollX,
               state.ScrollY};
}

void Navigation::RememberView() {
  if (replaying_ > 0) return;
  const Visit now = CurrentVisit();
  history_.Remember(now.Zoom, now.ScrollX, now.ScrollY);
}

void Navigation::NoteVisit() {
  if (replaying_ > 0) return;
  if (!path_.empty()) history_.Arrive(CurrentVisit());
  UpdateNavigation();
}

void Navigation::ForgetNavigation() {
  entryText_.clear();
  path_.clear();
  ownerDepth_ = 0;
  tabOwner_.reset();
  history_.Clear();
  UpdateNavigation();
}

void Navigation::UpdateNavigation() {
  back_->setEnabled(history_.CanGoBack());
  forward_->setEnabled(history_.CanGoForward());
  up_->setEnabled(path_.size() > 1);
  QStringList steps;
  for (const std::string& step : path_)
    steps << QString::fromStdString(step);
  views_.Breadcrumb.SetPath(steps);
}

// A tab names a model the tabs' owner uses: selecting it shows that page one step below the
// owner. A page double-clicked on that is not the owner's gives its own used models as tabs.
bool Navigation::DrillInto(const QString& name) {
  std::vector<std::string> deeper = path_;
  deeper.push_back(name.toStdString());
  if (const int tab = TabNamed(name); tab >= 0) {
    {
      const ScopedCount quiet(replaying_);
      SelectTab(tab);
    }
    if (SameFileName(document_.CurrentModelName(), deeper.back() + kModelExtension))
      path_ = std::move(deeper);
    return true;
  }
  const std::shared_ptr<const ModelRecord> owner = document_.ShownRecord();
  const std::string file = name.toStdString() + kModelExtension;
  if (owner == nullptr || !document_.Session().Folder().FindFile(file)) return false;
  if (!ShowPage(file)) return true;
  tabOwner_ = owner;
  ownerDepth_ = path_.empty() ? 0 : path_.size() - 1;
  path_ = std::move(deeper);
  DrawBlockSymbol(*owner, true);
  FillTabs(owner->UsedModels, name);
  SetCaption(WindowCaption::SubModel(name));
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
  if (const std::optional<Visit> visit = history_.Back()) Revisit(*visit, true);
}

void Navigation::GoForward() {
  RememberView();
  if (const std::optional<Visit> visit = history_.Forward()) Revisit(*visit, true);
}

void Navigation::GoToVisit(std::size_t index) {
  RememberView();
  if (const std::optional<Visit> visit = history_.GoTo(index)) Revisit(*visit, true);
}

void Navigation::GoUp() {
  if (path_.size() > 1) ShowPathStep(static_cast<int>(path_.size()) - 2);
}

// A step of the path is a new visit, at the zoom on show.
void Navigation::ShowPathStep(int depth) {
  if (depth < 0 || static_cast<std::size_t>(depth) + 1 >= path_.size()) return;
  RememberView();
  Visit visit = CurrentVisit();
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
  SetCaption(WindowCaption::SubModel(name));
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
