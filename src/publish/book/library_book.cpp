/*
 * Makes the library's PDF in two stages: a plan fixes the chapters, page count, outline and links,
 * then the sheets are painted in order into a byte array. WriteLibraryBook drives this, with
 * BookDrawing choosing what goes on a sheet and BookPrinter opening the sheets on one shared
 * painter. The front pages must be painted before the chapters, since the running page number
 * counts sheets as they are painted. The finished bytes then go to WriteFinishedPdf, which adds
 * the outline and links and writes the file.
 */
#include "publish/book/library_book.h"

#include <QBuffer>
#include <QByteArray>
#include <QDate>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <optional>
#include <string_view>

#include "drawing/text_measure.h"
#include "model/text/errors.h"
#include "publish/book/book_plan.h"
#include "publish/book/model_chapter.h"
#include "publish/book/pdf_finish.h"
#include "version/version.h"

namespace kalvaro {
namespace {

// The language of the book's own words (Contents, Page, Ports), that screen readers speak its
// texts in.
constexpr const char* kBookLanguage = "en";

std::string Today() {
  return QDate::currentDate().toString(Qt::ISODate).toStdString();
}

// The PDF being painted in memory, one sheet after another, each in its own orientation.
class BookPrinter final {
 public:
  BookPrinter(const std::string& path, const BookOptions& options, const std::string& title)
      : path_(path), paper_(options.Paper), buffer_(&bytes_) {
    buffer_.open(QIODevice::WriteOnly);
    pdf_.emplace(&buffer_);
    // The same resolution as the text measure's, so that widths measured beforehand hold for the
    // painted text.
    pdf_->setResolution(kBookDpi);
    pdf_->setTitle(QString::fromStdString(title));
    pdf_->setCreator(QStringLiteral("Kalvaro ") + QString::fromUtf8(kVersion));
  }

  // Opens the next sheet. The layout is set first because Qt applies it to the page that begin or
  // newPage opens next; set afterwards, it would miss this sheet.
  QPainter& Start(const BookSheet& sheet) {
    pdf_->setPageLayout(QPageLayout(
        BookPageSize(paper_), sheet.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0)));
    // begin opens the first page itself, so newPage is needed only from the second sheet on.
    if (!painter_.isActive()) {
      if (!painter_.begin(&*pdf_)) throw FileError(path_, "cannot be drawn as PDF");
    } else if (!pdf_->newPage()) {
      throw FileError(path_, "cannot be drawn as PDF");
    }
    return painter_;
  }

  // Ending the painter makes Qt write the PDF's closing parts, so the bytes are complete only
  // then. The view points into bytes_ and holds only while the printer lives.
  std::string_view Finish() {
    if (painter_.isActive() && !painter_.end()) throw FileError(path_, "cannot be drawn as PDF");
    return {bytes_.constData(), static_cast<std::size_t>(bytes_.size())};
  }

 private:
  std::string path_;
  BookPaper paper_;
  // buffer_ writes into bytes_, pdf_ into buffer_ and painter_ onto pdf_. Members are destroyed in
  // reverse, so this order lets each go before what it writes to.
  QByteArray bytes_;
  QBuffer buffer_;
  std::optional<QPdfWriter> pdf_;
  QPainter painter_;
};

class BookDrawing final {
 public:
  BookDrawing(const PublishSource& source, const std::string& path, const BookOptions& options,
              const BookPlan& plan)
      : source_(source),
        options_(options),
        plan_(plan),
        printer_(path, options, source.Title),
        measure_(MakeTextMeasure(kBookDpi)) {}

  void DrawFront(std::size_t models) {
    PaintTitlePage(printer_.Start(plan_.Front), plan_.Front, source_.Title,
                   options_.Date.empty() ? Today() : options_.Date, models);
    for (int i = 0; i < plan_.ContentsPages; ++i) {
      QPainter& painter = printer_.Start(plan_.Front);
      PaintHeader(painter, plan_.Front, "Contents", source_.Title);
      PaintContentsPage(painter, plan_.Front, plan_.Contents, i);
      PaintNumber(painter, plan_.Front);
    }
  }

  void DrawChapter(const ChapterPlan& chapter, std::vector<std::string>& faults) {
    const BookEntry& entry = plan_.Entries[chapter.Entry];
    // Read here and dropped when the chapter is done, so the loop over chapters holds one such
    // model at a time.
    ChapterModel model =
        ReadChapterModel(source_.Library, *entry.Model, source_.Settings, measure_);
    if (!model.Fault.empty()) faults.push_back(model.Fault);
    const BookSheet sheet = MakeBookSheet(options_.Paper, chapter.Landscape);
    const ChapterStyle style{sheet, entry.Title, source_.Settings, measure_};
    for (const ChapterPage& page : chapter.Pages) {
      QPainter& painter = printer_.Start(sheet);
      PaintHeader(painter, sheet, entry.GroupPath, source_.Title);
      std::string fault = PaintChapterPage(painter, model, page, style);
      if (!fault.empty()) faults.push_back(std::move(fault));
      PaintNumber(painter, sheet);
    }
  }

  std::string_view Finish() { return printer_.Finish(); }

 private:
  // Painted after the page's body: readers that take the texts in the order they were
  // painted read the page number last.
  void PaintNumber(QPainter& painter, const BookSheet& sheet) {
    // Counts up before painting, so the first sheet after the title page gets 2.
    PaintFooter(painter, sheet, ++page_, plan_.PageCount);
  }

  const PublishSource& source_;
  const BookOptions& options_;
  const BookPlan& plan_;
  BookPrinter printer_;
  TextMeasure measure_;
  int page_ = 1;  // the title page has no footer
};

}  // namespace

ExportResult WriteLibraryBook(const PublishSource& source, const std::string& path,
                              const BookOptions& options, TaskProgress& progress) {
  ExportResult result;
  try {
    const BookPlan plan = PlanBook(source, options, MakeTextMeasure(kBookDpi), progress);
    result.Pages = static_cast<std::size_t>(plan.PageCount);
    result.Models = plan.Chapters.size();
    BookDrawing drawing(source, path, options, plan);
    drawing.DrawFront(result.Models);
    // Progress runs over two passes, the first half being left to the planning: with 10 models the
    // first chapter reports 11 of 20 and the last 20 of 20.
    std::size_t done = result.Models;
    for (const ChapterPlan& chapter : plan.Chapters) {
      StopWhenCancelled(progress);
      drawing.DrawChapter(chapter, result.Faults);
      progress.Step(++done, 2 * result.Models, plan.Entries[chapter.Entry].Model->Name);
    }
    // drawing must still be alive here, as the view points into its bytes.
    WriteFinishedPdf(path, drawing.Finish(), {plan.Outline, plan.Links, kBookLanguage});
  } catch (const TaskCancelled&) {
    result.Cancelled = true;  // the book was made in memory: no file is written
    return result;
  }
  result.Written = {path};
  return result;
}

}  // namespace kalvaro
