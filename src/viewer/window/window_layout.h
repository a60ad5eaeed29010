#pragma once

#include <memory>

class QMainWindow;
class QTabBar;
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

// The window's widgets as they are laid out. Left: the header, the filter box, and the tree
// and the block symbol panel under a splitter; right: the breadcrumb, the find bar, the sheet
// with its marks and the used models' tabs; a splitter between the two sides.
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
  QTabBar* Tabs = nullptr;
};

// Lays the widgets out in window, the sheet and the tree over document.
WindowLayout LayOutWindow(Document& document, QMainWindow& window);

}  // namespace kalvaro
