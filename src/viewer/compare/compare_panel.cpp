/*
 * Shows the differences of two libraries as a tree and reports which row or view the user picks.
 * Show stores a file name and an index on each row that leads somewhere; Choose reads them back
 * and emits ModelChosen for a model's own row or DifferenceChosen for a row below it. The button
 * group alone holds the chosen view, with the ReviewMode values as button ids, so Mode and
 * ModeChanged convert an id straight back to a mode.
 */
#include "viewer/compare/compare_panel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/files/file_names.h"

namespace kalvaro {
namespace {

constexpr int kFileRole = Qt::UserRole;
constexpr int kIndexRole = Qt::UserRole + 1;  // -1 on a model's own row

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

ComparePanel::ComparePanel(QWidget* parent) : QDockWidget(tr("Compare with Library"), parent) {
  setObjectName(QStringLiteral("CompareDock"));
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(4, 4, 4, 4);
  title_ = new QLabel(body);
  title_->setWordWrap(true);
  layout->addWidget(title_);
  auto* switches = new QHBoxLayout;
  modes_ = new QButtonGroup(body);
  for (const auto& [mode, caption] :
       {std::pair{ReviewMode::Old, tr("Old")}, std::pair{ReviewMode::New, tr("New")},
        std::pair{ReviewMode::Both, tr("Both")}}) {
    auto* button = new QRadioButton(caption, body);
    button->setObjectName(QStringLiteral("Review") + caption);
    modes_->addButton(button, static_cast<int>(mode));
    switches->addWidget(button);
  }
  // This has to match the mode ReviewOverlay starts in, since checking the button here emits no
  // ModeChanged to bring the two together.
  modes_->button(static_cast<int>(ReviewMode::Both))->setChecked(true);
  switches->addStretch();
  layout->addLayout(switches);
  tree_ = new QTreeWidget(body);
  tree_->setObjectName(QStringLiteral("CompareTree"));
  tree_->setAccessibleName(tr("Differences"));
  tree_->setHeaderHidden(true);
  // A long line scrolls sideways instead of ending in "...", and shows whole under the pointer.
  tree_->setTextElideMode(Qt::ElideNone);
  tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tree_->header()->setStretchLastSection(false);
  layout->addWidget(tree_, 1);
  setWidget(body);
  connect(tree_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { Choose(item); });
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { Choose(item); });
  connect(modes_, &QButtonGroup::idClicked, this,
          [this](int id) { emit ModeChanged(static_cast<ReviewMode>(id)); });
  hide();
}

// The view switch keeps its setting, and so does the overlay when it stops, so the two still agree
// at the next comparison.
void ComparePanel::Clear() {
  title_->clear();
  tree_->clear();
  hide();
}

void ComparePanel::Show(const QString& title, const LibraryDiff& diff) {
  title_->setText(title);
  title_->setToolTip(title);
  tree_->clear();
  for (const Difference& d : diff.Differences) {
    auto found = diff.ModelDifferences.find(d.Name);
    const bool model = d.Item == "file" && found != diff.ModelDifferences.end();
    // A changed model shows a marker and its name; its differences come below it.
    auto* item = new QTreeWidgetItem(
        tree_, {model ? QStringLiteral("\u25CF ") + Text(d.Name) : Text(DifferenceLine(d))});
    item->setToolTip(0, item->text(0));
    // A model added or removed whole shows its page all green or all red.
    const bool wholeModel = d.Item == "file" && HasModelExtension(d.Name) &&
                            (d.Change == ChangeKind::Added || d.Change == ChangeKind::Removed);
    // Rows outside this case get no file name, and that is how Choose knows to ignore them.
    if (model || wholeModel) {
      item->setData(0, kFileRole, Text(d.Name));
      item->setData(0, kIndexRole, -1);
    }
    if (!model) continue;
    for (std::size_t i = 0; i < found->second.size(); ++i) {
      auto* child = new QTreeWidgetItem(item, {Text(DifferenceLine(found->second[i]))});
      child->setToolTip(0, child->text(0));
      child->setData(0, kFileRole, Text(d.Name));
      // The index is the position in this file's own list of differences, because CompareFeature
      // looks the difference up again by file and index.
      child->setData(0, kIndexRole, static_cast<int>(i));
    }
    item->setExpanded(true);
  }
  // This row carries no file name either, so picking it does nothing.
  if (diff.Differences.empty()) new QTreeWidgetItem(tree_, {tr("No differences")});
  show();
  raise();
}

ReviewMode ComparePanel::Mode() const {
  return static_cast<ReviewMode>(modes_->checkedId());
}

void ComparePanel::SetMode(ReviewMode mode) {
  // A click is needed because setChecked raises no idClicked: the button would move, but
  // ModeChanged would not reach the overlay.
  modes_->button(static_cast<int>(mode))->click();
}

void ComparePanel::Choose(QTreeWidgetItem* item) {
  // An item without the role returns an invalid value, which differs from a stored empty string.
  if (item == nullptr || !item->data(0, kFileRole).isValid()) return;
  const QString file = item->data(0, kFileRole).toString();
  const int index = item->data(0, kIndexRole).toInt();
  // The row of a changed model holds -1 and asks for the page; its third child holds 2 and asks
  // for that difference.
  if (index < 0)
    emit ModelChosen(file);
  else
    emit DifferenceChosen(file, index);
}

}  // namespace kalvaro
