/*
 * Asks which of several conflicting files a paste may replace. The constructor builds one table
 * row per name, with a combo box in the second column, and the choices are kept nowhere but in
 * those combo boxes. Replaced reads them back and gives the same answer after OK and Cancel, so
 * the caller has to look at the dialog's result first.
 */
#include "viewer/dialogs/paste_conflicts_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kalvaro {

PasteConflictsDialog::PasteConflictsDialog(const std::vector<std::string>& conflicts,
                                           QWidget* parent)
    : QDialog(parent), conflicts_(conflicts) {
  setObjectName(QStringLiteral("PasteConflicts"));
  setWindowTitle(tr("Paste Models"));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(
      tr("This library holds models of the same names with other contents. For each, keep "
         "this library's file or replace it with the pasted one:"),
      this);
  text->setWordWrap(true);
  layout->addWidget(text);
  // Row r stands for conflicts_[r]; Replaced relies on this, so the rows must not be sorted or
  // removed.
  table_ = new QTableWidget(static_cast<int>(conflicts.size()), 2, this);
  table_->setAccessibleName(tr("Models in conflict"));
  table_->setHorizontalHeaderLabels({tr("Model file"), tr("Paste")});
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->horizontalHeader()->setStretchLastSection(true);
  for (int row = 0; row < table_->rowCount(); ++row) {
    const QString name = QString::fromStdString(conflicts[static_cast<std::size_t>(row)]);
    table_->setItem(row, 0, new QTableWidgetItem(name));
    auto* choice = new QComboBox(table_);
    choice->addItems({tr("Keep this library's"), tr("Replace with the pasted one")});
    choice->setAccessibleName(tr("Paste of %1").arg(name));
    // The table takes ownership of the combo box and hands it back through cellWidget.
    table_->setCellWidget(row, 1, choice);
  }
  table_->resizeColumnToContents(0);
  layout->addWidget(table_, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(520, 300);
}

std::vector<std::string> PasteConflictsDialog::Replaced() const {
  std::vector<std::string> replaced;
  // Index 1 is the second text added in the constructor, the one for replacing, so the order of
  // the two texts matters. With files a, b and c and only row 1 set to it, the result holds just
  // b, and results keep the order of the rows.
  for (int row = 0; row < table_->rowCount(); ++row)
    if (static_cast<QComboBox*>(table_->cellWidget(row, 1))->currentIndex() == 1)
      replaced.push_back(conflicts_[static_cast<std::size_t>(row)]);
  return replaced;
}

// The row must exist in the table, because the combo box found there is used without a test.
void PasteConflictsDialog::SetReplaced(int row, bool replaced) {
  static_cast<QComboBox*>(table_->cellWidget(row, 1))->setCurrentIndex(replaced ? 1 : 0);
}

}  // namespace kalvaro
