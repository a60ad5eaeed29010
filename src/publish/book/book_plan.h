#pragma once

#include <vector>

#include "model/symbols/symbol_orientation.h"
#include "model/work/task_progress.h"
#include "publish/book/book_contents.h"
#include "publish/book/book_entries.h"
#include "publish/book/book_options.h"
#include "publish/book/book_paper.h"
#include "publish/book/chapter_layout.h"
#include "publish/book/pdf_links.h"
#include "publish/book/pdf_outline.h"
#include "publish/publish_source.h"

namespace kalvaro {

// The pages of one model's chapter.
struct ChapterPlan {
  std::size_t Entry = 0;  // its entry in BookPlan::Entries
  bool Landscape = false;
  std::vector<ChapterPage> Pages;
  int FirstPage = 0;  // counted from 1, the title page being 1
};

// The whole book laid out before anything is drawn, so that the contents can name the page
// every chapter starts on: the title page, the contents pages, then the chapters in tree
// order.
struct BookPlan {
  std::vector<BookEntry> Entries;
  BookSheet Front;  // the sheet of the title and contents pages
  int ContentsPages = 0;
  std::vector<ChapterPlan> Chapters;
  std::vector<ContentsLine> Contents;
  std::vector<OutlineItem> Outline;
  std::vector<PdfLink> Links;  // from each model's line of the contents to its chapter
  int PageCount = 0;
};

// Reads every model once to count its pages (and, for Auto, to choose its orientation); the
// models are read again when drawn, so that only one is held at a time. Reports a step per
// model as the first half of 2 x models steps. TaskCancelled when the progress was cancelled.
BookPlan PlanBook(const PublishSource& source, const BookOptions& options,
                  const TextMeasure& measure, TaskProgress& progress);

// Whether a chapter's pages are landscape.
bool ChapterLandscape(BookOrientation orientation, bool wide);

}  // namespace kalvaro
