#pragma once

// The object names of the program's windows, widgets and actions. Users' scripts and the
// tests find widgets by these names, so they stay as they are, spelling included; each
// constant is named after the name it holds.
namespace kalvaro::object_names {

// The main window and its layout.
inline constexpr char kMainWindow[] = "MainWindow";
inline constexpr char kSplitter2[] = "Splitter2";  // between the left side and the sheet
inline constexpr char kPanel3[] = "Panel3";        // the left side
inline constexpr char kLabelModelListe[] = "Label_ModelListe";
inline constexpr char kSplitter1[] = "Splitter1";  // between the tree and the block symbol
// The block symbol's panel under the tree; also the caption panel of the structure window.
inline constexpr char kPanel1[] = "Panel1";
inline constexpr char kImageModel[] = "Image_Model";  // the block symbol
inline constexpr char kTreeViewListModel[] = "TreeView_ListModel";
inline constexpr char kImage[] = "Image";  // the sheet
inline constexpr char kTabSetListofModelUses[] = "TabSet_ListofModelUses_";
inline constexpr char kStatusBar[] = "StatusBar";
// The status bar's panels: %1 is the panel's number, from 0.
inline constexpr char kStatusPanel[] = "StatusPanel%1";

// The menus' sub-menus.
inline constexpr char kMethodtoshowsubblock1[] = "Methodtoshowsubblock1";
inline constexpr char kToolBar1[] = "ToolBar1";

// The commands' actions.
inline constexpr char kNew1[] = "New1";
inline constexpr char kOpen[] = "Open";
inline constexpr char kSave1[] = "Save1";
inline constexpr char kSaveAs1[] = "SaveAs1";
inline constexpr char kPrint1[] = "Print1";
inline constexpr char kPrintSetup1[] = "PrintSetup1";
inline constexpr char kPrintPreview[] = "PrintPreview";
inline constexpr char kExport[] = "Export";
inline constexpr char kExportLibrary[] = "ExportLibrary";
inline constexpr char kExit1[] = "Exit1";
inline constexpr char kNext1[] = "Next1";
inline constexpr char kPrev1[] = "Prev1";
inline constexpr char kAddModel1[] = "AddModel1";
inline constexpr char kExtractmodel1[] = "Extractmodel1";
inline constexpr char kRemoved1[] = "Removed1";
inline constexpr char kRefrech1[] = "Refrech1";
inline constexpr char kModelUses1[] = "ModelUses1";
inline constexpr char kPartsuses1[] = "Partsuses1";
inline constexpr char kPortsUses1[] = "PortsUses1";
inline constexpr char kShowGride[] = "ShowGride";
inline constexpr char kShowGrideLine[] = "ShowGrideLine";
inline constexpr char kSheetColor1[] = "SheetColor1";
inline constexpr char kWaireColor1[] = "WaireColor1";
inline constexpr char kColorlone1[] = "Colorlone1";
inline constexpr char kShowSubBlock1[] = "ShowSubBlock1";
inline constexpr char kSave2[] = "Save2";
inline constexpr char kData1[] = "Data1";
inline constexpr char kSample1[] = "Sample1";
inline constexpr char kModelStructbyGates1[] = "ModelStructbyGates1";
inline constexpr char kShow1[] = "Show1";  // shows and hides the tool bar
inline constexpr char kZoomIn1[] = "ZoomIn1";
inline constexpr char kZoomOut1[] = "ZoomOut1";
inline constexpr char kContents1[] = "Contents1";
inline constexpr char kSearchforHelpOn1[] = "SearchforHelpOn1";
inline constexpr char kHowtoUseHelp1[] = "HowtoUseHelp1";
inline constexpr char kFuture1[] = "future1";
inline constexpr char kAbout1[] = "About1";

// The tool bar. The pointer tools and the panel button name their actions and their
// buttons alike; the other buttons show a menu command's action.
inline constexpr char kToolBar[] = "ToolBar";
inline constexpr char kToolButtonDefult[] = "ToolButton_defult";
inline constexpr char kToolButtonZoom[] = "ToolButton_Zoom";
inline constexpr char kToolButtonZoomOut[] = "ToolButton_ZoomOut";
inline constexpr char kEditZoom[] = "Edit_Zoom";
inline constexpr char kToolButtonGetPrev[] = "ToolButton_GetPrev";
inline constexpr char kToolButtonGetNext[] = "ToolButton_GetNext";
inline constexpr char kToolButtonAddModel[] = "ToolButton_AddModel";
inline constexpr char kToolButtonExtractModel[] = "ToolButton_ExtractModel";
inline constexpr char kToolButtonDeletModel[] = "ToolButton_deletModel";
inline constexpr char kToolButtonStructmodel[] = "ToolButton_structmodel";
inline constexpr char kToolButtonPartsUses[] = "ToolButton_partsUses";
inline constexpr char kToolButtonPortuses[] = "ToolButton_portuses";
inline constexpr char kToolButton5[] = "ToolButton5";  // shows and hides the left side

// The import dialog.
inline constexpr char kImportModelDialog[] = "ImportModelDialog";
inline constexpr char kComboBoxParent[] = "ComboBox_Parent";
inline constexpr char kComboBoxModel[] = "ComboBox_Model";
inline constexpr char kSpeedButton1[] = "SpeedButton1";  // chooses a model file
inline constexpr char kOKBtn[] = "OKBtn";
// The cancel button of the import dialog and of the parts dialog.
inline constexpr char kCancelBtn[] = "CancelBtn";

// The parts dialog.
inline constexpr char kOKRightDlg[] = "OKRightDlg";
inline constexpr char kLabel1[] = "Label1";
inline constexpr char kListParts[] = "ListParts";
inline constexpr char kImagePart[] = "Image_Part";

// The structure window (its caption panel is kPanel1).
inline constexpr char kFormModels[] = "Form_Models";
inline constexpr char kStringGrid[] = "StringGrid";

// The print preview's scale choice.
inline constexpr char kPreviewScale[] = "PreviewScale";

// Navigation: the Go menu's commands, their tool buttons, the breadcrumb over the sheet.
inline constexpr char kGoBack[] = "GoBack";
inline constexpr char kGoForward[] = "GoForward";
inline constexpr char kGoUp[] = "GoUp";
inline constexpr char kToolButtonBack[] = "ToolButtonBack";
inline constexpr char kToolButtonForward[] = "ToolButtonForward";
inline constexpr char kBreadcrumb[] = "Breadcrumb";
// Finding: the Go menu's commands and the find bar over the sheet.
inline constexpr char kFindOnPage[] = "FindOnPage";
inline constexpr char kFindInLibrary[] = "FindInLibrary";
inline constexpr char kCompareLibrary[] = "CompareLibrary";
inline constexpr char kFindBar[] = "FindBar";
// Where used: the "&Go" menu's command and its dock.
inline constexpr char kWhereUsed[] = "WhereUsed";
inline constexpr char kWhereUsedDock[] = "WhereUsedDock";
inline constexpr char kWhereUsedCaption[] = "WhereUsedCaption";
inline constexpr char kWhereUsedList[] = "WhereUsedList";      // the direct users
inline constexpr char kWhereUsedChains[] = "WhereUsedChains";  // the chains of users
inline constexpr char kWhereUsedUnreadable[] = "WhereUsedUnreadable";
// More than one library at once: the "&File" menu's command, the "&Edit" menu's copy and
// paste of models.
inline constexpr char kOpenInNewWindow[] = "OpenInNewWindow";
inline constexpr char kCopyModels[] = "CopyModels";
inline constexpr char kPasteModels[] = "PasteModels";
// Nets: the "&Nets" menu's commands.
inline constexpr char kHighlightNet[] = "HighlightNet";
inline constexpr char kNetsReport[] = "NetsReport";
// The tree filter and coming back to work: the filter box above the tree, its command, the
// File menu's recent libraries (each entry %1 from 1, most recent first).
inline constexpr char kTreeFilter[] = "TreeFilter";
inline constexpr char kFilterModels[] = "FilterModels";
inline constexpr char kOpenRecent[] = "OpenRecent";
inline constexpr char kRecentLibrary[] = "RecentLibrary%1";
// The "&Edit" menu's commands and their tool buttons.
inline constexpr char kEditUndo[] = "EditUndo";
inline constexpr char kEditRedo[] = "EditRedo";
inline constexpr char kToolButtonUndo[] = "ToolButtonUndo";
inline constexpr char kToolButtonRedo[] = "ToolButtonRedo";
// The library check: its "&Pages" command, its dock, and the status bar's word after an
// open that found faults.
inline constexpr char kCheckLibrary[] = "CheckLibrary";
inline constexpr char kCheckLibraryDock[] = "CheckLibraryDock";
inline constexpr char kCheckLibrarySummary[] = "CheckLibrarySummary";
inline constexpr char kCheckLibraryList[] = "CheckLibraryList";
inline constexpr char kCheckNotice[] = "CheckNotice";
// The "&Zoom" menu's jumps.
inline constexpr char kZoomToFit[] = "ZoomToFit";
inline constexpr char kZoomActualSize[] = "ZoomActualSize";

}  // namespace kalvaro::object_names
