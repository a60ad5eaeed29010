#pragma once

#include <QMainWindow>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "library/document.h"
#include "viewer/panels/used_model_tabs.h"
#include "viewer/window/window_layout.h"

class QAction;
class QToolBar;

namespace kalvaro {

struct Command;
class CheckFeature;
class CompareFeature;
class EditingFeature;
class FindFeature;
class HelpFeature;
class ModelClipboard;
class NetsFeature;
class Navigation;
class PublishFeature;
class ReportsFeature;
class ResumeFeature;
class ThreadedTaskRunner;
class ViewFeature;
class WhereUsedFeature;

// The program's one window: the library's tree on the left with the block symbol of the
// model on show under it, the sheet with the model's page on the right and the models it
// uses as tabs under it, the menus, the tool bar and the status bar. It owns the document,
// lays out the widgets that show it, makes the parts that work on it (navigation, the view
// settings, editing, coming back to work, finding, comparing, where used, the check,
// publishing, reports, help) and connects them; every question goes through the prompts it
// is given.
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

  ModelTreeView* TreeView() const { return layout_.Tree; }
  SheetView* Sheet() const { return layout_.Sheet; }
  UsedModelTabs* Tabs() const { return layout_.Tabs; }
  BlockSymbolPanel* BlockSymbol() const { return layout_.Symbol; }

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
  NetsFeature& Nets() const { return *nets_; }
  ModelClipboard& Clipboard() const { return *clipboard_; }

  // Where the long parts of the commands run while the window goes on.
  ThreadedTaskRunner& Tasks() const { return *tasks_; }

  BreadcrumbBar* Breadcrumb() const { return layout_.Breadcrumb; }
  TreeFilterEdit* TreeFilterBox() const { return layout_.TreeFilter; }

  // The window's own commands: the tool bar, the left side, the tree filter (Ctrl+L gives it
  // the keys).
  void ToggleToolBar();
  void ShowPanel(bool down);
  void FocusTreeFilter();
  // "Open in New Window": asks for a library and asks for a window of its own for it.
  void OpenInNewWindow();

 signals:
  // A library to open in a window of its own: the windows of the process make one.
  void NewWindowRequested(const std::string& library);

 public:
  // Every command of the menus and the tool bar, once (main_window_command_table.cpp).
  static std::span<const Command> Commands();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Menus and tool bar (main_window_menus.cpp).
  void BuildMenus();
  void MakeCommandActions();
  void BuildToolBar();
  // The parts and the wiring (main_window.cpp, main_window_commands.cpp).
  void MakeParts();
  void ConnectParts();
  void ConnectTreeMenu();
  void ConnectViews();

  // The document goes after the widgets that show it: members go in reverse order.
  Document document_;
  std::unique_ptr<ThreadedTaskRunner> tasks_;

  // The widgets laid out; they go before the document.
  WindowLayout layout_;
  QToolBar* toolBar_ = nullptr;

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
  std::unique_ptr<NetsFeature> nets_;
  ModelClipboard* clipboard_ = nullptr;  // a child of the window
  std::unique_ptr<EditingFeature> editing_;
  std::unique_ptr<ResumeFeature> resume_;

  // Menu items and tool buttons the window changes.
  QAction* toolBarShow_ = nullptr;
  QAction* panelButton_ = nullptr;
};

}  // namespace kalvaro
