/*
 * Rebuilds the row of tabs from scratch each time the document reports a new panel model, then
 * picks the current tab from the document's path. Construction only connects the signal, so the
 * row stays empty until the first Refill.
 */
#include "viewer/panels/used_model_tabs.h"

#include <QSignalBlocker>

#include "library/document.h"
#include "model/formats/model_record.h"
#include "viewer/window/object_names.h"

namespace kalvaro {

UsedModelTabs::UsedModelTabs(const Document& document, QWidget* parent)
    : QTabBar(parent), document_(document) {
  setObjectName(QLatin1String(object_names::kTabSetListofModelUses));
  setShape(QTabBar::RoundedSouth);
  setExpanding(false);
  setDrawBase(true);
  setUsesScrollButtons(true);
  connect(&document, &Document::PanelModelChanged, this, &UsedModelTabs::Refill);
}

void UsedModelTabs::Refill() {
  // Removing, adding and selecting tabs would each emit currentChanged; the blocker holds until
  // return, early return included.
  const QSignalBlocker blocker(this);
  while (count() > 0)
    removeTab(count() - 1);
  const ModelRecord* owner = document_.PanelModel();
  if (owner == nullptr) return;
  for (const std::string& name : owner->UsedModels)
    addTab(QString::fromStdString(name));
  const VisitPath& path = document_.Path();
  // With OwnerDepth 1 the step at index 2 names the tab, so the path needs at least three steps.
  // When it ends at the owner, the first tab added stays current.
  if (path.OwnerDepth + 1 < path.Steps.size()) {
    const int index = TabNamed(QString::fromStdString(path.Steps[path.OwnerDepth + 1]));
    if (index >= 0) setCurrentIndex(index);
  }
}

int UsedModelTabs::TabNamed(const QString& name) const {
  for (int i = 0; i < count(); ++i)
    if (tabText(i) == name) return i;
  return -1;
}

}  // namespace kalvaro
