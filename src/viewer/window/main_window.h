#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "drawing/page_state.h"
#include "library/document.h"
#include "library/library_session.h"
#include "library/navigation_history.h"
#include "model/formats/view_settings.h"
#include "viewer/window/model_navigator.h"
#include "viewer/window/window_caption.h"

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QSettings;
class QSplitter;
class QTabBar;
class QToolBar;
class QWidget;

namespace kalvaro {

class ModelTreeView;
class ImportModelDialog;
class SheetView;
class BlockSymbolPanel;
class BreadcrumbBar;
class FindBar;
class MarkOverlay;
class ThreadedTaskRunner;
class RecentLibraries;
class TreeFilterEdit;
struct Command;
class CheckFeature;
class CompareFeature;
class FindFeature;
class HelpFeature;
class PublishFeature;
class ReportsFeature;
class WhereUsedFeature;

// The program's one window: the library's tree on the left with the block symbol of the
// model on show under it, the sheet with the model's page on the right and the models it
// uses as tabs under it, the menus, the tool bar and the status bar. It owns the document
// its views show and the feature parts around it (finding, comparing, where used, the check,
// publishing, reports, help), and goes to the models they point to; every question goes
// through the prompts it is given.
class MainWindow final : public QMainWindow, private ModelNavigator {
  Q_OBJECT

 public:
  // prompts must outlive the window. folder: the working folder to use; nullptr makes a
  // fresh one under the system temp folder.
  explicit MainWindow(UserPrompts& prompts, std::unique_ptr<WorkingFolder> folder = nullptr,
                      QWidget* parent = nullptr);
  ~MainWindow() override;

  // Opens the library the command line names, when it names an existing file.
  void OpenAtStart(const std::vector<std::string>& arguments);

  Document& Doc() { return document_; }
  LibrarySession& Session() { return document_.Session(); }
  const Page& CurrentPage() const { return document_.CurrentPage(); }
  const ViewSettings& Settings() const { return document_.Settings(); }
  const std::string& CurrentModelName() const { return document_.CurrentModelName(); }

  ModelTreeView* TreeView() const { return tree_; }
  SheetView* Sheet() const { return sheet_; }
  QTabBar* Tabs() const { return tabs_; }
  BlockSymbolPanel* SymbolPanel() const { return subBlock_; }
  ImportModelDialog* ImportDialog() const { return importDialog_.get(); }

  // The feature parts.
  FindFeature& Finder() const { return *find_; }
  CompareFeature& Comparer() const { return *compare_; }
  WhereUsedFeature& WhereUsed() const { return *whereUsed_; }
  CheckFeature& Checker() const { return *check_; }
  PublishFeature& Publisher() const { return *publish_; }
  ReportsFeature& Reports() const { return *reports_; }
  HelpFeature& Help() const { return *help_; }

  // Showing models.
  void ShowSelectedModel();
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

  // The library commands.
  void New();
  void Open();
  void Save();
  void SaveAs();
  void ImportModel();
  void ExtractModel();
  void RemoveEntry();
  void Refresh();
  // Where the long parts of the commands run while the window goes on.
  ThreadedTaskRunner& Tasks() const { return *tasks_; }
  // The "&Edit" menu (main_window_edits.cpp).
  void Undo();
  void Redo();

  // The view commands.
  void ToggleGrid();
  void ToggleGridLines();
  void ChooseSheetColor();
  void ChooseWireColor();
  void ChooseAloneColor();
  void ToggleSubBlock();
  void ToggleToolBar();
  void ShowPanel(bool down);
  void SetSubBlockMethod(SubBlockMethod method);

  // Navigation (main_window_navigation.cpp): back and forward over the models shown, up to
  // the model a sub-model was entered from, a step of the breadcrumb's path.
  void GoBack();
  void GoForward();
  void GoUp();
  void GoToVisit(std::size_t index);
  void ShowPathStep(int depth);
  const NavigationHistory& History() const { return history_; }

  // The marks around components found or pointed to (the first one is scrolled to the
  // middle).
  void MarkComponents(const std::vector<int>& components) override;
  const std::vector<int>& MarkedComponents() const;
  BreadcrumbBar* Breadcrumb() const { return breadcrumb_; }

  // Every command of the menus and the tool bar, once (main_window_command_table.cpp).
  static std::span<const Command> Commands();

  // Coming back to work (main_window_resume.cpp). The settings the window keeps from one run
  // to the next: the recent libraries, its place, its tool bar and splitters. Given before
  // the window shows; without them the window keeps nothing beyond its life.
  void UseSettings(std::unique_ptr<QSettings> settings);
  const RecentLibraries& Recent() const { return *recent_; }
  // Opens the library at path as Open does with a chosen file: changes are asked about first.
  void OpenLibraryFile(const QString& path);
  // A recent library; one that no longer exists is told and taken off the list.
  void OpenRecentLibrary(const QString& path);
  // The tree filter: Ctrl+L gives it the keys.
  void FocusTreeFilter();
  TreeFilterEdit* TreeFilterBox() const { return treeFilter_; }

