#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "model/formats/structure_rows.h"

class QLabel;
class QTableWidget;

namespace kalvaro {

struct ModelRecord;

// The structure by gates window: a header panel and a grid of one row per part (label, kind
// name, pins) under the titles "N°", "Type Part" and "Pins Structe". Made once and kept:
// every run rewrites all rows, and the caption names the used-model tab of the last run that
// had one selected. The grid copies as tab-separated text with Ctrl+C.
class StructureWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit StructureWindow(QWidget* parent = nullptr);

  // Replaces every row of the grid.
  void FillRows(const std::vector<StructureRow>& rows);
  // With a tab selected, the caption and the header panel name it; without one both keep
  // what they showed.
  void NameTab(const std::optional<QString>& tabText);

  QLabel* Caption() const { return panel_; }
  QTableWidget* StringGrid() const { return grid_; }

 private:
  QLabel* panel_;
  QTableWidget* grid_;
};

// The "Model Struct by Gates" command: fills the window from the model on show and shows it
// modally. Nothing happens when no model is on show (nullptr).
void ShowModelStructure(StructureWindow& window, const ModelRecord* model,
                        const std::optional<QString>& tabText);

}  // namespace kalvaro
