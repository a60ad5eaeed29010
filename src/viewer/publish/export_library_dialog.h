#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace kalvaro {

class UserPrompts;

// What File > "Export Library..." writes from the whole library.
enum class LibraryOutput { Pictures, Book, Site };

struct LibraryExportChoice {
  LibraryOutput Output = LibraryOutput::Pictures;
  QString Target;  // a folder for pictures and the site, a .pdf file for the book
  QString Format = QStringLiteral("svg");        // pictures: png, svg or pdf
  bool Symbols = false;                          // pictures: the block symbols too
  int SymbolZoom = 20;                           // pictures: the zoom of the block symbols
  QString Paper = QStringLiteral("A4");          // book: A4, A3 or Letter
  QString Orientation = QStringLiteral("auto");  // book: auto, portrait or landscape
};

// "Export Library...": pictures of every model, the library book or the library site, where
// to, and the options of each. It only chooses; the window runs the export.
class ExportLibraryDialog final : public QDialog {
  Q_OBJECT

 public:
  // The targets start in folder, named after the library ("demo-site").
  ExportLibraryDialog(UserPrompts& prompts, const QString& libraryName, const QString& folder,
                      QWidget* parent = nullptr);

  LibraryExportChoice Choice() const;
  void SetChoice(const LibraryExportChoice& choice);

  // Closes the dialog only when a target is given.
  void accept() override;

 private:
  QWidget* MakeOutputBox();
  QWidget* MakeTargetRow();
  QWidget* MakeOptionsBox();
  LibraryOutput Output() const;
  void Browse();
  void FollowOutput();

  UserPrompts& prompts_;
  QString libraryName_;
  QRadioButton* pictures_ = nullptr;
  QRadioButton* book_ = nullptr;
  QRadioButton* site_ = nullptr;
  QLineEdit* target_ = nullptr;
  QComboBox* format_ = nullptr;
  QCheckBox* symbols_ = nullptr;
  QSpinBox* symbolZoom_ = nullptr;
  QComboBox* paper_ = nullptr;
  QComboBox* orientation_ = nullptr;
};

}  // namespace kalvaro
