/*
 * Shows the users of a model twice, as a flat list of direct users and as a tree of chains, both
 * read from a WhereUsed index that is not kept after the call. ShowUsers empties the panel through
 * Clear, then fills the caption, the list, the chains and the note of unread names. Each user's
 * item carries two names in its data roles, the user and the model it uses, so a double-click in
 * either view needs no index: ChooseItem passes the pair on as UserChosen.
 */
#include "viewer/where_used/where_used_panel.h"

#include <QLabel>
#include <QListWidget>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "model/formats/where_used.h"
#include "viewer/window/object_names.h"

namespace kalvaro {
namespace {

namespace names = object_names;

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

QLabel* MakeLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setWordWrap(true);
  return label;
}

QString CaptionFor(const QString& model, std::size_t users) {
  if (users == 0) return QStringLiteral("%1 is used by no model").arg(model);
  if (users == 1) return QStringLiteral("%1 is used by 1 model:").arg(model);
  return QStringLiteral("%1 is used by %2 models:").arg(model).arg(users);
}

// A model met again on its own chain closes a cycle and shows so.
QTreeWidgetItem* ChainItem(const UserChainNode& user, const QString& used) {
  const QString name = Text(user.Name);
  auto* item = new QTreeWidgetItem(
      QStringList{user.Repeated ? QStringLiteral("%1 (cycle)").arg(name) : name});
  // The plain name is kept apart from the text: a repeated model A reads "A (cycle)" but is still
  // chosen as A.
  item->setData(0, WhereUsedPanel::kUserRole, name);
  item->setData(0, WhereUsedPanel::kUsedRole, used);
  return item;
}

}  // namespace

WhereUsedPanel::WhereUsedPanel(QWidget* parent)
    : QDockWidget(QStringLiteral("Where Used"), parent) {
  setObjectName(QLatin1String(names::kWhereUsedDock));
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 4, 4, 4);
  caption_ = MakeLabel(names::kWhereUsedCaption, body);
  list_ = new QListWidget(body);
  list_->setObjectName(QLatin1String(names::kWhereUsedList));
  list_->setAccessibleName(tr("Models that use it"));
  auto* chainsTitle = new QLabel(QStringLiteral("Chains of users:"), body);
  tree_ = new QTreeWidget(body);
  tree_->setObjectName(QLatin1String(names::kWhereUsedChains));
  tree_->setAccessibleName(tr("Chains of users"));
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  unreadable_ = MakeLabel(names::kWhereUsedUnreadable, body);
  layout->addWidget(caption_);
  layout->addWidget(list_, 1);
  layout->addWidget(chainsTitle);
  layout->addWidget(tree_, 2);
  layout->addWidget(unreadable_);
  setWidget(body);
  // Clear writes to the caption, list, tree and unread label, so it can run only once all four
  // exist.
  Clear();

  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    ChooseItem(item->data(kUserRole).toString(), item->data(kUsedRole).toString());
  });
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    ChooseItem(item->data(0, kUserRole).toString(), item->data(0, kUsedRole).toString());
  });
}

void WhereUsedPanel::ChooseItem(const QString& user, const QString& used) {
  // An item without a user name, such as the row that stands for chains left out, asks for
  // nothing.
  if (!user.isEmpty()) emit UserChosen(user, used);
}

void WhereUsedPanel::Clear() {
  model_.clear();
  caption_->setText(QStringLiteral("No model chosen"));
  list_->clear();
  tree_->clear();
  unreadable_->clear();
  unreadable_->hide();
}

void WhereUsedPanel::ShowUsers(const QString& model, const WhereUsed& index) {
  Clear();
  model_ = model;
  const std::vector<std::string>& users = index.Users(model.toStdString());
  caption_->setText(CaptionFor(model, users.size()));
  for (const std::string& user : users) {
    auto* item = new QListWidgetItem(Text(user), list_);
    item->setData(kUserRole, Text(user));
    item->setData(kUsedRole, model);
  }
  FillChains(model, index);
  QStringList unreadable;
  for (const std::string& name : index.Unreadable())
    unreadable << Text(name);
  // Clear has hidden the label, so it takes up room only when there are names to tell.
  if (!unreadable.isEmpty()) {
    unreadable_->setText(QStringLiteral("Not read: %1").arg(unreadable.join(QStringLiteral(", "))));
    unreadable_->show();
  }
}

// The items are put together before the tree holds them, so the view is told once.
void WhereUsedPanel::FillChains(const QString& model, const WhereUsed& index) {
  const UserChains chains = index.Chains(model.toStdString());
  std::vector<QTreeWidgetItem*> items;
  items.reserve(chains.Nodes.size());
  QList<QTreeWidgetItem*> top;
  for (const UserChainNode& node : chains.Nodes) {
    // Parent is an index into Nodes, and items runs in step with Nodes, so a parent must come
    // before its children. Asked about M with nodes A (top), B (parent 0) and C (parent 1): A uses
    // M, B uses A and goes under items[0], C uses B and goes under items[1].
    const bool direct = node.Parent == UserChainNode::kTop;
    const QString used = direct ? model : Text(chains.Nodes[node.Parent].Name);
    QTreeWidgetItem* item = ChainItem(node, used);
    if (direct) {
      top.append(item);
    } else {
      items[node.Parent]->addChild(item);
    }
    // Top and child items alike are stored; leaving one out would shift the indexes that later
    // nodes use.
    items.push_back(item);
  }
  // This row stays out of items, as no node has it for a parent, and without flags it can be
  // neither selected nor enabled.
  if (chains.Cut) {
    auto* more = new QTreeWidgetItem(QStringList{QStringLiteral("(more chains not shown)")});
    more->setFlags(Qt::NoItemFlags);
    top.append(more);
  }
  // The tree takes ownership of the top items, and they own their children, so the next Clear
  // deletes them all. Expanding has to wait until the items are in the tree.
  tree_->addTopLevelItems(top);
  tree_->expandAll();
}

}  // namespace kalvaro
