/*
 * Lists the parts or ports of a page and paints a picture of the selected one. A report runs
 * through Filled, which calls FillPartsUses or FillPortsUses; these set the texts and let Fill
 * load the list, select row 0 and draw it. Later selections arrive by the list's signal at
 * ShowPartPicture. Both paths end in DrawPartPicture, which throws on a bad symbol, so each has
 * its own place that catches and reports: Filled for the report, ShowPartPicture for the
 * selection.
 */
#include "viewer/dialogs/parts_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <functional>

#include "library/user_prompts.h"
#include "model/text/errors.h"
#include "viewer/dialogs/table_copy.h"
#include "viewer/sheet/sheet_canvas.h"
#include "viewer/window/object_names.h"

namespace kalvaro {
namespace {

constexpr int kFrameWidth = 4;
constexpr int kListWidth = 160;

QLabel* MakePictureFrame(QWidget* parent) {
  auto* frame = new QLabel(parent);
  frame->setObjectName(QLatin1String(object_names::kImagePart));
  // The border is drawn inside the label, so its width is added on both sides: 185 + 2 * 4 = 193
  // by 169 + 2 * 4 = 177 leaves the full picture area free.
  frame->setFixedSize(PartsDialog::kPictureWidth + 2 * kFrameWidth,
                      PartsDialog::kPictureHeight + 2 * kFrameWidth);
  // The selector matches the object name set above, so renaming the label only in one place would
  // lose the border. The colour is padded with zeros to six hex digits, as a style sheet colour
  // needs.
  frame->setStyleSheet(QStringLiteral("QLabel#%1 { border: %2px solid #%3; }")
                           .arg(QLatin1String(object_names::kImagePart))
                           .arg(kFrameWidth)
                           .arg(kMoneyGreen, 6, 16, QLatin1Char('0')));
  frame->setAlignment(Qt::AlignCenter);
  return frame;
}

// Without a selected tab the caption stays as the last report left it.
void NameTab(QDialog& dialog, const QString& caption, const std::optional<QString>& tabText) {
  if (tabText) dialog.setWindowTitle(caption + *tabText);
}

}  // namespace

PartsDialog::PartsDialog(UserPrompts& prompts, QWidget* parent)
    : QDialog(parent),
      prompts_(prompts),
      picture_(kPictureWidth, kPictureHeight, QImage::Format_RGB32) {
  setObjectName(QLatin1String(object_names::kOKRightDlg));
  setWindowTitle(QStringLiteral("Dialogue"));
  picture_.fill(Qt::white);

  label_ = new QLabel(QStringLiteral("List Parts"), this);
  label_->setObjectName(QLatin1String(object_names::kLabel1));
  list_ = new QListWidget(this);
  list_->setObjectName(QLatin1String(object_names::kListParts));
  list_->setFixedWidth(kListWidth);
  InstallTableCopy(*list_);
  label_->setBuddy(list_);
  list_->setAccessibleName(label_->text());
  imagePart_ = MakePictureFrame(this);
  // Puts the blank white picture in the frame, so that the label has a pixmap before the first
  // report.
  ShowPicture();
  connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowPartPicture(); });

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* cancel = buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QLatin1String(object_names::kCancelBtn));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(label_);
  listColumn->addWidget(list_);
  auto* body = new QHBoxLayout;
  body->addLayout(listColumn);
  body->addWidget(imagePart_, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void PartsDialog::FillPartsUses(const PageData& page, const std::optional<QString>& tabText) {
  // Empties the list before the page is read, so that an error thrown by PartsUses leaves no rows
  // of the previous report behind.
  Fill({});
  label_->setText(QStringLiteral("List Parts"));
  NameTab(*this, QStringLiteral("Parts uses by:"), tabText);
  Fill(PartsUses(page));
}

void PartsDialog::FillPortsUses(const PageData& page, const std::optional<QString>& tabText) {
  Fill({});
  NameTab(*this, QStringLiteral("Ports uses by:"), tabText);
  label_->setText(QStringLiteral("List Ports"));
  Fill(PortsUses(page));
}

void PartsDialog::Fill(const std::vector<UseItem>& items) {
  // clear and setCurrentRow would otherwise emit currentRowChanged and run ShowPartPicture. That
  // would draw row 0 a second time and report its error there, while the direct call to
  // DrawPartPicture below lets the error reach the caller of the fill.
  const QSignalBlocker quiet(list_);
  list_->clear();
  elementLines_.clear();
  for (const UseItem& item : items) {
    elementLines_.push_back(item.SymbolLine);
    list_->addItem(QString::fromStdString(item.Name));
  }
  if (items.empty()) return;
  list_->setCurrentRow(0);
  DrawPartPicture(0);
}

// The picture has the screen's own pixels, so that a ratio of 2 shows sharp lines and texts
// instead of an enlarged picture.
void PartsDialog::DrawPartPicture(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= elementLines_.size()) return;
  // A ratio set by SetPixelRatio wins; 0 falls back to the ratio of the screen the dialog is on.
  const qreal ratio = pixelRatio_ > 0 ? pixelRatio_ : devicePixelRatioF();
  QImage fresh(DeviceSize(QSize(kPictureWidth, kPictureHeight), ratio), QImage::Format_RGB32);
  // Must be set before painting: with a ratio of 2, an image of 370 x 338 pixels is then painted
  // on in coordinates of 185 x 169.
  fresh.setDevicePixelRatio(ratio);
  fresh.fill(Qt::white);
  PaintPartPicture(fresh, elementLines_[static_cast<std::size_t>(i)], settings_);
  // Reached only when painting did not throw, which is why the work is done on a local image
  // first.
  picture_ = std::move(fresh);
  ShowPicture();
}

void PartsDialog::SetPixelRatio(qreal ratio) {
  pixelRatio_ = ratio;
  ShowPartPicture();
}

void PartsDialog::ShowPartPicture() {
  const int row = list_->currentRow();
  // currentRow is -1 while no item is current, as before the first report; SetPixelRatio then just
  // stores the ratio for later drawings.
  if (row < 0) return;
  try {
    DrawPartPicture(row);
  } catch (const Error& error) {
    prompts_.ShowError(error.what());
  }
}

void PartsDialog::ShowPicture() {
  imagePart_->setPixmap(QPixmap::fromImage(picture_));
}

void PartsDialog::ShowPartsUses(const PageData& page, const std::optional<QString>& tabText) {
  // exec stays outside the guarded fill, so Filled covers the filling alone and errors from
  // selections made while the dialog is open are left to ShowPartPicture.
  if (Filled([&] { FillPartsUses(page, tabText); })) exec();
}

void PartsDialog::ShowPortsUses(const PageData& page, const std::optional<QString>& tabText) {
  if (Filled([&] { FillPortsUses(page, tabText); })) exec();
}

bool PartsDialog::Filled(const std::function<void()>& fill) {
  try {
    fill();
    return true;
  } catch (const Error& error) {
    prompts_.ShowError(error.what());
    return false;
  }
}

}  // namespace kalvaro
