/*
 * Plans the book in two passes. PlanBook first lays out a chapter for each model, in the order of
 * the entries; NumberPages then gives the chapters their pages and builds the contents, links and
 * outline. The contents pages can be counted before any model is read, as they depend only on the
 * number of entries and the front sheet. Printed page numbers count from 1, the targets of links
 * and outline from 0.
 */
#include "publish/book/book_plan.h"

#include "publish/book/model_chapter.h"

namespace kalvaro {
namespace {

std::size_t ModelCount(const std::vector<BookEntry>& entries) {
  std::size_t count = 0;
  for (const BookEntry& entry : entries)
    if (entry.Model != nullptr) ++count;
  return count;
}

// A group opens the first chapter under it, or its line of the contents when it files none.
int OutlinePage(const BookPlan& plan, std::size_t entry, const std::vector<int>& chapterPage,
                int linesPerPage) {
  // Starts at the entry itself, so a model finds its own chapter; a group goes on through the
  // deeper entries after it and stops at the first that is not deeper.
  for (std::size_t i = entry; i < plan.Entries.size(); ++i) {
    if (i > entry && plan.Entries[i].Depth <= plan.Entries[entry].Depth) break;
    if (chapterPage[i] > 0) return chapterPage[i] - 1;
  }
  // The 1 skips the title page: with 49 lines a page, entry 60 gives 1 + 60 / 49 = 2, the second
  // contents page counted from 0.
  return 1 + static_cast<int>(entry) / linesPerPage;
}

PdfBox InPoints(const QRectF& pixels) {
  // 72 / 96 makes a pixel 0.75 points.
  constexpr double kPoint = 72.0 / kBookDpi;
  return {pixels.left() * kPoint, pixels.top() * kPoint, pixels.width() * kPoint,
          pixels.height() * kPoint};
}

// The contents pages follow the title page.
PdfLink ContentsLink(const BookSheet& front, std::size_t line, int chapterPage) {
  const ContentsPlace place = PlaceOfContentsLine(front, line);
  return {1 + place.Page, InPoints(place.Box), chapterPage - 1};
}

void NumberPages(BookPlan& plan) {
  // The title is page 1, so two contents pages put the first chapter on page 4.
  int page = 2 + plan.ContentsPages;
  // 0 means no chapter, and ContentsLine takes the same 0 for a group.
  std::vector<int> chapterPage(plan.Entries.size(), 0);
  for (ChapterPlan& chapter : plan.Chapters) {
    chapter.FirstPage = page;
    chapterPage[chapter.Entry] = page;
    page += static_cast<int>(chapter.Pages.size());
  }
  // By now page is one past the last page of the book.
  plan.PageCount = page - 1;
  const int linesPerPage = ContentsLinesPerPage(plan.Front);
  // Needs chapterPage filled for all entries, since a group's outline target lies further down the
  // list.
  for (std::size_t i = 0; i < plan.Entries.size(); ++i) {
    const BookEntry& entry = plan.Entries[i];
    plan.Contents.push_back({entry.Depth, entry.Title, chapterPage[i]});
    if (chapterPage[i] > 0) plan.Links.push_back(ContentsLink(plan.Front, i, chapterPage[i]));
    plan.Outline.push_back(
        {entry.Depth, entry.Title, OutlinePage(plan, i, chapterPage, linesPerPage)});
  }
}

}  // namespace

bool ChapterLandscape(BookOrientation orientation, bool wide) {
  switch (orientation) {
    case BookOrientation::Portrait:
      return false;
    case BookOrientation::Landscape:
      return true;
    case BookOrientation::Auto:
      break;
  }
  return wide;
}

BookPlan PlanBook(const PublishSource& source, const BookOptions& options,
                  const TextMeasure& measure, TaskProgress& progress) {
  BookPlan plan;
  plan.Entries = BookEntries(source);
  plan.Front = MakeBookSheet(options.Paper, options.Orientation == BookOrientation::Landscape);
  plan.ContentsPages = ContentsPageCount(plan.Entries.size(), plan.Front);
  const std::size_t models = ModelCount(plan.Entries);
  for (std::size_t i = 0; i < plan.Entries.size(); ++i) {
    const BookEntry& entry = plan.Entries[i];
    if (entry.Model == nullptr) continue;
    // Checked before each model is read, so a cancel does not wait for another layout.
    StopWhenCancelled(progress);
    const ChapterModel model =
        ReadChapterModel(source.Library, *entry.Model, source.Settings, measure);
    const bool landscape = ChapterLandscape(options.Orientation, IsWide(model));
    const BookSheet sheet = MakeBookSheet(options.Paper, landscape);
    // The chapter is laid out for the body of its own sheet, whose orientation can differ from the
    // front's. FirstPage stays 0 until NumberPages sets it.
    plan.Chapters.push_back({i, landscape, LayOutChapter(ShapeOf(model), sheet.Body.size()), 0});
    progress.Step(plan.Chapters.size(), 2 * models, entry.Model->Name);
  }
  NumberPages(plan);
  return plan;
}

}  // namespace kalvaro
