/*
 * Opens the reports on the model on show and enables their commands to match the tree's selection.
 * Each report reads the document afresh when called, together with the selected tab or, for the
 * model uses, the selected tree entry. The selection commands are looked up by name in the window
 * during construction, so the window must hold those actions by then.
 */
#include "viewer/reports/reports_feature.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTabBar>

#include "library/document.h"
#include "viewer/dialogs/model_uses_report.h"
#include "viewer/dialogs/parts_dialog.h"
#include "viewer/dialogs/structure_window.h"
#include "viewer/panels/model_tree_view.h"
#include "viewer/window/object_names.h"
#include "viewer/window/window_action.h"

namespace kalvaro {

ReportsFeature::ReportsFeature(Document& document, const ModelTreeView& tree, const QTabBar& tabs,
                               QWidget& window)
    : document_(document),
      tree_(tree),
      tabs_(tabs),
      window_(window),
      structure_(std::make_unique<StructureWindow>(&window)),
      parts_(std::make_unique<PartsDialog>(document.Prompts(), &window)) {
  for (const char* name :
       {object_names::kPartsuses1, object_names::kPortsUses1, object_names::kModelStructbyGates1})
    selectionCommands_.push_back(WindowAction(window, name));
  // This listens to the selection model the view has now. Setting another model on the view
  // creates a new selection model, which would need its own connection.
  connect(tree_.selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &ReportsFeature::FollowSelection);
  // A reset tree keeps no selection and says nothing of it.
  connect(&document_, &Document::TreeReplaced, this, &ReportsFeature::FollowSelection);
  connect(&document_, &Document::TreeRestored, this, &ReportsFeature::FollowSelection);
  // No signal has arrived yet, so this call gives the commands their first state.
  FollowSelection();
}

void ReportsFeature::FollowSelection() {
  const bool selected = tree_.Selected().isValid();
  for (QAction* command : selectionCommands_)
    command->setEnabled(selected);
}

// Placed where StructureWindow and PartsDialog are complete types, as their unique_ptrs need for
// deletion.
ReportsFeature::~ReportsFeature() = default;

std::optional<QString> ReportsFeature::SelectedTabText() const {
  const int index = tabs_.currentIndex();
  // QTabBar gives -1 when it has no tabs; that becomes no value, which differs from a tab with an
  // empty text.
  if (index < 0) return std::nullopt;
  return tabs_.tabText(index);
}

void ReportsFeature::ShowModelUses() {
  kalvaro::ShowModelUses(&window_, document_.ShownModel(), ModelTree::Text(tree_.Selected()),
                         document_.ShownModelFileName());
}

void ReportsFeature::ShowStructure() {
  ShowModelStructure(*structure_, document_.ShownModel(), SelectedTabText());
}

// The pictures follow single-colour mode as the sheet does.
void ReportsFeature::ShowPartsUses() {
  const ViewSettings& settings = document_.Settings();
  // The dialog outlives each showing while zoom and colours may change in between, so the settings
  // are handed over before every report.
  parts_->SetRenderSettings({settings.Zoom, settings.AloneMode, settings.AloneColor});
  parts_->ShowPartsUses(document_.CurrentPage().Data, SelectedTabText());
}

void ReportsFeature::ShowPortsUses() {
  const ViewSettings& settings = document_.Settings();
  parts_->SetRenderSettings({settings.Zoom, settings.AloneMode, settings.AloneColor});
  parts_->ShowPortsUses(document_.CurrentPage().Data, SelectedTabText());
}

}  // namespace kalvaro
