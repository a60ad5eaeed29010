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
#include "model/view_settings.h"
#include "viewer/window_caption.h"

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
  void ShowSelectedTab();
  void ShowNextModel();
  void ShowPreviousModel();
  // A double-click on a sub-model component: its tab when one is named so exactly, else
  // its description.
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

  // The help menu.
  void ShowHelpContents();
  void ShowHelpIndex();
  void ShowIntroduction();
  void ShowFuturePage();
  void ShowAbout();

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
  void ConnectViews();
  void MakeCommandActions();

  // Showing (main_window_show.cpp).
  bool ShowPage(const std::string& name);
  void BuildSubBlockView();
  // tell: a symbol that cannot be drawn gets a message.
  void DrawSubBlock(const ModelRecord& model, bool tell);
  void RedrawSubBlock();
  void RefillTabs(const std::vector<std::string>& usedModels);
  void SelectTab(int index);
  void SetCaption(WindowCaption caption);
  void RefreshCaption();
  QString LibraryPathText() const;
  void UpdateSelectionCommands();
  void ShowZoom();

  // Settings (main_window_commands.cpp).
  void CommitSettings(const ViewSettings& settings);
  void SyncSettingsMenus();
  std::optional<std::int32_t> ChooseColor(std::int32_t current);

  // Reports and help (main_window_reports.cpp).
  std::optional<QString> SelectedTabText() const;
  HelpWindow& Help();
  QString SuggestedExportPath() const;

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
  // While a tree click shows a model: the file whose page it has just read, which the first
  // tab names again.
  std::optional<std::string> freshPage_;
  // What the caption names; its text is built again when the library's file or flag changes.
  WindowCaption caption_ = WindowCaption::Fixed(QStringLiteral("Model Show [ ]"));

  // Widgets. The central widget and the long-lived dialogs are owned here, so that they go
  // before the document; the pointers below them point into the central widget.
  std::unique_ptr<QWidget> central_;
  std::unique_ptr<StructureWindow> structureWindow_;
  std::unique_ptr<PartsDialog> partsDialog_;
  std::unique_ptr<ImportModelDialog> importDialog_;
  QWidget* panel3_ = nullptr;
  QSplitter* splitter1_ = nullptr;
  QSplitter* splitter2_ = nullptr;
  ModelTreeView* tree_ = nullptr;
  QWidget* panel1_ = nullptr;
  BlockSymbolPanel* subBlock_ = nullptr;
  SheetView* sheet_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QLineEdit* editZoom_ = nullptr;
  std::vector<QLabel*> statusPanels_;
  std::unique_ptr<HelpWindow> helpWindow_;
  QString helpFolder_;
  std::unique_ptr<QPrinter> printer_;

  // Menu items and tool buttons the window changes.
  QAction* removed1_ = nullptr;
  // Enabled while an entry is selected: parts uses, ports uses, structure by gates.
  std::vector<QAction*> reportActions_;
  QAction* showGride_ = nullptr;
  QAction* showGrideLine_ = nullptr;
  QAction* colorlone1_ = nullptr;
  QAction* showSubBlock1_ = nullptr;
  QAction* save2_ = nullptr;
  QAction* data1_ = nullptr;
  QAction* sample1_ = nullptr;
  QAction* toolBarShow_ = nullptr;
  QAction* toolDefault_ = nullptr;
  QAction* toolZoomIn_ = nullptr;
  QAction* toolZoomOut_ = nullptr;
  QAction* panelButton_ = nullptr;

  // Coming back to work and the tree filter. The recent list reads the settings: it goes
  // first.
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<RecentLibraries> recent_;
  QMenu* recentMenu_ = nullptr;
  TreeFilterEdit* treeFilter_ = nullptr;
};

}  // namespace kalvaro
