/*
 * Turns mouse, key and drag events on the tree into signals, and the document's requests into
 * selection and expansion. A drop is only hit-tested and reported; carrying it out is left to
 * whoever receives the signal. Requests to select pass through one function, which first gets the
 * filter to let the entry through and then opens its groups. Setting a filter text also switches
 * editing and dragging, and row changes in the model queue one later filter pass.
 */
#include "viewer/panels/model_tree_view.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTimer>

#include "library/document.h"
#include "viewer/panels/painted_icons.h"
#include "viewer/window/library_drop.h"
#include "viewer/window/object_names.h"

namespace kalvaro {
namespace {

constexpr int kIndentation = 23;
constexpr QAbstractItemView::EditTriggers kEditTriggers =
    QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed;

// The entry's picture follows its icon number and, for groups, whether it is open.
class EntryDelegate final : public QStyledItemDelegate {
 public:
  // A const view cannot serve as the QObject parent, so the base gets none here; ModelTreeView's
  // constructor sets the parent afterwards. setItemDelegate takes no ownership, and the parent is
  // what deletes the delegate with the view.
  explicit EntryDelegate(const QTreeView* view) : QStyledItemDelegate(nullptr), view_(view) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const int drawn = ModelTree::DrawnIcon(ModelTree::Icon(index), view_->isExpanded(index));
    option->icon = TreeIcon(drawn);
    // The base class sets this flag only when the model supplies a decoration. Without it the
    // style would draw no picture, and sizeHint, which also comes through here, would make
    // EntryWidth too short.
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->decorationSize = QSize(16, 16);
  }

 private:
  const QTreeView* view_;
};

}  // namespace

ModelTreeView::ModelTreeView(QWidget* parent) : QTreeView(parent) {
  setObjectName(QLatin1String(object_names::kTreeViewListModel));
  setItemDelegate(new EntryDelegate(this));
  itemDelegate()->setParent(this);
  header()->hide();
  setIndentation(kIndentation);
  setSelectionMode(QAbstractItemView::SingleSelection);
  SetEditingAllowed(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setExpandsOnDoubleClick(true);
}

QModelIndex ModelTreeView::Selected() const {
  // There is no selection model until a model has been set.
  if (!selectionModel()) return {};
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  return selected.isEmpty() ? QModelIndex() : selected.front();
}

void ModelTreeView::FollowDocument(Document& document) {
  setModel(&document.Session().Tree());
  // A replaced tree starts with nothing selected, while a restored one names the entry to select.
  connect(&document, &Document::TreeReplaced, this, [this] { Select(QModelIndex()); });
  connect(&document, &Document::TreeRestored, this, &ModelTreeView::Select);
  connect(&document, &Document::EntrySelected, this, &ModelTreeView::Select);
  connect(&document, &Document::EntryExpanded, this, &ModelTreeView::expand);
}

void ModelTreeView::setModel(QAbstractItemModel* model) {
  QTreeView::setModel(model);
  if (model == nullptr) return;
  connect(model, &QAbstractItemModel::rowsInserted, this, &ModelTreeView::FollowTreeChanges);
  connect(model, &QAbstractItemModel::rowsRemoved, this, &ModelTreeView::FollowTreeChanges);
  // A reset makes the view forget its hidden rows, so the filter has to run again just as it does
  // after new rows.
  connect(model, &QAbstractItemModel::modelReset, this, &ModelTreeView::FollowTreeChanges);
}

void ModelTreeView::FollowTreeChanges() {
  // One queued pass covers all changes made before it runs: inserting 50 rows one by one starts
  // one timer, and the filter runs once when control is back in the event loop. The selection is
  // read then, not now, because it may have moved meanwhile.
  if (!filter_.IsActive() || filterPending_) return;
  filterPending_ = true;
  QTimer::singleShot(0, this, [this] {
    filterPending_ = false;
    filter_.Apply(Selected());
  });
}

void ModelTreeView::SetFilterText(const QString& text) {
  filter_.SetText(text, Selected());
  // Has to follow SetText, as IsActive reads the text just stored.
  SetEditingAllowed(!filter_.IsActive());
}

void ModelTreeView::SetEditingAllowed(bool allowed) {
  setEditTriggers(allowed ? kEditTriggers : QAbstractItemView::NoEditTriggers);
  setDragEnabled(allowed);
}

void ModelTreeView::Select(const QModelIndex& entry) {
  if (!selectionModel()) return;
  if (!entry.isValid()) {
    // clearSelection leaves the current index as it is; only the selection goes.
    selectionModel()->clearSelection();
    return;
  }
  // A hidden row cannot be scrolled to, so the filter runs again with this entry as the one to
  // keep. The entry kept before may be hidden by the same pass.
  if (filter_.Hides(entry)) filter_.Apply(entry);
  for (QModelIndex parent = entry.parent(); parent.isValid(); parent = parent.parent()) {
    expand(parent);
  }
  selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
  scrollTo(entry);
}

// Picture, gap and text as the delegate lays them out.
int ModelTreeView::EntryWidth(const QModelIndex& entry) const {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  return itemDelegateForIndex(entry)->sizeHint(option, entry).width();
}

// entry must not be null: it is made invalid at once and stays so for the two early returns. After
// that it holds the entry of the row, even where the answer is Elsewhere.
DropTarget ModelTreeView::HitTest(const QPoint& pos, QModelIndex* entry) const {
  *entry = QModelIndex();
  if (!viewport()->rect().contains(pos)) return DropTarget::Elsewhere;
  const QModelIndex under = indexAt(pos);
  if (!under.isValid()) return DropTarget::BelowLast;
  *entry = under;
  const QRect item = visualRect(under);
  // With an indentation of 23 and no sideways scrolling, an entry one level down starts at x 46.
  // If it has children, x 23 to 45 is the button and gives Elsewhere, and x 0 to 22 gives
  // Indentation; without children, all of 0 to 45 is Indentation.
  if (pos.x() < item.left()) {
    // The expand button fills the last indentation step before an entry with children.
    const bool onButton = model()->hasChildren(under) && pos.x() >= item.left() - indentation();
    return onButton ? DropTarget::Elsewhere : DropTarget::Indentation;
  }
  // The row's rectangle runs to the column's end, so the drawn width sets the limit: an entry at x
  // 46 that is 80 wide is hit from 46 to 125.
  return pos.x() < item.left() + EntryWidth(under) ? DropTarget::OnEntry : DropTarget::Elsewhere;
}

void ModelTreeView::mouseReleaseEvent(QMouseEvent* event) {
  QTreeView::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) emit Clicked();
}

