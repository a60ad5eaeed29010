/*
 * Puts a parent field, a model list and a folder button in front of ImportDialogLogic, which holds
 * the lists and the result. Execute prepares the parent field for the tree's selection, runs the
 * dialog and returns the logic's flag. In between, the folder button refills the model list and OK
 * passes the chosen name on. Preparing again leaves the model list untouched, so it carries over
 * to the next use.
 */
#include "viewer/dialogs/import_model_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "viewer/window/object_names.h"

namespace kalvaro {

ImportModelDialog::ImportModelDialog(LibrarySession& session, QWidget* parent)
    : QDialog(parent),
      logic_(session),
      parent_(new QComboBox(this)),
      model_(new QComboBox(this)),
      folder_(new QPushButton(QStringLiteral("..."), this)) {
  setObjectName(QLatin1String(object_names::kImportModelDialog));
  setWindowTitle(QStringLiteral("Add Model To list Show"));
  parent_->setObjectName(QLatin1String(object_names::kComboBoxParent));
  parent_->setEditable(true);
  // A parent can be typed freely, but pressing Enter does not add the text to the drop-down list.
  parent_->setInsertPolicy(QComboBox::NoInsert);
  model_->setObjectName(QLatin1String(object_names::kComboBoxModel));
  model_->setEditable(false);
  folder_->setObjectName(QLatin1String(object_names::kSpeedButton1));
  folder_->setToolTip(QStringLiteral("Import Model"));
  folder_->setFixedWidth(32);

  // The fields are named as their labels read.
  parent_->setAccessibleName(QStringLiteral("Parent"));
  // The inner line edit exists only in an editable box, so this has to follow setEditable. It is a
  // widget of its own and needs its own name.
  if (parent_->lineEdit() != nullptr)
    parent_->lineEdit()->setAccessibleName(QStringLiteral("Parent"));
  model_->setAccessibleName(QStringLiteral("Model"));
  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("Parent"), this), 0, 0);
  // Spans two columns, so the field ends level with the folder button below it.
  fields->addWidget(parent_, 0, 1, 1, 2);
  fields->addWidget(new QLabel(QStringLiteral("Model"), this), 1, 0);
  fields->addWidget(model_, 1, 1);
  fields->addWidget(folder_, 1, 2);
  fields->setColumnStretch(1, 1);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QLatin1String(object_names::kOKBtn));
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QLatin1String(object_names::kCancelBtn));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(buttons);
  setMinimumWidth(360);

  connect(folder_, &QPushButton::clicked, this, &ImportModelDialog::ChooseFolder);
  // OK goes through ConfirmEntries and not straight to accept, so the logic runs before the dialog
  // closes.
  connect(ok, &QPushButton::clicked, this, &ImportModelDialog::ConfirmEntries);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ImportModelDialog::Prepare(const QModelIndex& selected) {
  logic_.Prepare(selected);
  // The dialog is reused, so without clearing, the parents of the last use would pile up.
  parent_->clear();
  parent_->addItems(logic_.Parents());
  // Comes last because adding items to an empty box selects the first one and puts its text in the
  // field.
  parent_->setEditText(logic_.ParentText());
}

bool ImportModelDialog::Execute(const QModelIndex& selected) {
  Prepare(selected);
  // The dialog code is ignored: the answer comes from the logic's flag, which Prepare has reset,
  // so cancelling gives false.
  exec();
  return logic_.Result();
}

QString ImportModelDialog::ParentText() const {
  return parent_->currentText();
}

QString ImportModelDialog::ModelText() const {
  return model_->currentText();
}

// With no models the box has no current item and ModelText is empty.
void ImportModelDialog::FillModels() {
  model_->clear();
  model_->addItems(logic_.Models());
  if (model_->count() > 0) model_->setCurrentIndex(0);
}

void ImportModelDialog::ChooseFolder() {
  logic_.ChooseFolder();
  FillModels();
}

// The dialog closes with OK whatever the copy did; the result flag tells the caller.
void ImportModelDialog::ConfirmEntries() {
  // Must run before accept, so that the flag is set by the time Execute reads it.
  logic_.Ok(ModelText());
  accept();
}

}  // namespace kalvaro
