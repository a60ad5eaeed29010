#pragma once

#include <memory>

class QMainWindow;
class QWidget;

namespace kalvaro {

class BlockSymbolPanel;
class BreadcrumbBar;
class Document;
class FindBar;
class MarkOverlay;
class ModelTreeView;
class SheetView;
class TreeFilterEdit;
class UsedModelTabs;

// The window's widgets as they are laid out. Left: the header, the filter box, and the tree
// and the block symbol panel under a splitter; right: the breadcrumb, the find bar, the sheet
// with its marks and the used models' tabs; a splitter between the two sides; the status
// bar's panels. Each widget follows the document itself, and the window's title its caption.
struct WindowLayout {
  WindowLayout();
  WindowLayout(WindowLayout&&) noexcept;
  WindowLayout& operator=(WindowLayout&&) noexcept;
  ~WindowLayout();

  // The central widget, owned here so that the window can let it go before its document; the
  // other widgets lie inside it.
  std::unique_ptr<QWidget> Central;
  QWidget* LeftPane = nullptr;
  TreeFilterEdit* TreeFilter = nullptr;
  ModelTreeView* Tree = nullptr;
  QWidget* SymbolFrame = nullptr;
  BlockSymbolPanel* Symbol = nullptr;
  BreadcrumbBar* Breadcrumb = nullptr;
  FindBar* Find = nullptr;
  SheetView* Sheet = nullptr;
  MarkOverlay* Marks = nullptr;
  UsedModelTabs* Tabs = nullptr;
};

// Lays the widgets out in window over document.
WindowLayout LayOutWindow(Document& document, QMainWindow& window);

}  // namespace kalvaro
