#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/navigation_history.h"
#include "viewer/navigation/model_navigator.h"

class QAction;
class QMainWindow;

namespace kalvaro {

class BlockSymbolPanel;
class BreadcrumbBar;
class Document;
class MarkOverlay;
class ModelTreeView;
class SheetView;
class UsedModelTabs;
struct ModelRecord;

// Going between models: the tree entry's model shown with its block symbol and its used
// models as tabs, a sub-model entered by a tab or a double-click, the way down to it in the
// breadcrumb, back and forward over the models shown (also with the mouse's side buttons),
// up to the model a sub-model was entered from, and the caption that names what is on show.
// The way down, the visits and the caption are the document's: the tree, the tabs, the block
// symbol, the breadcrumb and the title follow it. The feature parts go where they point
// through it.
class Navigation final : public QObject, public ModelNavigator {
  Q_OBJECT

 public:
  // The views it keeps in step; they must outlive it.
  struct Views {
    ModelTreeView& Tree;
    UsedModelTabs& Tabs;
    BreadcrumbBar& Breadcrumb;
    BlockSymbolPanel& Symbol;
    SheetView& Sheet;
    MarkOverlay& Marks;
  };

  // window holds the Go commands and the tool bar; its caption names what is on show.
  Navigation(Document& document, const Views& views, QMainWindow& window);
  ~Navigation() override;

  // Showing models.
  void ShowSelectedModel();
  // After a key moved the tree's selection to another model entry.
  void ShowModelAfterKey();
  // Return or Down in the filter box: the first model entry in sight that the filter names
  // is selected and shown, and the keys go to the tree; without one the box keeps them.
  void ShowFirstFilteredModel();
  void ShowSelectedTab();
  void ShowNextModel();
  void ShowPreviousModel();
  // A double-click on a sub-model component: its tab when one is named so exactly, else its
  // page when the library holds it (the page double-clicked on gives the tabs and the
  // block symbol), else its description. Either way down extends the breadcrumb's path.
  void ShowSubModel(const QString& name);
  void ShowDescription(int componentIndex);

  // Back and forward over the models shown, up to the model a sub-model was entered from, a
  // step of the breadcrumb's path.
  void GoBack();
  void GoForward();
  void GoUp();
  void GoToVisit(std::size_t index);
  void ShowPathStep(int depth);

  // The block symbol of the model whose used models fill the tabs drawn again, its tabs
  // filled again and the first one shown.
  void ShowBlockSymbol();

  // ModelNavigator.
  void ShowEntry(const QModelIndex& entry) override;
  bool ShowModelFile(const std::string& file) override;
  bool ShowOtherModel(std::shared_ptr<const ModelRecord> record, const std::string& name) override;
  void MarkComponents(const std::vector<int>& components) override;
  const std::vector<int>& MarkedComponents() const;

 protected:
  // The mouse's back and forward buttons, wherever in the window they are pressed.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ShowPage(const std::string& name);
  void SelectTab(int index);
  void CentreOnComponent(int index);

  bool DrillInto(const QString& name);
  // A user's show starts by keeping the view of the visit it leaves and ends by noting the
  // new visit; both do nothing while a visit is replayed.
  void RememberView();
  void NoteVisit();
  // Shows a visit again by the same way down; restoreView: its zoom and scroll position too.
  void Revisit(const Visit& visit, bool restoreView);
  void UpdateNavigation();
  void AttachVisitMenu(QAction& action, bool forward);

  Document& document_;
  Views views_;
  QMainWindow& window_;
  QAction* back_ = nullptr;
  QAction* forward_ = nullptr;
  QAction* up_ = nullptr;
  // While a tree click shows a model: the file whose page it has just read, which the first
  // tab names again.
  std::optional<std::string> freshPage_;
  int replaying_ = 0;  // while above zero, shows note no visits
};

}  // namespace kalvaro
