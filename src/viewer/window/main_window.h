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
#include "model/formats/view_settings.h"

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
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
class TreeFilterEdit;
class Navigation;
class ViewFeature;
class EditingFeature;
class ResumeFeature;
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
// publishing, reports, help) with navigation, which goes to the models they point to; every
// question goes through the prompts it is given.
class MainWindow final : public QMainWindow {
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

  // The feature parts.
  Navigation& Navigator() const { return *navigation_; }
  ViewFeature& View() const { return *view_; }
  EditingFeature& Editor() const { return *editing_; }
  ResumeFeature& Resumer() const { return *resume_; }
  FindFeature& Finder() const { return *find_; }
  CompareFeature& Comparer() const { return *compare_; }
  WhereUsedFeature& WhereUsed() const { return *whereUsed_; }
  CheckFeature& Checker() const { return *check_; }
  PublishFeature& Publisher() const { return *publish_; }
  ReportsFeature& Reports() const { return *reports_; }
  HelpFeature& Help() const { return *help_; }

  // Where the long parts of the commands run while the window goes on.
  ThreadedTaskRunner& Tasks() const { return *tasks_; }

  // The view commands.
  void ToggleToolBar();
  void ShowPanel(bool down);

  BreadcrumbBar* Breadcrumb() const { return breadcrumb_; }

  // Every command of the menus and the tool bar, once (main_window_command_table.cpp).
  static std::span<const Command> Commands();

  // Coming back to work (main_window_resume.cpp). The settings the window keeps from one run
  // to the next: the recent libraries, its place, its tool bar and splitters. Given before
  // the window shows; without them the window keeps nothing beyond its life.
  // The tree filter: Ctrl+L gives it the keys.
  void FocusTreeFilter();
  TreeFilterEdit* TreeFilterBox() const { return treeFilter_; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Layout and wiring (main_window.cpp, main_window_menus.cpp).
  void BuildLayout();
  void BuildMenus();
  void BuildToolBar();
  void BuildStatusBar();
  void ConnectTreeMenu();
  void ConnectViews();
  void MakeCommandActions();

  void UpdateSelectionCommands();
  void ShowZoom();

  // Settings (main_window_commands.cpp).

  // What the document tells.
  void ConnectDocument();

  // Coming back to work (main_window_resume.cpp).

  // The document goes after the widgets that show it: members go in reverse order.
  Document document_;
  std::unique_ptr<ThreadedTaskRunner> tasks_;

  // Widgets. The central widget and the long-lived dialogs are owned here, so that they go
  // before the document; the pointers below them point into the central widget.
  std::unique_ptr<QWidget> central_;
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
  std::unique_ptr<Navigation> navigation_;
  std::unique_ptr<ViewFeature> view_;
  std::unique_ptr<FindFeature> find_;
  std::unique_ptr<CompareFeature> compare_;
  std::unique_ptr<WhereUsedFeature> whereUsed_;
  std::unique_ptr<CheckFeature> check_;
  std::unique_ptr<PublishFeature> publish_;
  std::unique_ptr<ReportsFeature> reports_;
  std::unique_ptr<HelpFeature> help_;
  std::unique_ptr<EditingFeature> editing_;
  std::unique_ptr<ResumeFeature> resume_;

  // Menu items and tool buttons the window changes.
  QAction* deleteModel_ = nullptr;
  // Enabled while an entry is selected: parts uses, ports uses, structure by gates.
  std::vector<QAction*> reportActions_;
  QAction* toolBarShow_ = nullptr;
  QAction* panelButton_ = nullptr;

  // The tree filter.
  TreeFilterEdit* treeFilter_ = nullptr;
};

}  // namespace kalvaro
