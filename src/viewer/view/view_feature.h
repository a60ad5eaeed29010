#pragma once

#include <QObject>
#include <cstdint>
#include <optional>

#include "model/formats/view_settings.h"

class QAction;
class QMainWindow;
class QWidget;

namespace kalvaro {

class Document;
class Navigation;
class SheetView;

// The "&Show" menu's settings of the view: grid or grid lines, the sheet, wire and
// single-colour mode colours, the block symbol panel and the way it draws the symbol. The
// menus' check marks show the document's settings; the library keeps the same values for the
// next save, and the ones that change what a library looks like are edits undo can take back.
class ViewFeature final : public QObject {
  Q_OBJECT

 public:
  // window holds the commands; symbolFrame is the block symbol panel's frame it shows or hides.
  ViewFeature(Document& document, Navigation& navigation, SheetView& sheet, QWidget& symbolFrame,
              QMainWindow& window);

  void ToggleGrid();
  void ToggleGridLines();
  void ChooseSheetColor();
  void ChooseWireColor();
  void ChooseAloneColor();
  void ToggleBlockSymbol();
  void SetBlockSymbolMethod(BlockSymbolMethod method);
  // The check marks and the block symbol panel follow the document's settings.
  void SyncMenus();

 private:
  void Commit(const ViewSettings& settings);
  std::optional<std::int32_t> ChooseColor(std::int32_t current);

  Document& document_;
  Navigation& navigation_;
  SheetView& sheet_;
  QWidget& symbolFrame_;
  QAction* showGride_ = nullptr;
  QAction* showGrideLine_ = nullptr;
  QAction* aloneColor_ = nullptr;
  QAction* showBlockSymbol_ = nullptr;
  QAction* methodSave_ = nullptr;
  QAction* methodData_ = nullptr;
  QAction* methodSample_ = nullptr;
};

}  // namespace kalvaro
