/*
 * Lets the user pick a target file and a picture size, then writes the picture and closes only on
 * success. The widgets hold the choices: Options and SetOptions translate between them and
 * ExportOptions, while UpdateControls derives the zoom label and the enabled fields from them
 * after a toggle. Accepting checks the name, its ending and write protection in that order before
 * a worker does the export. The page, the settings and the prompts are held by reference and must
 * outlive the dialog.
 */
#include "viewer/dialogs/export_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "library/user_prompts.h"
#include "model/files/write_protection.h"
#include "model/text/utf8_path.h"
#include "viewer/window/threaded_task_runner.h"

namespace kalvaro {
namespace {

// Each entry is a description and its pattern with "|" between them, and "|" also separates the
// entries.
constexpr const char* kFileFilter =
    "PNG picture (*.png)|*.png|SVG drawing (*.svg)|*.svg|PDF document (*.pdf)|*.pdf";
// Upper limit for each side of a given size, in pixels.
constexpr int kMaxPixels = 32000;

struct PaperChoice {
  const char* Name;
  QPageSize::PageSizeId Id;
};

// The names fill the list in this order, so the first one, A4, is selected at the start. The id
// travels as the item's data, which lets rows be added or moved without touching other code.
constexpr PaperChoice kPapers[] = {
    {"A4", QPageSize::A4},         {"A3", QPageSize::A3},       {"A5", QPageSize::A5},
    {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal},
};

// The range has to come before the value: a new spin box stops at 99 and would cut 1600 down to
// that.
QSpinBox* PixelBox(int value, QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setRange(1, kMaxPixels);
  box->setValue(value);
  box->setSuffix(QStringLiteral(" px"));
  return box;
}

}  // namespace

ExportDialog::ExportDialog(const Page& page, const ViewSettings& settings, UserPrompts& prompts,
                           QWidget* parent)
    : QDialog(parent), page_(page), settings_(settings), prompts_(prompts) {
  setWindowTitle(QStringLiteral("Export"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeFileRow());
  layout->addWidget(MakeSizeBox());
  sheet_ = new QCheckBox(QStringLiteral("Sheet background (frame, grid and rulers)"), this);
  sheet_->setChecked(true);
  layout->addWidget(sheet_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Export"));
  layout->addWidget(buttons);
  // OK leads to the overridden accept, which may return without closing the dialog.
  connect(buttons, &QDialogButtonBox::accepted, this, &ExportDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &ExportDialog::reject);
  // The signals are connected once every control exists, because UpdateControls reads the sheet
  // switch and all the size fields. The call at the end sets the first state.
  for (QRadioButton* mode : {viewZoom_, paper_, given_})
    connect(mode, &QRadioButton::toggled, this, &ExportDialog::UpdateControls);
  connect(sheet_, &QCheckBox::toggled, this, &ExportDialog::UpdateControls);
  UpdateControls();
}

QWidget* ExportDialog::MakeFileRow() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  path_ = new QLineEdit(row);
  path_->setPlaceholderText(QStringLiteral("picture.png, drawing.svg or page.pdf"));
  auto* browse = new QPushButton(QStringLiteral("Browse..."), row);
  connect(browse, &QPushButton::clicked, this, &ExportDialog::Browse);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("File:"), path_);
  layout->addLayout(form, 1);
  layout->addWidget(browse);
  return row;
}

// The three radio buttons share the group box as parent, which makes Qt treat them as exclusive:
// checking one unchecks the others.
QWidget* ExportDialog::MakeSizeBox() {
  auto* box = new QGroupBox(QStringLiteral("Size"), this);
  auto* grid = new QGridLayout(box);
  // Made without a text, since UpdateControls writes it with the current pixel size.
  viewZoom_ = new QRadioButton(box);
  viewZoom_->setChecked(true);
  paper_ = new QRadioButton(QStringLiteral("Fit to the paper"), box);
  given_ = new QRadioButton(QStringLiteral("Fit to a given size"), box);
  paperSize_ = new QComboBox(box);
  for (const PaperChoice& paper : kPapers)
    paperSize_->addItem(QString::fromLatin1(paper.Name), static_cast<int>(paper.Id));
  width_ = PixelBox(1600, box);
  height_ = PixelBox(1200, box);
  auto* pixels = new QHBoxLayout;
  pixels->addWidget(width_);
  pixels->addWidget(new QLabel(QStringLiteral("x"), box));
  pixels->addWidget(height_);
  grid->addWidget(viewZoom_, 0, 0, 1, 2);
  grid->addWidget(paper_, 1, 0);
  grid->addWidget(paperSize_, 1, 1);
  grid->addWidget(given_, 2, 0);
  grid->addLayout(pixels, 2, 1);
  return box;
}

void ExportDialog::Browse() {
  // Without a chosen file the path already typed stays as it is.
  if (std::optional<std::string> path = prompts_.ChooseSaveFile(kFileFilter))
    path_->setText(QString::fromStdString(*path));
}

// The view's zoom shows the size it gives, which the sheet switch changes.
void ExportDialog::UpdateControls() {
  // Changing the size choice toggles two buttons, the one going off and the one coming on, so this
  // runs twice; it derives everything from the current state, and the last run settles it.
  const QSize size = MakePageDrawing(page_, settings_, sheet_->isChecked()).Size;
  viewZoom_->setText(
      QStringLiteral("The view's zoom (%1 x %2 pixels)").arg(size.width()).arg(size.height()));
  paperSize_->setEnabled(paper_->isChecked());
  width_->setEnabled(given_->isChecked());
  height_->setEnabled(given_->isChecked());
}

// Trimmed, so a name made only of spaces counts as empty when the dialog is accepted.
QString ExportDialog::FilePath() const {
  return path_->text().trimmed();
}

void ExportDialog::SetFilePath(const QString& path) {
  path_->setText(path);
}

// Paper and pixels are filled in whatever size is chosen, so values in disabled fields survive a
// round trip through SetOptions.
ExportOptions ExportDialog::Options() const {
  ExportOptions options;
  options.Size = paper_->isChecked()   ? ExportSize::FitPaper
                 : given_->isChecked() ? ExportSize::GivenSize
                                       : ExportSize::ViewZoom;
  options.Paper = static_cast<QPageSize::PageSizeId>(paperSize_->currentData().toInt());
  options.Pixels = QSize(width_->value(), height_->value());
  options.WithSheet = sheet_->isChecked();
  return options;
}

void ExportDialog::SetOptions(const ExportOptions& options) {
  // Qt ignores unchecking the checked button of an exclusive group, so the change comes from the
  // call that checks one. Going from zoom to a given size, the first two calls do nothing and the
  // third moves the mark.
  viewZoom_->setChecked(options.Size == ExportSize::ViewZoom);
  paper_->setChecked(options.Size == ExportSize::FitPaper);
  given_->setChecked(options.Size == ExportSize::GivenSize);
  // A paper that is not in the list gives -1 and leaves the selection alone.
  const int paper = paperSize_->findData(static_cast<int>(options.Paper));
  if (paper >= 0) paperSize_->setCurrentIndex(paper);
  // The boxes clamp to their range: a width of 0 becomes 1, and 40000 becomes 32000.
  width_->setValue(options.Pixels.width());
  height_->setValue(options.Pixels.height());
  sheet_->setChecked(options.WithSheet);
  // Needed even if nothing toggled, so that the zoom label matches the page and settings as they
  // are now.
  UpdateControls();
}

void ExportDialog::accept() {
  const std::string path = FilePath().toStdString();
  if (path.empty()) {
    prompts_.ShowError("Choose a file to export to: a .png, .svg or .pdf name.");
    return;
  }
  const std::optional<PictureFormat> format = PictureFormatOf(path);
  if (!format) {
    prompts_.ShowError("Cannot export to \"" + path +
                       "\": the name must end in .png, .svg or .pdf.");
    return;
  }
  // Only a write-protected target brings up this question; any answer but Yes returns to the open
  // dialog.
  if (IsWriteProtected(PathFromUtf8(path)) &&
      prompts_.Ask(ReplaceWriteProtectedQuestion(path)) != Answer::Yes)
    return;
  // The picture is drawn on a worker thread from copies: the window repaints meanwhile, and
  // its painting writes into the page on show.
  const Page page = page_;
  const ViewSettings settings = settings_;
  // Reads the widgets, so it has to happen here on the window's thread and not inside the task.
  const ExportOptions options = Options();
  std::optional<std::string> failure;
  ThreadedTaskRunner tasks(this);
  // The task works on these locals by reference and failure is read right afterwards, so this
  // relies on Run returning only once the task has ended.
  tasks.Run({"Exporting " + path, false}, [&](TaskProgress&) {
    failure = ExportPage(path, *format, options, page, settings, label_);
  });
  if (failure) {
    prompts_.ShowError(*failure);
    return;
  }
  // The base version closes the dialog; an unqualified call would start the export again.
  QDialog::accept();
}

bool ShowExportDialog(QWidget* parent, const Page& page, const ViewSettings& settings,
                      UserPrompts& prompts, const QString& suggestedPath,
                      const PictureLabel& label) {
  // The dialog lives only for this call, so the references it keeps need to last no longer than
  // that.
  ExportDialog dialog(page, settings, prompts, parent);
  dialog.SetFilePath(suggestedPath);
  dialog.SetLabel(label);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace kalvaro