void ModelTreeView::keyPressEvent(QKeyEvent* event) {
  // The base class goes first, so that a receiver reading Selected sees where the key moved the
  // selection.
  QTreeView::keyPressEvent(event);
  emit KeyHandled();
}

namespace {

// Tests the format only. A drag from this very tree can carry it too, once the drag filler has
// added it, so dropEvent also compares the source.
bool IsForeignEntry(const QMimeData& data) {
  return data.hasFormat(QLatin1String(kModelsMimeType));
}

}  // namespace

// The drop decides the move (the library session moves the selected entry), so the view
// must not remove the dragged rows itself when the drag ends as a move.
void ModelTreeView::startDrag(Qt::DropActions supportedActions) {
  const QModelIndex selected = Selected();
  if (!selected.isValid()) return;
  auto* drag = new QDrag(this);
  QMimeData* data = model()->mimeData({selected});
  // The filler adds its formats before the data goes to the drag, which owns it from setMimeData
  // on.
  if (dragFiller_) dragFiller_(selected, *data);
  drag->setMimeData(data);
  drag->setPixmap(TreeIcon(ModelTree::Icon(selected)).pixmap(16, 16));
  drag->exec(supportedActions | Qt::MoveAction, Qt::MoveAction);
}

// Every drop over the tree is accepted, whatever is dragged, except while a filter hides
// entries; a library file is taken whole, to be opened.
// A library is taken whatever the filter; entries are not moved while it hides some. True
// when the event is settled here.
bool ModelTreeView::SettleDrag(QDragMoveEvent* event) const {
  if (!DroppedLibrary(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
    return true;
  }
  if (filter_.IsActive()) {
    event->ignore();
    return true;
  }
  return false;
}

void ModelTreeView::dragEnterEvent(QDragEnterEvent* event) {
  if (SettleDrag(event)) return;
  QTreeView::dragEnterEvent(event);
  event->setDropAction(Qt::MoveAction);
  event->accept();
}

void ModelTreeView::dragMoveEvent(QDragMoveEvent* event) {
  if (SettleDrag(event)) return;
  // The base class keeps the drop indicator and edge scrolling going, but may refuse the event
  // where the model takes no drop. Accepting afterwards overrides that, so a drop can land on any
  // spot.
  QTreeView::dragMoveEvent(event);
  event->setDropAction(Qt::MoveAction);
  event->accept();
}

void ModelTreeView::dropEvent(QDropEvent* event) {
  if (const QString library = DroppedLibrary(event->mimeData()); !library.isEmpty()) {
    event->acceptProposedAction();
    emit LibraryDropped(library);
    return;
  }
  if (filter_.IsActive()) {
    event->ignore();
    return;
  }
  // The source is null for a drag from another program and another widget for one from another
  // window; both differ from this view. A drag within this tree falls through to the move below.
  if (event->source() != this && IsForeignEntry(*event->mimeData())) {
    stopAutoScroll();
    setState(QAbstractItemView::NoState);
    event->setDropAction(Qt::CopyAction);
    event->accept();
    QModelIndex target;
    HitTest(event->position().toPoint(), &target);
    emit ForeignEntryDropped(*event->mimeData(), target);
    return;
  }
  // The base dropEvent, which would put the data into the model, is not called. Its closing steps
  // are done here instead: edge scrolling stops, the dragging state ends and a repaint wipes the
  // drop indicator.
  stopAutoScroll();
  setState(QAbstractItemView::NoState);
  viewport()->update();
  event->setDropAction(Qt::MoveAction);
  event->accept();
  QModelIndex target;
  const DropTarget drop = HitTest(event->position().toPoint(), &target);
  emit EntryDropped(drop, target);
}

}  // namespace kalvaro
