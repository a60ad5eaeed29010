/*
 * Builds the window's widgets inside one horizontal splitter and returns pointers to them in a
 * WindowLayout. LayOutWindow makes the splitter, has LayOutLeft and LayOutRight fill one side each
 * through the same layout object, then inserts both sides, adds the status panels, sets the tab
 * order and ties the title to the document. Order counts where a step takes an earlier widget: the
 * mark overlay and the status panels both need the sheet.
 */
#include "viewer/window/window_layout.h"

#include <QLabel>
#include <QMainWindow>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "library/document.h"
#include "viewer/find/find_bar.h"
#include "viewer/panels/block_symbol_panel.h"
#include "viewer/panels/breadcrumb_bar.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/panels/status_panels.h"
#include "viewer/panels/tree_filter_edit.h"
#include "viewer/panels/used_model_tabs.h"
#include "viewer/sheet/mark_overlay.h"
#include "viewer/sheet/sheet_view.h"
#include "viewer/window/object_names.h"
#include "viewer/window/window_title.h"

namespace kalvaro {
namespace {

constexpr int kLeftPanelWidth = 230;
constexpr int kBlockSymbolHeight = 220;

// Constructing the layout on widget installs it there, so widget owns it and must not have a
// layout yet.
QVBoxLayout* Column(QWidget* widget) {
  auto* column = new QVBoxLayout(widget);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  return column;
}

// The header, the filter box, and the tree over the block symbol panel.
void LayOutLeft(WindowLayout& layout, Document& document, QSplitter& parent) {
  layout.LeftPane = new QWidget(&parent);
  layout.LeftPane->setObjectName(QLatin1String(object_names::kPanel3));
  QVBoxLayout* left = Column(layout.LeftPane);
  auto* header = new QLabel(QStringLiteral("Model Liste"), layout.LeftPane);
  header->setObjectName(QLatin1String(object_names::kLabelModelListe));
  header->setAlignment(Qt::AlignCenter);
  header->setFrameStyle(QFrame::Panel | QFrame::Raised);
  header->setMinimumHeight(22);
  left->addWidget(header);
  layout.TreeFilter = new TreeFilterEdit(layout.LeftPane);
  left->addWidget(layout.TreeFilter);

  auto* treeSplitter = new QSplitter(Qt::Vertical, layout.LeftPane);
  treeSplitter->setObjectName(QLatin1String(object_names::kSplitter1));
  treeSplitter->setChildrenCollapsible(false);
  layout.Tree = new ModelTreeView(treeSplitter);
  layout.Tree->FollowDocument(document);
  // The header names the tree for a screen reader.
  layout.Tree->setAccessibleName(header->text());
  layout.SymbolFrame = new QWidget(treeSplitter);
  layout.SymbolFrame->setObjectName(QLatin1String(object_names::kPanel1));
  auto* symbolFrameLayout = new QVBoxLayout(layout.SymbolFrame);
  symbolFrameLayout->setContentsMargins(0, 0, 0, 0);
  layout.Symbol = new BlockSymbolPanel(layout.SymbolFrame);
  layout.Symbol->FollowDocument(document);
  layout.Symbol->setAccessibleName(QObject::tr("Block symbol"));
  symbolFrameLayout->addWidget(layout.Symbol);
  // Both widgets already have the splitter as parent; adding them explicitly fixes their order.
  // The stretch factors and sizes below go by that index: 0 is the tree, which takes the extra
  // height, and 1 the symbol frame.
  treeSplitter->addWidget(layout.Tree);
  treeSplitter->addWidget(layout.SymbolFrame);
  treeSplitter->setStretchFactor(0, 1);
  treeSplitter->setStretchFactor(1, 0);
  treeSplitter->setSizes({400, kBlockSymbolHeight});
  left->addWidget(treeSplitter, 1);
}

// The breadcrumb, the find bar, the sheet with its marks and the used models' tabs.
QWidget* LayOutRight(WindowLayout& layout, Document& document, QSplitter& parent) {
  auto* right = new QWidget(&parent);
  QVBoxLayout* rightLayout = Column(right);
  layout.Sheet = new SheetView(document, right);
  layout.Sheet->setObjectName(QLatin1String(object_names::kImage));
  layout.Tabs = new UsedModelTabs(document, right);
  layout.Breadcrumb = new BreadcrumbBar(right);
  layout.Breadcrumb->setObjectName(QLatin1String(object_names::kBreadcrumb));
  layout.Breadcrumb->FollowDocument(document);
  rightLayout->addWidget(layout.Breadcrumb);
  layout.Find = new FindBar(right);
  layout.Find->setObjectName(QLatin1String(object_names::kFindBar));
  rightLayout->addWidget(layout.Find);
  rightLayout->addWidget(layout.Sheet, 1);
  // A child of the sheet and not added to the column, so it takes no row of its own.
  layout.Marks = new MarkOverlay(document, layout.Sheet);
  rightLayout->addWidget(layout.Tabs);
  return right;
}

}  // namespace

// Defined here because the header only forward declares QWidget, and unique_ptr needs the complete
// type to delete it.
WindowLayout::WindowLayout() = default;
WindowLayout::WindowLayout(WindowLayout&&) noexcept = default;
WindowLayout& WindowLayout::operator=(WindowLayout&&) noexcept = default;
WindowLayout::~WindowLayout() = default;

WindowLayout LayOutWindow(Document& document, QMainWindow& window) {
  WindowLayout layout;
  auto central = std::make_unique<QSplitter>(Qt::Horizontal, &window);
  QSplitter& sides = *central;
  layout.Central = std::move(central);
  sides.setObjectName(QLatin1String(object_names::kSplitter2));
  sides.setChildrenCollapsible(false);
  LayOutLeft(layout, document, sides);
  QWidget* right = LayOutRight(layout, document, sides);
  sides.addWidget(layout.LeftPane);
  sides.addWidget(right);
  sides.setStretchFactor(0, 0);
  sides.setStretchFactor(1, 1);
  // The sizes act as weights: 1230 pixels split into 230 and 1000, and other widths in about that
  // ratio, as far as the minimum sizes allow.
  sides.setSizes({kLeftPanelWidth, 1000});
  // The window becomes the splitter's parent while Central still owns it. Deleting it through
  // Central takes it out of the window; if the window deleted it first, Central would point at a
  // dead widget.
  window.setCentralWidget(&sides);
  new StatusPanels(*window.statusBar(), *layout.Sheet);
  // Tab goes from the tree to the page and on to its tabs.
  QWidget::setTabOrder(layout.TreeFilter, layout.Tree);
  // Each call puts its second widget right after its first, so the chain has to be built from
  // front to back.
  QWidget::setTabOrder(layout.Tree, layout.Sheet);
  QWidget::setTabOrder(layout.Sheet, layout.Tabs);
  FollowCaption(document, window);
  return layout;
}

}  // namespace kalvaro
