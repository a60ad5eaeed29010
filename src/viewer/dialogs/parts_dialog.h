#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drawing/page_state.h"
#include "drawing/pin_symbols.h"
#include "library/reports.h"

class QLabel;
class QListWidget;

namespace kalvaro {

class UserPrompts;

// The parts dialog ("Dialogue"): the list of parts or ports of the page on show and the
// picture of the chosen one. Made once and kept; each report empties and refills it. Entry i
// of the element lines is the page description drawn for item i of the list: the two always
// have the same length.
class PartsDialog final : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kPictureWidth = 185;
  static constexpr int kPictureHeight = 169;

  // Errors of a click on the list are reported through prompts.
  explicit PartsDialog(UserPrompts& prompts, QWidget* parent = nullptr);

  // Single-colour mode for the pin figures of the pictures.
  void SetRenderSettings(const RenderSettings& settings) { settings_ = settings; }

  // The "Parts uses" and "Ports Uses" commands on the page on show: fill the dialog and show
  // it modally. tabText is the selected used-model tab's text, or nothing when no tab is
  // selected (the caption then stays). A symbol that cannot be drawn is reported and the
  // dialog is not shown.
  void ShowPartsUses(const PageData& page, const std::optional<QString>& tabText);
  void ShowPortsUses(const PageData& page, const std::optional<QString>& tabText);

  // Fill the list and the element lines, select item 0 and draw its picture. FormatError
  // when a symbol line cannot be drawn; the list is filled by then.
  void FillPartsUses(const PageData& page, const std::optional<QString>& tabText);
  void FillPortsUses(const PageData& page, const std::optional<QString>& tabText);

  // Draws the symbol of element line i into the picture; nothing when there is no line i.
  // FormatError (the picture unchanged) when the line's size or description is bad.
  void DrawPartPicture(int i);
  // The list's click: the picture of the selected item; a failure is reported.
  void ShowPartPicture();

  QLabel* ListCaption() const { return label_; }
  QListWidget* ListParts() const { return list_; }
  const std::vector<std::string>& ElementLines() const { return elementLines_; }
  const QImage& PartPicture() const { return picture_; }
  // The pictures' device pixel ratio instead of the screen's, for tests; the selected
  // item's picture is drawn again.
  void SetPixelRatio(qreal ratio);

 private:
  void Fill(const std::vector<UseItem>& items);
  void ShowPicture();
  // Runs a fill; false, after reporting it, when it failed.
  bool Filled(const std::function<void()>& fill);

  UserPrompts& prompts_;
  RenderSettings settings_;
  QLabel* label_;
  QListWidget* list_;
  QLabel* imagePart_;
  QImage picture_;
  qreal pixelRatio_ = 0;  // 0: the screen's
  std::vector<std::string> elementLines_;
};

}  // namespace kalvaro
