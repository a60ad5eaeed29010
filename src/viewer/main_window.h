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

class TForm_Models;
class THelpWindow;
class TModelTreeView;
class TOKBottomDlg;
class TOKRightDlg;
class TSheetView;
class TSubBlockImage;

// The program's one window: the library's tree on the left with the block symbol of the
// model on show under it, the sheet with the model's page on the right and the models it
// uses as tabs under it, the menus, the tool bar and the status bar. It owns the library
// session, the page on show and the view settings the sheet reads; every question goes
// through the prompts it is given.
class TForm_Import_Model final : public QMainWindow, private TLibraryObserver {
  Q_OBJECT

 public:
  // prompts must outlive the window. folder: the working folder to use; nullptr makes a
  // fresh one under the system temp folder.
  explicit TForm_Import_Model(TPrompts& prompts, std::unique_ptr<TWorkingFolder> folder = nullptr,
                              QWidget* parent = nullptr);
  ~TForm_Import_Model() override;

  // Where the manual and the about box's page lie: the help folder found beside the
  // program. The program entry calls it once the window shows, before the start-up open.
  void SetHelpPaths();
  void SetHelpFolder(const QString& folder);
  const QString& HelpFolder() const { return helpFolder_; }

  // Opens the library the command line names, when it names an existing file.
  void OpenAtStart(const std::vector<std::string>& arguments);

  TLibrarySession& Session() { return session_; }
  const TPage& Page() const { return page_; }
  const TViewSettings& Settings() const { return settings_; }
  // The model file the page was last asked to show, as the working folder names it; empty
  // until a model was shown. It keeps naming a missing file after the missing-model notice.
  const std::string& CurrentModelName() const { return currentModelName_; }
  // Its path in the working folder.
  std::string CurrentModelPath() const;

  TModelTreeView* TreeView() const { return tree_; }
  TSheetView* SheetView() const { return sheet_; }
  QTabBar* Tabs() const { return tabs_; }
  TSubBlockImage* SubBlockImage() const { return subBlock_; }
  TOKBottomDlg* ImportDialog() const { return importDialog_; }
  TForm_Models* StructureWindow() const { return structureWindow_; }
  TOKRightDlg* PartsDialog() const { return partsDialog_; }
  // The manual's window, made by the first help command; nullptr before.
  THelpWindow* HelpWindow() const { return helpWindow_; }
  // The printer the print commands use, made on first use so that starting the program asks
  // the print system nothing.
  QPrinter& Printer();

  // Showing models.
  void TreeView_ListModelClick();
  void TreeView_ListModelKeyDown();
  void TabSet_ListofModelUses_Click();
  void GetNextClick();
  void GetPrevClick();
  // A double-click on a sub-model component: its tab when one is named so exactly, else
  // its description.
  void ShowSubModel(const QString& name);
  void ShowDescription(int componentIndex);

  // The library commands.
  void New1Click();
  void OpenClick();
  void Save1Click();
  void SaveAs1Click();
  void ToolButton_AddModelClick();
  void Extractmodel1Click();
  void Removed1Click();
  void Refrech1Click();

  // The view commands.
  void ShowGrideClick();
  void ShowGrideLineClick();
  void SheetColorClick();
  void WaireColorClick();
  void ColorloneClick();
  void ShowSubBlockClick();
  void ToolBarShowClick();
  void PanelButtonClick(bool down);
  void MethodClick(TSubBlockMethod method);

  // The reports.
  void ModelUses1Click();
  void ToolButton_structmodelClick();
  void ToolButton_partsUsesClick();
  void ToolButton_portusesClick();

  // Printing and export.
  void Print1Click();
  void PrintSetup1Click();
  void PrintPreview1Click();
  void Export1Click();

  // The help menu.
  void Contents1Click();
  void SearchforHelpOn1Click();
  void HowtoUseHelp1Click();
  void future1Click();
  void About1Click();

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
  THelpWindow& Help();
  QString SuggestedExportPath() const;

  // What the library session tells.
  void SettingsReplaced(const TViewSettings& settings) override;
  void TreeReplaced() override;
  void SelectEntry(const QModelIndex& entry) override;
  void ShowModelEntry(const QModelIndex& entry) override;
  void ExpandEntry(const QModelIndex& entry) override;
  void PageCleared() override;

  TLibrarySession session_;
  TPage page_;
  TViewSettings settings_;  // the sheet's; the session holds the same after every change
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
  TModelTreeView* tree_ = nullptr;
  QWidget* panel1_ = nullptr;
  TSubBlockImage* subBlock_ = nullptr;
  TSheetView* sheet_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QLineEdit* editZoom_ = nullptr;
  std::vector<QLabel*> statusPanels_;
  TForm_Models* structureWindow_ = nullptr;
  TOKRightDlg* partsDialog_ = nullptr;
  TOKBottomDlg* importDialog_ = nullptr;
  THelpWindow* helpWindow_ = nullptr;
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
