#pragma once

#include <QString>
#include <string>
#include <vector>

#include "library/reports.h"

class QWidget;

namespace kalvaro {

class DescriptionDialog;
struct ModelRecord;

// Turns the details dialog into the model uses report: the caption names the model, the one
// tab shown lists the used models under "N°" and "Model name", and the list copies with
// Ctrl+C.
void FillModelUses(DescriptionDialog& dialog, const std::vector<ReportRow>& rows,
                   const QString& modelName);

// The name the caption shows: the selected tree entry's text, or, when no entry is selected,
// the model file's name without its extension.
QString ModelUsesName(const QString& entryText, const std::string& modelPath);

// The "Model Uses" command: the used models of the model on show in a details dialog made for
// this one showing. Nothing happens when no model is on show (nullptr). modelFile: the
// model's file name, for the caption when no entry is selected.
void ShowModelUses(QWidget* parent, const ModelRecord* model, const QString& entryText,
                   const std::string& modelFile);

}  // namespace kalvaro
