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
#include "library/library_search.h"
#include "library/library_session.h"
#include "library/navigation_history.h"
#include "model/formats/view_settings.h"
#include "viewer/dialogs/export_library_dialog.h"
#include "viewer/window/window_caption.h"

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QSettings;
class QSplitter;
class QTabBar;
class QToolBar;
class QWidget;

namespace kalvaro {

class StructureWindow;
class HelpWindow;
class ModelTreeView;
class ImportModelDialog;
class PartsDialog;
class SheetView;
class BlockSymbolPanel;
class BreadcrumbBar;
class FindBar;
class LibraryFindPanel;
class LibraryCheckPanel;
class MarkOverlay;
class ComparePanel;
struct Difference;
struct LibraryChunk;
class ReviewOverlay;
struct LibraryComparison;
class WhereUsedPanel;
class BackgroundCheck;
class ThreadedTaskRunner;
class WhereUsedIndex;
class RecentLibraries;
class TreeFilterEdit;
struct Command;

// The program's one window: the library's tree on the left with the block symbol of the
// model on show under it, the sheet with the model's page on the right and the models it
// uses as tabs under it, the menus, the tool bar and the status bar. It owns the document
// its views show; every question goes through the prompts it is given.
class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  // prompts must outlive the window. folder: the working folder to use; nullptr makes a
  // fresh one under the system temp folder.
  explicit MainWindow(UserPrompts& prompts, std::unique_ptr<WorkingFolder> folder = nullptr,
                      QWidget* parent = nullptr);
  ~MainWindow() override;

  // Where the manual and the about box's page lie: the help folder found beside the
  // program. The program entry calls it once the window shows, before the start-up open.
  void SetHelpPaths();
  void SetHelpFolder(const QString& folder);
  const QString& HelpFolder() const { return helpFolder_; }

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
  StructureWindow* Structure() const { return structureWindow_.get(); }
  PartsDialog* Parts() const { return partsDialog_.get(); }
  // The manual's window, made by the first help command; nullptr before.
  HelpWindow* ManualWindow() const { return helpWindow_.get(); }
  // The printer the print commands use, made on first use so that starting the program asks
  // the print system nothing.
  QPrinter& Printer();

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
  // The library check (main_window_check.cpp): its findings in a dock; a finding chosen
  // there selects its tree entry or shows its model.
  void CheckLibrary();
  void ShowFinding(const QString& file, int entry);
  LibraryCheckPanel* CheckDock() const { return checkDock_; }
  // The status bar's word after an open that found faults; hidden when there is none. The
  // check runs on its own thread after the library shows; FinishOfferedCheck waits for it.
  QLabel* CheckNotice() const { return checkNotice_; }
  void FinishOfferedCheck();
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

  // The reports.
  void ShowModelUses();
  void ShowStructure();
  void ShowPartsUses();
  void ShowPortsUses();

  // Printing and export.
  void Print();
  void PrintSetup();
  void PrintPreview();
  void Export();

  // Where used (main_window_where_used.cpp): the dock for the selected model entry, or for
  // the model on show when no model entry is selected; a user chosen there is shown.
  void ShowWhereUsed();
  void ShowUser(const QString& user, const QString& used);
  // The dock for a model named without its extension, whatever the selection.
  void ShowWhereUsedFor(const QString& model);
  WhereUsedPanel* WhereUsedDock() const { return whereUsedDock_; }

  // The help menu.
  void ShowHelpContents();
  void ShowHelpIndex();
  void ShowIntroduction();
  void ShowFuturePage();
  void ShowAbout();

  // Navigation (main_window_navigation.cpp): back and forward over the models shown, up to
  // the model a sub-model was entered from, a step of the breadcrumb's path.
  void GoBack();
  void GoForward();
  void GoUp();
  void GoToVisit(std::size_t index);
  void ShowPathStep(int depth);
  const NavigationHistory& History() const { return history_; }

