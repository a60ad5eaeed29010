// Printing and exporting the page on show, and exporting the whole library.
#include "viewer/publish/publish_feature.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QWidget>

#include "drawing/picture_label.h"
#include "library/document.h"
#include "library/open_library_image.h"
#include "model/files/write_protection.h"
#include "model/text/errors.h"
#include "model/text/utf8_path.h"
#include "publish/book/library_book.h"
#include "publish/pictures/picture_export.h"
#include "publish/site/library_site.h"
#include "viewer/dialogs/export_dialog.h"
#include "viewer/sheet/print_preview.h"
#include "viewer/sheet/printing.h"
#include "viewer/window/threaded_task_runner.h"

namespace kalvaro {
namespace {

// What an export did, what the message after it says, and what to offer to open.
struct ExportOutcome {
  // An empty Written list is how ExportLibraryTo tells that there is nothing to open.
  ExportResult Result;
  std::string Summary;
  QString Open;  // the file or folder to show
};

ExportOutcome ExportPicturesOf(const PublishSource& source, const LibraryExportChoice& choice,
                               TaskProgress& progress) {
  PictureExportOptions options;
  options.Folder = PathFromUtf8(choice.Target.toStdString());
  // PictureFormatOf gets a made-up file name, "x.png" for the format "png", so that the extension
  // decides; when it returns no format, SVG is used.
  options.Format = PictureFormatOf("x." + choice.Format.toStdString()).value_or(PictureFormat::Svg);
  options.Settings = source.Settings;
  options.Symbols = choice.Symbols;
  options.SymbolZoom = choice.SymbolZoom;
  // The summary starts empty and is filled in afterwards, because it counts what the finished
  // export wrote: "12 pictures written to /data/demo-pictures", with " before Cancel" added for a
  // run that was stopped.
  ExportOutcome outcome{ExportPictures(source, options, progress), {}, choice.Target};
  outcome.Summary = std::to_string(outcome.Result.Written.size()) + " pictures written to " +
                    choice.Target.toStdString() +
                    (outcome.Result.Cancelled ? " before Cancel" : "");
  return outcome;
}

BookPaper PaperOf(const QString& name) {
  if (name == QLatin1String("A3")) return BookPaper::A3;
  if (name == QLatin1String("Letter")) return BookPaper::Letter;
  // A4 is also the answer for a name that matches neither case above; the comparison is
  // case-sensitive.
  return BookPaper::A4;
}

// Expects the untranslated words that the dialog's Choice returns; others fall back to Auto.
BookOrientation OrientationOf(const QString& name) {
  if (name == QLatin1String("portrait")) return BookOrientation::Portrait;
  if (name == QLatin1String("landscape")) return BookOrientation::Landscape;
  return BookOrientation::Auto;
}

ExportOutcome ExportBookOf(const PublishSource& source, const LibraryExportChoice& choice,
                           TaskProgress& progress) {
  BookOptions options;
  options.Paper = PaperOf(choice.Paper);
  options.Orientation = OrientationOf(choice.Orientation);
  ExportOutcome outcome{
      WriteLibraryBook(source, choice.Target.toStdString(), options, progress), {}, choice.Target};
  const ExportResult& result = outcome.Result;
  // Page and model counts are told only when something was written, as in "/data/demo-book.pdf: 40
  // pages, 12 models".
  outcome.Summary = result.Written.empty()
                        ? "The book was not written."
                        : choice.Target.toStdString() + ": " + std::to_string(result.Pages) +
                              " pages, " + std::to_string(result.Models) + " models";
  return outcome;
}

ExportOutcome ExportSiteOf(const PublishSource& source, const LibraryExportChoice& choice,
                           TaskProgress& progress) {
  // What is offered to open is the index.html inside the target, not the folder itself:
  // "/data/demo-site" gives "/data/demo-site/index.html".
  ExportOutcome outcome{WriteLibrarySite(source, choice.Target.toStdString(), progress),
                        {},
                        QDir(choice.Target).filePath(QStringLiteral("index.html"))};
  const ExportResult& result = outcome.Result;
  outcome.Summary = result.Written.empty() ? "The site was not written."
                                           : choice.Target.toStdString() + ": " +
                                                 std::to_string(result.Pages) + " model pages";
  return outcome;
}

ExportOutcome ExportOf(const PublishSource& source, const LibraryExportChoice& choice,
                       TaskProgress& progress) {
  switch (choice.Output) {
    case LibraryOutput::Book:
      return ExportBookOf(source, choice, progress);
    case LibraryOutput::Site:
      return ExportSiteOf(source, choice, progress);
    // Pictures leaves the switch for the return below it, so the function also returns a value
    // when no case matches.
    case LibraryOutput::Pictures:
      break;
  }
  return ExportPicturesOf(source, choice, progress);
}

// Puts the summary first, then, only if there are faults, a blank line, a heading and one line for
// each fault.
std::string Told(const ExportOutcome& outcome) {
  std::string text = outcome.Summary;
  if (!outcome.Result.Faults.empty()) {
    text += "\n\nNot shown whole:";
    for (const std::string& fault : outcome.Result.Faults)
      text += "\n" + fault;
  }
  return text;
}

// completeBaseName drops only the last extension, so a library at "/data/demo.v2.lib" is titled
// "demo.v2". The title names the default targets and the export task.
QString LibraryTitle(const LibrarySession& session) {
  return session.LibraryPath().empty()
             ? QStringLiteral("Untitled")
             : QFileInfo(QString::fromStdString(session.LibraryPath())).completeBaseName();
}

}  // namespace

// The four arguments are kept as references, so each must outlive this object.
PublishFeature::PublishFeature(Document& document, ThreadedTaskRunner& tasks, QWidget& sheet,
                               QWidget& window)
    : document_(document), tasks_(tasks), sheet_(sheet), window_(window) {}

// Defined here because the unique_ptr needs the full QPrinter type to delete it, and the header
// only declares that class.
PublishFeature::~PublishFeature() = default;

QPrinter& PublishFeature::Printer() {
  // Setup, preview and printing share this one object, so what is set on it in one is there for
  // the next.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

// The print bitmap is drawn at the sheet's own text resolution, so its texts keep the sizes
// they have on screen.
void PublishFeature::Print() {
  if (const std::optional<std::string> failure = PrintPage(
          Printer(), document_.CurrentPage(), document_.Settings(), sheet_.logicalDpiY())) {
    document_.Prompts().ShowError(*failure);
  }
}

void PublishFeature::PrintSetup() {
  // The namespace is spelled out to reach the free function; the bare name would find this method.
  kalvaro::PrintSetup(&window_, Printer());
}

void PublishFeature::PrintPreview() {
  // Returns once the preview is closed, so a paint failure is shown after it and not on top of it.
  if (const std::optional<std::string> failure =
          ShowPrintPreview(&window_, document_.CurrentPage(), document_.Settings(), Printer())) {
    document_.Prompts().ShowError(*failure);
  }
}

// The picture is offered beside the open library, named after the model on show.
QString PublishFeature::SuggestedExportPath() const {
  // With the library "/data/demo.lib" and the model "wheel.abc" this gives "/data/wheel.png". A
  // library without a path falls back to the home directory, and no current model to "page.png".
  const QString library = QString::fromStdString(document_.Session().LibraryPath());
  const QDir folder = library.isEmpty() ? QDir::home() : QFileInfo(library).absoluteDir();
  const QString model =
      document_.CurrentModelName().empty()
          ? QStringLiteral("page")
          : QFileInfo(QString::fromStdString(document_.CurrentModelName())).completeBaseName();
  return folder.filePath(model + QStringLiteral(".png"));
}

void PublishFeature::Export() {
  const PictureLabel label{
      PictureTitle({document_.ShownModelFileName(), document_.Session().LibraryPath()})};
  ShowExportDialog(&window_, document_.CurrentPage(), document_.Settings(), document_.Prompts(),
                   SuggestedExportPath(), label);
}

void PublishFeature::ExportLibrary() {
  const QString name = LibraryTitle(document_.Session());
  const QString folder =
      document_.Session().LibraryPath().empty()
          ? QDir::homePath()
          : QFileInfo(QString::fromStdString(document_.Session().LibraryPath())).absolutePath();
  ExportLibraryDialog dialog(document_.Prompts(), name, folder, &window_);
  // The target stays empty until the dialog has been accepted once, so it tells whether there is a
  // choice to restore. Restoring it also replaces the default target the constructor has just set.
  if (!lastLibraryExport_.Target.isEmpty()) dialog.SetChoice(lastLibraryExport_);
  if (dialog.exec() != QDialog::Accepted) return;
  // Remembered before the export runs, so a failed or cancelled one is offered again with the same
  // settings.
  lastLibraryExport_ = dialog.Choice();
  ExportLibraryTo(lastLibraryExport_);
}

void PublishFeature::ExportLibraryTo(const LibraryExportChoice& choice) {
  const std::string target = choice.Target.toStdString();
  // The book's target is a single file, and the question comes only if that file is
  // write-protected. Any answer but Yes ends here, before a task is started.
  if (choice.Output == LibraryOutput::Book && IsWriteProtected(PathFromUtf8(target)) &&
      document_.Prompts().Ask(ReplaceWriteProtectedQuestion(target)) != Answer::Yes)
    return;
  const QString name = LibraryTitle(document_.Session());
  // The tree is a Qt model: it is read here, the files on the worker.
  const std::vector<TreeLine> tree = document_.Session().Tree().Lines();
  // Declared outside the task, which fills it by reference. The code below reads it straight after
  // Run, so it relies on Run returning only when the work is done.
  ExportOutcome outcome;
  try {
    tasks_.Run({"Exporting " + name.toStdString(), true}, [&](TaskProgress& progress) {
      // The source is opened inside the task and lives for that one export; it works from the tree
      // lines copied above.
      const PublishSource source = OpenLibrarySource(document_.Session(), tree);
      outcome = ExportOf(source, choice, progress);
    });
  } catch (const Error& error) {
    // After an Error the outcome is not filled in, so the error text is all there is to tell.
    document_.Prompts().ShowError(error.what());
    return;
  }
  // Nothing written means nothing to open: the summary and the faults are told without a question.
  // A cancelled picture export that did write files goes on to the question below.
  if (outcome.Result.Written.empty()) {
    document_.Prompts().Notify(Told(outcome));
    return;
  }
  if (document_.Prompts().Ask(Told(outcome) + "\n\nOpen it now?") != Answer::Yes) return;
  // Without a program for the file's type the desktop says nothing: the window does.
  if (!document_.Prompts().OpenWithDesktop(outcome.Open.toStdString()))
    document_.Prompts().ShowError("Cannot open " + outcome.Open.toStdString() +
                                  ": no program of this desktop opens it. It was written, and "
                                  "can be opened from a file manager.");
}

}  // namespace kalvaro
