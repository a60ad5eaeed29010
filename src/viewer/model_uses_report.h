#pragma once

#include <QString>
#include <string>
#include <vector>

#include "library/reports.h"

class QWidget;

namespace kalvaro {

class DescriptionDialog;
class UserPrompts;

// Turns the details dialog into the model uses report: the caption names the model, the one
// tab shown lists the used models under "N°" and "Model name", and the list copies with
// Ctrl+C.
void FillModelUses(DescriptionDialog& dialog, const std::vector<ReportRow>& rows,
                   const QString& modelName);

// The name the caption shows: the selected tree entry's text, or, when no entry is selected,
// the model file's name without its extension.
QString ModelUsesName(const QString& entryText, const std::string& modelPath);

// The "Model Uses" command: reads the model on show again and shows its used models in a
// details dialog made for this one showing. Nothing happens when no model is on show (empty
// path); a model file that cannot be read is reported through prompts and no dialog shows.
void ShowModelUses(QWidget* parent, const std::string& modelPath, const QString& entryText,
                   UserPrompts& prompts);

}  // namespace kalvaro
