/*
 * Builds the tree's context menu once and adjusts it before each showing. A request selects the
 * entry under the pointer, enables the actions that suit it and then opens the menu, so the
 * actions can simply read the tree's selection when they are triggered.
 */
#include "viewer/panels/tree_context_menu.h"

#include <QAction>
#include <QFileInfo>

#include "library/model_tree.h"
#include "viewer/panels/model_tree_view.h"

namespace kalvaro {

TreeContextMenu::TreeContextMenu(ModelTreeView& tree, const QList<QAction*>& commands,
                                 QObject* parent)
    : QObject(parent), tree_(tree) {
  menu_.setObjectName(QStringLiteral("TreeMenu"));
  menu_.addActions(commands);
  menu_.addSeparator();
  rename_ = menu_.addAction(tr("Re&name"));
  rename_->setObjectName(QStringLiteral("TreeRename"));
  find_ = menu_.addAction(tr("Find in &Library"));
  find_->setObjectName(QStringLiteral("TreeFindInLibrary"));
  exportGroup_ = menu_.addAction(tr("Export &Group as Library..."));
  exportGroup_->setObjectName(QStringLiteral("TreeExportGroup"));
  connect(exportGroup_, &QAction::triggered, this, &TreeContextMenu::ExportGroupRequested);
  connect(rename_, &QAction::triggered, this, [this] { tree_.edit(tree_.Selected()); });
  connect(find_, &QAction::triggered, this, [this] {
    // Only the last ending is cut: "Adder.v2.mod" is searched for as "Adder.v2".
    emit FindRequested(QFileInfo(ModelTree::Text(tree_.Selected())).completeBaseName());
  });
  tree_.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&tree_, &QWidget::customContextMenuRequested, this, &TreeContextMenu::Popup);
}

// Only a group entry is renamed in place, and not while a filter hides entries.
void TreeContextMenu::Prepare(const QPoint& pos) {
  const QModelIndex under = tree_.indexAt(pos);
  // Over empty space the selection stays, and the menu then applies to the entry already selected.
  if (under.isValid()) tree_.Select(under);
  const QModelIndex selected = tree_.Selected();
  rename_->setEnabled(selected.isValid() && !ModelTree::IsModelEntry(selected) &&
                      !tree_.IsFiltered());
  find_->setEnabled(ModelTree::IsModelEntry(selected));
  exportGroup_->setEnabled(selected.isValid() && !ModelTree::IsModelEntry(selected));
}

void TreeContextMenu::Popup(const QPoint& pos) {
  Prepare(pos);
  // The position is in viewport coordinates, as indexAt expects, so the viewport has to map it to
  // the screen.
  menu_.exec(tree_.viewport()->mapToGlobal(pos));
}

}  // namespace kalvaro
