#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/navigation_history.h"
#include "viewer/navigation/model_navigator.h"
#include "viewer/window/window_caption.h"

class QAction;
class QMainWindow;
class QTabBar;

namespace kalvaro {

class BlockSymbolPanel;
class BreadcrumbBar;
class Document;
class MarkOverlay;
class ModelTreeView;
class SheetView;
struct ModelRecord;

// Going between models: the tree entry's model shown with its block symbol and its used
// models as tabs, a sub-model entered by a tab or a double-click, the way down to it in the
// breadcrumb, back and forward over the models shown (also with the mouse's side buttons),
// up to the model a sub-model was entered from, and the caption that names what is on show.
// The feature parts go where they point through it.
class Navigation final : public QObject, public ModelNavigator {
  Q_OBJECT

 public:
  // The views it keeps in step; they must outlive it.
  struct Views {
    ModelTreeView& Tree;
    QTabBar& Tabs;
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
  const NavigationHistory& History() const { return history_; }

  // The block symbol of the model whose used models fill the tabs, with its tabs; drawn
  // again at the panel's size from the model already read.
  void ShowBlockSymbol();
  void RedrawBlockSymbol();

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
  // tell: a symbol that cannot be drawn gets a message.
  void DrawBlockSymbol(const ModelRecord& model, bool tell);
  void RefillTabs(const std::vector<std::string>& usedModels);
  // Fills the tabs and selects the one named selected, if any, without showing its page.
  void FillTabs(const std::vector<std::string>& usedModels, const QString& selected);
  int TabNamed(const QString& name) const;
  void SelectTab(int index);
  // The model whose block symbol and used models show: the tree entry's, or the page a
  // sub-model was entered from.
  const ModelRecord* PanelModel() const;
  void SetCaption(WindowCaption caption);
  void RefreshCaption();
  void CentreOnComponent(int index);

  bool DrillInto(const QString& name);
  Visit CurrentVisit() const;
  // A user's show starts by keeping the view of the visit it leaves and ends by noting the
  // new visit; both do nothing while a visit is replayed.
  void RememberView();
  void NoteVisit();
  // Shows a visit again by the same way down; restoreView: its zoom and scroll position too.
  void Revisit(const Visit& visit, bool restoreView);
  void ForgetNavigation();
  void UpdateNavigation();
  void AttachVisitMenu(QAction& action, bool forward);
  // The library changed under the page: nothing of the model shown before stays.
  void ClearPage();

  Document& document_;
  Views views_;
  QMainWindow& window_;
  QAction* back_ = nullptr;
  QAction* forward_ = nullptr;
  QAction* up_ = nullptr;
  // While a tree click shows a model: the file whose page it has just read, which the first
  // tab names again.
  std::optional<std::string> freshPage_;
  // The way down from the tree entry's model to the model on show (model names), the depth in
  // it of the model whose used models fill the tabs, and that model when it is not the
  // entry's.
  QString entryText_;
  std::vector<std::string> path_;
  std::size_t ownerDepth_ = 0;
  std::shared_ptr<const ModelRecord> tabOwner_;
  NavigationHistory history_;
  int replaying_ = 0;  // while above zero, shows note no visits
  // What the caption names; its text is built again when the library's file or flag changes.
  WindowCaption caption_ = WindowCaption::Fixed(QStringLiteral("Model Show [ ]"));
};

}  // namespace kalvaro
