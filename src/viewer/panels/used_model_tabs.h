#pragma once

#include <QTabBar>

namespace kalvaro {

class Document;

// The models the panel model uses, as tabs under the sheet (TabSet_ListofModelUses). They
// follow the document's panel model; the tab of the model on show below it is the current
// one. Filling the tabs tells nobody: only the user's choice of a tab does.
class UsedModelTabs final : public QTabBar {
  Q_OBJECT

 public:
  // document must outlive the tabs.
  UsedModelTabs(const Document& document, QWidget* parent);

  // The tabs again from the document's panel model.
  void Refill();
  // The index of the tab that reads name exactly; -1 when none does.
  int TabNamed(const QString& name) const;

 private:
  const Document& document_;
};

}  // namespace kalvaro