  // Finding (main_window_find.cpp): the find bar over the sheet, Find in Library, and the
  // marks around components found or pointed to (the first one is scrolled to the middle).
  void OpenFindBar();
  void OpenLibraryFind();
  void FindInLibrary(const QString& text);
  void ForgetHits();
  void ShowLibraryHit(int row);
  void MarkComponents(const std::vector<int>& components);
  const std::vector<int>& MarkedComponents() const;
  FindBar* PageFindBar() const { return findBar_; }
  LibraryFindPanel* LibraryFind() const { return libraryFind_; }
  BreadcrumbBar* Breadcrumb() const { return breadcrumb_; }

  // Comparing (main_window_compare.cpp): File > "Compare with Library..." asks for a library
  // and lists what changed from it to the open one; a changed model shows in review colours.
  void CompareWithLibrary();
  void CompareWithLibraryFile(const std::string& path);
  void EndComparison();

  // Publishing (main_window_publish.cpp): File > "Export Library..." writes pictures of every
  // model, the library book or the library site of the open library.
  void ExportLibrary();
  void ExportLibraryTo(const LibraryExportChoice& choice);
  bool ShowComparedModel(const std::string& file);
  void ShowComparedDifference(const std::string& file, int index);
  ComparePanel* CompareDock() const { return comparePanel_; }
  ReviewOverlay* Review() const { return review_; }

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
 signals:
  // A user shown from the where-used dock: the components of its page that place the model
  // it was chosen for.
  void MarkRequested(const std::vector<int>& indexes);

 protected:
  bool event(QEvent* event) override;
  // The mouse's back and forward buttons, wherever in the window they are pressed.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Comparing: a model only the other library holds, and the chosen difference's marks.
  bool ShowRemovedModel(const std::string& file, const LibraryChunk& chunk);
  const Difference* ComparedDifference() const;
  void MarkComparedDifference();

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

  void BuildWhereUsedDock();
  void BuildCheckDock();
  void OfferCheck();
  void ShowFaultCount(int faults);

  // Settings (main_window_commands.cpp).
  void CommitSettings(const ViewSettings& settings);
  void SyncSettingsMenus();
  std::optional<std::int32_t> ChooseColor(std::int32_t current);

  // Reports and help (main_window_reports.cpp).
  std::optional<QString> SelectedTabText() const;
  HelpWindow& Help();
  QString SuggestedExportPath() const;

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

  // Finding (main_window_find.cpp).
  void BuildFinding();
  void BuildComparing();
  void FindOnPage();
  void StepPageHit(int step);
  void ShowPageHit();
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
  // The check an open offers, and the working folder's generation it checks.
  std::unique_ptr<BackgroundCheck> offeredCheck_;
  std::uint64_t offeredGeneration_ = 0;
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
  // The hits of the find bar on the page of pageHitsModel_, and the one on show.
  std::vector<int> pageHits_;
  std::string pageHitsModel_;
  int pageHit_ = 0;
  LibrarySearch librarySearch_;
  std::vector<LibraryHit> libraryHits_;
  // What the caption names; its text is built again when the library's file or flag changes.
  WindowCaption caption_ = WindowCaption::Fixed(QStringLiteral("Model Show [ ]"));

  // Widgets. The central widget and the long-lived dialogs are owned here, so that they go
  // before the document; the pointers below them point into the central widget.
  std::unique_ptr<QWidget> central_;
  std::unique_ptr<StructureWindow> structureWindow_;
  std::unique_ptr<PartsDialog> partsDialog_;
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
  LibraryFindPanel* libraryFind_ = nullptr;
  ComparePanel* comparePanel_ = nullptr;
  ReviewOverlay* review_ = nullptr;
  std::unique_ptr<LibraryComparison> comparison_;
  std::string comparedFile_;               // the model file the review shows
  int comparedDifference_ = -1;            // the difference of that model last chosen
  LibraryExportChoice lastLibraryExport_;  // offered again by the next Export Library
  QToolBar* toolBar_ = nullptr;
  QLineEdit* editZoom_ = nullptr;
  std::vector<QLabel*> statusPanels_;
  std::unique_ptr<HelpWindow> helpWindow_;
  QString helpFolder_;
  std::unique_ptr<QPrinter> printer_;
  WhereUsedPanel* whereUsedDock_ = nullptr;
  LibraryCheckPanel* checkDock_ = nullptr;
  QLabel* checkNotice_ = nullptr;
  std::unique_ptr<WhereUsedIndex> whereUsed_;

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