 protected:
  bool event(QEvent* event) override;
  // The mouse's back and forward buttons, wherever in the window they are pressed.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // ModelNavigator: where the feature parts go.
  void ShowEntry(const QModelIndex& entry) override;
  bool ShowModelFile(const std::string& file) override;
  bool ShowOtherModel(std::shared_ptr<const ModelRecord> record, const std::string& name) override;

  // Layout and wiring (main_window.cpp, main_window_menus.cpp).
  void BuildLayout();
  void BuildMenus();
  void BuildToolBar();
  void BuildStatusBar();
  void ConnectTreeMenu();
  void ConnectViews();
  void MakeCommandActions();

  // Showing (main_window_show.cpp).
  bool ShowPage(const std::string& name);
  void BuildSubBlockView();
  // tell: a symbol that cannot be drawn gets a message.
  void DrawSubBlock(const ModelRecord& model, bool tell);
  void RedrawSubBlock();
  void RefillTabs(const std::vector<std::string>& usedModels);
  // Fills the tabs and selects the one named selected, if any, without showing its page.
  void FillTabs(const std::vector<std::string>& usedModels, const QString& selected);
  int TabNamed(const QString& name) const;
  // The model whose block symbol and used models show: the tree entry's, or the page a
  // sub-model was entered from.
  const ModelRecord* PanelModel() const;
  void SelectTab(int index);
  void SetCaption(WindowCaption caption);
  void RefreshCaption();
  QString LibraryPathText() const;
  void UpdateSelectionCommands();
  void ShowZoom();
  // The undo and redo items name what they would do, and are disabled without it.
  void UpdateUndoCommands();
  void FollowUndoneEdit();

  void BuildFeatures();

  // Settings (main_window_commands.cpp).
  void CommitSettings(const ViewSettings& settings);
  void SyncSettingsMenus();
  std::optional<std::int32_t> ChooseColor(std::int32_t current);

  // Navigation (main_window_navigation.cpp).
  void BuildNavigation();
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

  void CentreOnComponent(int index);

  // What the document tells.
  void ConnectDocument();
  void FollowLoadedSettings();
  void ShowModelEntry(const QModelIndex& entry);
  void ClearPage();

  // Coming back to work (main_window_resume.cpp).
  void PrepareResume();
  void RememberLibrary();
  void RefillRecentMenu();

  // The document goes after the widgets that show it: members go in reverse order.
  Document document_;
  std::unique_ptr<ThreadedTaskRunner> tasks_;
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

  // Widgets. The central widget and the long-lived dialogs are owned here, so that they go
  // before the document; the pointers below them point into the central widget.
  std::unique_ptr<QWidget> central_;
  std::unique_ptr<ImportModelDialog> importDialog_;
  QWidget* leftPane_ = nullptr;
  QSplitter* treeSplitter_ = nullptr;
  QSplitter* mainSplitter_ = nullptr;
  ModelTreeView* tree_ = nullptr;
  QWidget* symbolFrame_ = nullptr;
  BlockSymbolPanel* subBlock_ = nullptr;
  SheetView* sheet_ = nullptr;
  QTabBar* tabs_ = nullptr;
  BreadcrumbBar* breadcrumb_ = nullptr;
  FindBar* findBar_ = nullptr;
  MarkOverlay* marks_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QLineEdit* editZoom_ = nullptr;
  std::vector<QLabel*> statusPanels_;

  // The feature parts: they hold the document and the widgets above, so they go first.
  std::unique_ptr<FindFeature> find_;
  std::unique_ptr<CompareFeature> compare_;
  std::unique_ptr<WhereUsedFeature> whereUsed_;
  std::unique_ptr<CheckFeature> check_;
  std::unique_ptr<PublishFeature> publish_;
  std::unique_ptr<ReportsFeature> reports_;
  std::unique_ptr<HelpFeature> help_;

  // Menu items and tool buttons the window changes.
  QAction* deleteModel_ = nullptr;
  // Enabled while an entry is selected: parts uses, ports uses, structure by gates.
  std::vector<QAction*> reportActions_;
  QAction* showGride_ = nullptr;
  QAction* showGrideLine_ = nullptr;
  QAction* aloneColor_ = nullptr;
  QAction* showSubBlock_ = nullptr;
  QAction* methodSave_ = nullptr;
  QAction* methodData_ = nullptr;
  QAction* methodSample_ = nullptr;
  QAction* toolBarShow_ = nullptr;
  QAction* toolDefault_ = nullptr;
  QAction* toolZoomIn_ = nullptr;
  QAction* toolZoomOut_ = nullptr;
  QAction* panelButton_ = nullptr;
  QAction* goBack_ = nullptr;
  QAction* goForward_ = nullptr;
  QAction* goUp_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;

  // Coming back to work and the tree filter. The recent list reads the settings: it goes
  // first.
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<RecentLibraries> recent_;
  QMenu* recentMenu_ = nullptr;
  TreeFilterEdit* treeFilter_ = nullptr;
};

}  // namespace kalvaro
