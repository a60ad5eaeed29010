/*
 * Shows which models a given model uses, by relabelling a general DescriptionDialog and filling
 * its value list. ShowModelUses turns the record into rows, settles the name for the caption, has
 * FillModelUses write both into a dialog on its own stack, centres it and blocks in exec until the
 * user closes it.
 */
#include "viewer/dialogs/model_uses_report.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTableWidget>

#include "model/formats/model_record.h"
#include "viewer/dialogs/description_dialog.h"
#include "viewer/dialogs/table_copy.h"

namespace kalvaro {

void FillModelUses(DescriptionDialog& dialog, const std::vector<ReportRow>& rows,
                   const QString& modelName) {
  dialog.HidePinList();
  dialog.SetCaption(QStringLiteral("List of model uses by [%1]:").arg(modelName));
  dialog.SetValueTabCaption(QStringLiteral("Model uses:"));
  dialog.SetValueColumnTitles(QStringLiteral(u"N\u00B0"), QStringLiteral("Model name"));
  for (const ReportRow& row : rows)
    dialog.AddValueRow(QString::fromStdString(row.Key), QString::fromStdString(row.Value));
  InstallTableCopy(*dialog.ValueList());
}

QString ModelUsesName(const QString& entryText, const std::string& modelPath) {
  if (!entryText.isEmpty()) return entryText;
  // completeBaseName drops the folders and cuts at the last dot only, so "lib/a.b.mod" gives
  // "a.b".
  return QFileInfo(QString::fromStdString(modelPath)).completeBaseName();
}

void ShowModelUses(QWidget* parent, const ModelRecord* model, const QString& entryText,
                   const std::string& modelFile) {
  if (model == nullptr) return;
  DescriptionDialog dialog(parent);
  FillModelUses(dialog, ModelUsesRows(*model), ModelUsesName(entryText, modelFile));
  // The details dialog opens in the middle of the screen, wherever the main window is.
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    // moveCenter shifts the rectangle without resizing it, so its top left corner is then the
    // position to hand to move.
    QRect frame = dialog.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog.move(frame.topLeft());
  }
  dialog.exec();
}

}  // namespace kalvaro
