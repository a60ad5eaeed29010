/*
 * The commands here share one path: copy the document's settings, alter the copy and hand it back
 * whole. Commit passes it through ChangeSettings, while EditSettings also takes a name for the
 * edit. Commands that change the sheet's picture then ask the sheet to repaint. None of them sets
 * a check mark itself: SyncMenus reads the marks and the panel's visibility back from the document
 * when it signals a change.
 */
#include "viewer/view/view_feature.h"

#include <QAction>
#include <QMainWindow>

#include "library/document.h"
#include "viewer/navigation/navigation.h"
#include "viewer/sheet/sheet_view.h"
#include "viewer/window/object_names.h"
#include "viewer/window/window_action.h"

namespace kalvaro {

ViewFeature::ViewFeature(Document& document, Navigation& navigation, SheetView& sheet,
                         QWidget& symbolFrame, QMainWindow& window)
    : document_(document),
      navigation_(navigation),
      sheet_(sheet),
      symbolFrame_(symbolFrame),
      showGride_(WindowAction(window, object_names::kShowGride)),
      showGrideLine_(WindowAction(window, object_names::kShowGrideLine)),
      aloneColor_(WindowAction(window, object_names::kColorlone1)),
      showBlockSymbol_(WindowAction(window, object_names::kShowSubBlock1)),
      methodSave_(WindowAction(window, object_names::kSave2)),
      methodData_(WindowAction(window, object_names::kData1)),
      methodSample_(WindowAction(window, object_names::kSample1)) {
  // An open brought other settings; the page on show was laid out at its zoom already.
  connect(&document_, &Document::SettingsReplaced, this, [this] {
    SyncMenus();
    sheet_.RepaintView();
  });
  connect(&document_, &Document::SettingsChanged, this, &ViewFeature::SyncMenus);
  // The signals tell only of later changes, so the marks and the panel take the present settings
  // once here.
  SyncMenus();
}

// The menus follow through the document's SettingsChanged.
void ViewFeature::Commit(const ViewSettings& settings) {
  document_.ChangeSettings(settings);
}

void ViewFeature::SyncMenus() {
  const ViewSettings& settings = document_.Settings();
  // setChecked emits toggled but not triggered, so a sync does not pass for a user's click.
  showGride_->setChecked(settings.ShowGrid);
  showGrideLine_->setChecked(settings.ShowGridLines);
  aloneColor_->setChecked(settings.AloneMode);
  showBlockSymbol_->setChecked(settings.ShowBlockSymbol);
  methodSave_->setChecked(settings.Method == BlockSymbolMethod::Save);
  methodData_->setChecked(settings.Method == BlockSymbolMethod::Data);
  methodSample_->setChecked(settings.Method == BlockSymbolMethod::Sample);
  symbolFrame_.setVisible(settings.ShowBlockSymbol);
}

std::optional<std::int32_t> ViewFeature::ChooseColor(std::int32_t current) {
  return document_.Prompts().ChooseColor(current);
}

// The grid and the grid lines exclude each other when set here; only the grid lines count
// as a change of the library.
void ViewFeature::ToggleGrid() {
  ViewSettings settings = document_.Settings();
  settings.ShowGrid = !settings.ShowGrid;
  // Only switching on clears the other setting. With the lines on, one call gives grid on and
  // lines off; a second call leaves both off.
  if (settings.ShowGrid) settings.ShowGridLines = false;
  Commit(settings);
  sheet_.RepaintView();
}

void ViewFeature::ToggleGridLines() {
  ViewSettings settings = document_.Settings();
  settings.ShowGridLines = !settings.ShowGridLines;
  if (settings.ShowGridLines) settings.ShowGrid = false;
  document_.EditSettings(settings, "Show Gride Line");
  sheet_.RepaintView();
}

void ViewFeature::ChooseSheetColor() {
  ViewSettings settings = document_.Settings();
  const std::optional<std::int32_t> chosen = ChooseColor(settings.SheetColor);
  // Without a colour the copy is dropped before EditSettings, so the document is not touched.
  if (!chosen) return;
  settings.SheetColor = *chosen;
  document_.EditSettings(settings, "Sheet Color");
  sheet_.RepaintView();
}

void ViewFeature::ChooseWireColor() {
  ViewSettings settings = document_.Settings();
  const std::optional<std::int32_t> chosen = ChooseColor(settings.WireColor);
  if (!chosen) return;
  settings.WireColor = *chosen;
  document_.EditSettings(settings, "Waire Color");
  sheet_.RepaintView();
}

// Turning single-colour mode on asks for its colour; a cancelled choice leaves the mode off.
// The repaint comes from the timer, as a scroll change's does.
void ViewFeature::ChooseAloneColor() {
  ViewSettings settings = document_.Settings();
  const bool before = settings.AloneMode;
  settings.AloneMode = !before;
  if (settings.AloneMode) {
    if (const std::optional<std::int32_t> chosen = ChooseColor(settings.AloneColor)) {
      settings.AloneColor = *chosen;
    } else {
      settings.AloneMode = false;
    }
  }
  // Only a mode that really flipped is an edit. Off and a colour chosen: false becomes true, so
  // EditSettings. Off and the choice cancelled: back to false, equal to before, so the unaltered
  // copy goes through Commit. On: true becomes false without a question, and AloneColor keeps its
  // value.
  if (settings.AloneMode != before) {
    document_.EditSettings(settings, "Alone Color");
  } else {
    Commit(settings);
  }
  sheet_.StartRepaintTimer();
}

void ViewFeature::ToggleBlockSymbol() {
  ViewSettings settings = document_.Settings();
  settings.ShowBlockSymbol = !settings.ShowBlockSymbol;
  // The frame is not touched here: SyncMenus shows or hides it.
  Commit(settings);
}

void ViewFeature::SetBlockSymbolMethod(BlockSymbolMethod method) {
  ViewSettings settings = document_.Settings();
  settings.Method = method;
  // With no current model there is no symbol to show again, so the method is only committed. With
  // one, the edit comes first, so that ShowBlockSymbol runs with the new method already handed to
  // the document.
  if (document_.CurrentModelName().empty()) {
    Commit(settings);
    return;
  }
  document_.EditSettings(settings, "Method to Show sub block");
  navigation_.ShowBlockSymbol();
}

}  // namespace kalvaro
