#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/page_state.h"
#include "library/library_observer.h"
#include "library/library_session.h"
#include "model/view_settings.h"

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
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

// The program's one window: the library's tree on the left with the block symbol of the
// model on show under it, the sheet with the model's page on the right and the models it
// uses as tabs under it, the menus, the tool bar and the status bar. It owns the library
// session, the page on show and the view settings the sheet reads; every question goes
// through the prompts it is given.
class MainWindow final : public QMainWindow, private LibraryObserver {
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

  LibrarySession& Session() { return session_; }
  const Page& CurrentPage() const { return page_; }
  const ViewSettings& Settings() const { return settings_; }
  // The model file the page was last asked to show, as the working folder names it; empty
  // until a model was shown. It keeps naming a missing file after the missing-model notice.
  const std::string& CurrentModelName() const { return currentModelName_; }
  // Its path in the working folder.
  std::string CurrentModelPath() const;

  ModelTreeView* TreeView() const { return tree_; }
  SheetView* Sheet() const { return sheet_; }
  QTabBar* Tabs() const { return tabs_; }
  BlockSymbolPanel* SymbolPanel() const { return subBlock_; }
  ImportModelDialog* ImportDialog() const { return importDialog_; }
  StructureWindow* Structure() const { return structureWindow_; }
  PartsDialog* Parts() const { return partsDialog_; }
  // The manual's window, made by the first help command; nullptr before.
  HelpWindow* ManualWindow() const { return helpWindow_; }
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

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Layout and wiring (main_window.cpp, main_window_menus.cpp).
  void BuildLayout();
  void BuildMenus();
  void BuildToolBar();
  void BuildStatusBar();
  void ConnectViews();
  QAction* NewAction(const char* name, const QString& caption);

  // Showing (main_window_show.cpp).
  bool LoadModelPage();
  void BuildSubBlockView();
  bool DrawSubBlock(const std::string& storedName);
  void RedrawSubBlock();
  void RefillTabs(const std::vector<std::string>& usedModels);
  void SelectTab(int index);
  void SetCaption(const QString& caption);
  QString LibraryPathText() const;
  void UpdateSelectionCommands();
  void ShowZoom();

  // Settings (main_window_commands.cpp).
  void CommitSettings();
  void SyncSettingsMenus();
  std::optional<std::int32_t> ChooseColor(std::int32_t current);

  // Reports and help (main_window_reports.cpp).
  std::optional<QString> SelectedTabText() const;
  HelpWindow& Help();
  QString SuggestedExportPath() const;

  // What the library session tells.
  void SettingsReplaced(const ViewSettings& settings) override;
  void TreeReplaced() override;
  void SelectEntry(const QModelIndex& entry) override;
  void ShowModelEntry(const QModelIndex& entry) override;
  void ExpandEntry(const QModelIndex& entry) override;
  void PageCleared() override;

  LibrarySession session_;
  Page page_;
  ViewSettings settings_;  // the sheet's; the session holds the same after every change
  std::string currentModelName_;
  // While a tree click shows a model: the file whose page it has just read, which the first
  // tab names again.
  std::optional<std::string> freshPage_;
  // The model whose block symbol the panel shows, redrawn when the panel changes size.
  std::string subBlockModel_;

  // Widgets.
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
  StructureWindow* structureWindow_ = nullptr;
  PartsDialog* partsDialog_ = nullptr;
  ImportModelDialog* importDialog_ = nullptr;
  HelpWindow* helpWindow_ = nullptr;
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
};

}  // namespace kalvaro
