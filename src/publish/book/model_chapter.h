#pragma once

#include <optional>
#include <string>

#include "drawing/drawn_extent.h"
#include "drawing/page_state.h"
#include "model/formats/library_file.h"
#include "model/formats/model_record.h"
#include "model/formats/view_settings.h"
#include "model/symbols/symbol_orientation.h"
#include "publish/book/book_paper.h"
#include "publish/book/book_tables.h"
#include "publish/book/chapter_layout.h"

class QPainter;

namespace kalvaro {

// A model read for its chapter: the record and its page laid out at the view's zoom, or the
// fault that stopped the reading. Reading never throws: a damaged model gets a chapter that
// says what is wrong, and the book goes on.
struct ChapterModel {
  std::optional<ModelRecord> Record;
  std::optional<Page> Drawn;       // none when the record or its page does not read
  std::optional<SheetBox> Extent;  // what the page draws; none when it draws nothing
  std::string Fault;               // the reader's message; empty when the model reads
  BookTable Ports;                 // empty when the record does not read
  BookTable Parts;
};

ChapterModel ReadChapterModel(const LibraryImage& library, const LibraryChunk& chunk,
                              const ViewSettings& settings, const TextMeasure& measure);

// What the chapter's layout needs of the model.
ChapterShape ShapeOf(const ChapterModel& model);

// Whether the drawing is wider than tall, so that a landscape sheet fits it better.
bool IsWide(const ChapterModel& model);

// What a chapter page is painted with besides the model.
struct ChapterStyle {
  const BookSheet& Sheet;
  const std::string& Title;  // the model's name
  const ViewSettings& Settings;
  const TextMeasure& Measure;
};

// Paints the blocks of one chapter page into the sheet's body. Returns the fault of a block
// symbol that cannot be drawn (its place then says so), else an empty text.
std::string PaintChapterPage(QPainter& painter, ChapterModel& model, const ChapterPage& page,
                             const ChapterStyle& style);

}  // namespace kalvaro
