#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "viewer/publish/export_library_dialog.h"

class QPrinter;
class QWidget;

namespace kalvaro {

class Document;
class ThreadedTaskRunner;

// Printing and exporting: the page on show printed, previewed or exported as a picture, and
// File > "Export Library..." writing pictures of every model, the library book or the library
// site on a worker thread under the progress dialog. Cancel stops it with every file written
// so far whole; a cancelled book or site leaves none.
class PublishFeature final : public QObject {
  Q_OBJECT

 public:
  // Dialogs show over window; sheet gives the screen resolution of the page's texts.
  PublishFeature(Document& document, ThreadedTaskRunner& tasks, QWidget& sheet, QWidget& window);
  ~PublishFeature() override;

  void Print();
  void PrintSetup();
  void PrintPreview();
  void Export();
  void ExportLibrary();
  void ExportLibraryTo(const LibraryExportChoice& choice);

  // The printer the print commands use, made on first use so that starting the program asks
  // the print system nothing.
  QPrinter& Printer();

 private:
  QString SuggestedExportPath() const;

  Document& document_;
  ThreadedTaskRunner& tasks_;
  QWidget& sheet_;
  QWidget& window_;
  std::unique_ptr<QPrinter> printer_;
  LibraryExportChoice lastLibraryExport_;  // offered again by the next Export Library
};

}  // namespace kalvaro
