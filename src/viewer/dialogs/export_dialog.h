#pragma once

#include <QDialog>
#include <QString>
#include <utility>

#include "drawing/page_state.h"
#include "model/formats/view_settings.h"
#include "viewer/sheet/page_export.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace kalvaro {

class UserPrompts;

// "Export...": a file (its ending chooses PNG, SVG or PDF) and a size: the view's zoom,
// fitted to a paper size, or a given number of pixels; the sheet background on or off. OK
// writes the file; a failure is shown through the prompts and the dialog stays open.
class ExportDialog final : public QDialog {
  Q_OBJECT

 public:
  ExportDialog(const Page& page, const ViewSettings& settings, UserPrompts& prompts,
               QWidget* parent = nullptr);

  QString FilePath() const;
  void SetFilePath(const QString& path);
  ExportOptions Options() const;
  void SetOptions(const ExportOptions& options);

  // What an SVG or PDF is titled: the model and its library.
  void SetLabel(PictureLabel label) { label_ = std::move(label); }

  // Exports as chosen; closes the dialog only when the file was written.
  void accept() override;

 private:
  QWidget* MakeFileRow();
  QWidget* MakeSizeBox();
  void Browse();
  void UpdateControls();

  const Page& page_;
  const ViewSettings& settings_;
  UserPrompts& prompts_;
  QLineEdit* path_ = nullptr;
  QRadioButton* viewZoom_ = nullptr;
  QRadioButton* paper_ = nullptr;
  QRadioButton* given_ = nullptr;
  QComboBox* paperSize_ = nullptr;
  QSpinBox* width_ = nullptr;
  QSpinBox* height_ = nullptr;
  QCheckBox* sheet_ = nullptr;
  PictureLabel label_;
};

// Runs the dialog over parent; true when a file was written. suggestedPath fills the file
// field at the start.
bool ShowExportDialog(QWidget* parent, const Page& page, const ViewSettings& settings,
                      UserPrompts& prompts, const QString& suggestedPath = QString(),
                      const PictureLabel& label = {});

}  // namespace kalvaro
