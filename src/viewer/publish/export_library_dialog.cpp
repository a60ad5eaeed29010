/*
 * Builds the dialog that gathers the settings of a library export into one LibraryExportChoice,
 * and can be filled from one. The three output buttons steer the rest: each switch runs
 * FollowOutput, which enables the options that count for the new output and rewrites the last part
 * of the target path. FollowOutput touches widgets from every row, so it may run only once all
 * rows are made. Choice and SetChoice translate between the widgets and plain values, and accept
 * refuses a blank target.
 */
#include "viewer/publish/export_library_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "library/user_prompts.h"

namespace kalvaro {
namespace {

constexpr const char* kBookFilter = "PDF document (*.pdf)|*.pdf";

QComboBox* Choices(const QStringList& items, const char* name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QLatin1String(name));
  box->addItems(items);
  return box;
}

}  // namespace

ExportLibraryDialog::ExportLibraryDialog(UserPrompts& prompts, const QString& libraryName,
                                         const QString& folder, QWidget* parent)
    : QDialog(parent), prompts_(prompts), libraryName_(libraryName) {
  setObjectName(QStringLiteral("ExportLibraryDialog"));
  setWindowTitle(tr("Export Library"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeOutputBox());
  layout->addWidget(MakeTargetRow());
  // The trailing slash makes QFileInfo take the whole of folder as the directory: "/home/demo/"
  // gives "/home/demo", while "/home/demo" would give "/home" and put the first target one level
  // too high.
  target_->setText(folder + '/');
  layout->addWidget(MakeOptionsBox());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(tr("Export"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &ExportLibraryDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &ExportLibraryDialog::reject);
  // No toggle has reached FollowOutput yet, so this call sets the first target and greys the
  // options that do not apply.
  FollowOutput();
}

QWidget* ExportLibraryDialog::MakeOutputBox() {
  auto* box = new QGroupBox(tr("Write"), this);
  auto* layout = new QVBoxLayout(box);
  pictures_ = new QRadioButton(tr("Pictures of every model, in folders that follow the tree"), box);
  book_ = new QRadioButton(tr("The library book: one PDF with contents and bookmarks"), box);
  site_ = new QRadioButton(tr("The library site: pages for a web browser, with search"), box);
  pictures_->setObjectName(QStringLiteral("ExportPictures"));
  book_->setObjectName(QStringLiteral("ExportBook"));
  site_->setObjectName(QStringLiteral("ExportSite"));
  // Checked before the connections below exist: the toggle would otherwise run FollowOutput while
  // target_ and the option widgets are still null.
  pictures_->setChecked(true);
  for (QRadioButton* button : {pictures_, book_, site_}) {
    layout->addWidget(button);
    connect(button, &QRadioButton::toggled, this, [this](bool on) {
      // A switch toggles two buttons, one off and one on; acting only on the latter runs
      // FollowOutput once.
      if (on) FollowOutput();
    });
  }
  return box;
}

QWidget* ExportLibraryDialog::MakeTargetRow() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  target_ = new QLineEdit(row);
  target_->setObjectName(QStringLiteral("ExportTarget"));
  target_->setMinimumWidth(360);
  auto* label = new QLabel(tr("To:"), row);
  label->setBuddy(target_);
  auto* browse = new QPushButton(tr("Browse..."), row);
  connect(browse, &QPushButton::clicked, this, &ExportLibraryDialog::Browse);
  layout->addWidget(label);
  layout->addWidget(target_, 1);
  layout->addWidget(browse);
  return row;
}

QWidget* ExportLibraryDialog::MakeOptionsBox() {
  auto* box = new QGroupBox(tr("Options"), this);
  auto* form = new QFormLayout(box);
  // These texts are values too: Choice stores them in lower case and SetChoice looks them up in
  // upper case, so a new item must survive the round trip, as SVG, svg, SVG does.
  format_ = Choices({QStringLiteral("SVG"), QStringLiteral("PNG"), QStringLiteral("PDF")},
                    "ExportFormat", box);
  symbols_ = new QCheckBox(tr("The block symbols too"), box);
  symbols_->setObjectName(QStringLiteral("ExportSymbols"));
  // The page's zoom of 5 leaves a symbol's labels too small to read.
  symbolZoom_ = new QSpinBox(box);
  symbolZoom_->setObjectName(QStringLiteral("ExportSymbolZoom"));
  // The spin box clamps to this range, so a choice set with a zoom of 3 reads back as 5.
  symbolZoom_->setRange(5, 200);
  symbolZoom_->setSingleStep(5);
  symbolZoom_->setValue(LibraryExportChoice{}.SymbolZoom);
  symbolZoom_->setAccessibleName(tr("Symbol zoom"));
  // The output is tested as well because SetChoice can tick the box while the book or the site is
  // selected, and the zoom must then stay greyed.
  connect(symbols_, &QCheckBox::toggled, symbolZoom_,
          [this](bool on) { symbolZoom_->setEnabled(on && Output() == LibraryOutput::Pictures); });
  paper_ = Choices({QStringLiteral("A4"), QStringLiteral("A3"), QStringLiteral("Letter")},
                   "ExportPaper", box);
  // These texts are translated, so Choice and SetChoice go by position: the order here must match
  // their lists. The paper names are not translated and are passed on as they read.
  orientation_ = Choices({tr("auto"), tr("portrait"), tr("landscape")}, "ExportOrientation", box);
  form->addRow(tr("Picture format:"), format_);
  form->addRow(QString(), symbols_);
  form->addRow(tr("Symbol zoom:"), symbolZoom_);
  form->addRow(tr("Paper:"), paper_);
  form->addRow(tr("Orientation:"), orientation_);
  return box;
}

LibraryOutput ExportLibraryDialog::Output() const {
  if (book_->isChecked()) return LibraryOutput::Book;
  if (site_->isChecked()) return LibraryOutput::Site;
  return LibraryOutput::Pictures;
}

// The options of the other outputs are greyed, and the target follows the kind: a folder
// named after the library, or its book beside it.
void ExportLibraryDialog::FollowOutput() {
  const LibraryOutput output = Output();
  format_->setEnabled(output == LibraryOutput::Pictures);
  symbols_->setEnabled(output == LibraryOutput::Pictures);
  symbolZoom_->setEnabled(output == LibraryOutput::Pictures && symbols_->isChecked());
  paper_->setEnabled(output == LibraryOutput::Book);
  orientation_->setEnabled(output == LibraryOutput::Book);
  // Only the directory of the present target is kept; its last part is replaced, even when typed
  // by hand. For a library "demo", "/data/mine.pdf" becomes "/data/demo-site" when the site is
  // picked.
  const QString folder = QFileInfo(target_->text()).absolutePath() + '/';
  switch (output) {
    case LibraryOutput::Pictures:
      target_->setText(folder + libraryName_ + QStringLiteral("-pictures"));
      break;
    case LibraryOutput::Book:
      target_->setText(folder + libraryName_ + QStringLiteral("-book.pdf"));
      break;
    case LibraryOutput::Site:
      target_->setText(folder + libraryName_ + QStringLiteral("-site"));
      break;
  }
}

void ExportLibraryDialog::Browse() {
  // The folder prompt is given the directory that holds the target, and the folder chosen becomes
  // the target itself, with no library name added. No choice leaves the target as it was.
  const std::optional<std::string> chosen =
      Output() == LibraryOutput::Book
          ? prompts_.ChooseSaveFile(kBookFilter)
          : prompts_.ChooseFolder(tr("Export Library to").toStdString(),
                                  QFileInfo(target_->text()).absolutePath().toStdString());
  if (chosen) target_->setText(QString::fromStdString(*chosen));
}

LibraryExportChoice ExportLibraryDialog::Choice() const {
  LibraryExportChoice choice;
  choice.Output = Output();
  // Trimmed just as accept tests it, so a target that passed there is not empty here.
  choice.Target = target_->text().trimmed();
  choice.Format = format_->currentText().toLower();
  choice.Symbols = symbols_->isChecked();
  choice.SymbolZoom = symbolZoom_->value();
  choice.Paper = paper_->currentText();
  // The stored word stays English whatever the language of the dialog; an index outside the list,
  // such as -1, gives "auto".
  choice.Orientation = QStringList{"auto", "portrait", "landscape"}.value(
      orientation_->currentIndex(), QStringLiteral("auto"));
  return choice;
}

void ExportLibraryDialog::SetChoice(const LibraryExportChoice& choice) {
  (choice.Output == LibraryOutput::Book   ? book_
   : choice.Output == LibraryOutput::Site ? site_
                                          : pictures_)
      ->setChecked(true);
  // This must follow the button: checking another output runs FollowOutput, which would overwrite
  // the target given here.
  target_->setText(choice.Target);
  // The box is not editable, so a text that matches no item leaves the selection unchanged; the
  // same holds for the paper.
  format_->setCurrentText(choice.Format.toUpper());
  symbols_->setChecked(choice.Symbols);
  symbolZoom_->setValue(choice.SymbolZoom);
  paper_->setCurrentText(choice.Paper);
  // An unknown word gives -1 from indexOf, which is raised to 0, the entry for "auto".
  orientation_->setCurrentIndex(std::max<qsizetype>(
      0, QStringList{"auto", "portrait", "landscape"}.indexOf(choice.Orientation)));
}

void ExportLibraryDialog::accept() {
  // Returning without calling the base class keeps the dialog open, with the other settings
  // untouched.
  if (target_->text().trimmed().isEmpty()) {
    prompts_.ShowError("Choose where to write the export.");
    return;
  }
  QDialog::accept();
}

}  // namespace kalvaro
