/*
 * Reads one model into the parts its chapter shows and paints them block by block at the places
 * the layout gave. ReadChapterModel fills a ChapterModel, ShapeOf and IsWide derive from it what
 * the layout needs, and PaintChapterPage paints one page at a time. A model may be read in part:
 * without a record the chapter is a single fault note, while with a record but no page only the
 * drawing gives way to a note. Painting changes the model, storing column starts and the page's
 * scroll position in it.
 */
#include "publish/book/model_chapter.h"

#include <QPainter>
#include <algorithm>
#include <climits>

#include "drawing/page_painter.h"
#include "drawing/page_reader.h"
#include "model/text/errors.h"
#include "publish/book/book_symbol.h"

namespace kalvaro {
namespace {

constexpr double kTitlePoints = 14;
constexpr double kNotePoints = 10;
// A small drawing is enlarged at most so much: a single gate filling a page reads badly.
constexpr double kMaxScale = 2.0;

// Half the range leaves room to add two clamped values without overflow; 5,000,000,000 becomes
// 1,073,741,823.
int ToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN / 2, INT_MAX / 2));
}

void PaintNote(QPainter& painter, const QRectF& box, const std::string& text, bool fault) {
  painter.save();
  painter.setFont(BookFont(kNotePoints));
  painter.setPen(fault ? QColor(170, 0, 0) : QColor(Qt::darkGray));
  painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QString::fromStdString(text));
  painter.restore();
}

void PaintTitle(QPainter& painter, const QRectF& box, const std::string& title, bool continued) {
  painter.save();
  painter.setFont(BookFont(kTitlePoints, true));
  painter.setPen(Qt::black);
  DrawTextLine(painter, box, title + (continued ? " (continued)" : ""));
  painter.restore();
}

// The drawing as a print shows it (no sheet under it), cropped to what it draws with a grid
// step around it, fitted into box and centred there.
void PaintDrawing(QPainter& painter, const QRectF& box, ChapterModel& model,
                  const ViewSettings& settings) {
  if (!model.Drawn)
    return PaintNote(painter, box, "This model cannot be shown: " + model.Fault, true);
  if (!model.Extent) return PaintNote(painter, box, "The page of this model draws nothing.", false);
  Page& page = *model.Drawn;
  const SheetBox& e = *model.Extent;
  // The extent's edges are inclusive, hence the + 1 below: with Left 100, Right 299 and Zoom 5 the
  // width is 200 + 10 = 210 and the scroll 95.
  const std::int64_t margin = page.Zoom;
  const QSize size(ToInt(e.Right - e.Left + 1 + 2 * margin),
                   ToInt(e.Bottom - e.Top + 1 + 2 * margin));
  page.State.ScrollX = ToInt(e.Left - margin);
  page.State.ScrollY = ToInt(e.Top - margin);
  // The tighter side decides, up to the limit: 210 by 110 in a box of 700 by 400 gives 3.33 and
  // 3.64, so 2 is taken, and the 420 by 220 result starts 140 from the left and 90 from the top.
  const double scale =
      std::min({box.width() / size.width(), box.height() / size.height(), kMaxScale});
  painter.save();
  painter.setPen(QPen(Qt::lightGray, 0.5));
  painter.drawRect(box);
  painter.translate(box.center().x() - size.width() * scale / 2,
                    box.center().y() - size.height() * scale / 2);
  // Scaled after the translation, so that the offset stays in the box's units; the clip below is
  // then in the page's own.
  painter.scale(scale, scale);
  painter.setClipRect(QRect(QPoint(0, 0), size));
  // The page's zoom need not be the view's: ReadChapterModel takes 5 when the view's is 0 or less.
  ViewSettings drawn = settings;
  drawn.Zoom = page.Zoom;
  PaintPage(painter, page, drawn, size, {.Sheet = false});
  painter.restore();
}

// Needs a record, which holds because a chapter without one is laid out with no Symbol block.
std::string PaintSymbol(QPainter& painter, const QRectF& box, const ChapterModel& model,
                        const ChapterStyle& style) {
  PaintCaption(painter, QRectF(box.left(), box.top(), box.width(), CaptionHeight()),
               BookTable{"Block symbol", {}, {}, {}}, false);
  const QRectF room(box.left(), box.top() + CaptionHeight(), SymbolBoxSize().width(),
                    SymbolBoxSize().height());
  try {
    PaintBookSymbol(painter, room, *model.Record, style.Settings, style.Measure);
  } catch (const Error& error) {
    PaintNote(painter, room, std::string("The block symbol cannot be drawn: ") + error.what(),
              true);
    return error.what();
  }
  return {};
}

}  // namespace

ChapterModel ReadChapterModel(const LibraryImage& library, const LibraryChunk& chunk,
                              const ViewSettings& settings, const TextMeasure& measure) {
  ChapterModel model;
  // Each result is stored as soon as it is made, so a page that fails still leaves the record and
  // both tables to the chapter.
  try {
    model.Record = ReadModelRecord(std::string(library.Content(chunk)), chunk.Name);
    model.Ports = PortTable(*model.Record);
    model.Parts = PartTable(*model.Record);
    model.Drawn = ReadModelPage(*model.Record, settings.Zoom > 0 ? settings.Zoom : 5, measure);
    model.Extent = DrawnExtent(*model.Drawn, measure);
  } catch (const Error& error) {
    // When it is the extent that failed, Drawn is already set; kept, it would make PaintDrawing
    // say that the page draws nothing instead of telling the fault.
    model.Drawn.reset();
    model.Fault = error.what();
  }
  return model;
}

ChapterShape ShapeOf(const ChapterModel& model) {
  if (!model.Record) return {false, 0, 0};
  return {true, model.Record->Ports.size(), model.Record->Parts.size()};
}

// A square drawing, or a model without an extent, counts as not wide.
bool IsWide(const ChapterModel& model) {
  if (!model.Extent) return false;
  return model.Extent->Right - model.Extent->Left > model.Extent->Bottom - model.Extent->Top;
}

std::string PaintChapterPage(QPainter& painter, ChapterModel& model, const ChapterPage& page,
                             const ChapterStyle& style) {
  std::string fault;
  const QRectF& body = style.Sheet.Body;
  // Measured once, so that a table's columns stand alike on every page it takes.
  for (BookTable* table : {&model.Ports, &model.Parts})
    if (table->Lefts.empty()) MeasureColumns(painter, *table);
  for (const ChapterBlock& block : page) {
    const QRectF box(body.left() + block.Left, body.top() + block.Top, block.Width, block.Height);
    // Blocks with no table (-1) get Parts here too, but only Caption and Row use it.
    const BookTable& table = block.Table == 0 ? model.Ports : model.Parts;
    switch (block.What) {
      case ChapterBlock::Kind::Title:
        PaintTitle(painter, box, style.Title, block.Continued);
        break;
      case ChapterBlock::Kind::Drawing:
        // One row's height stays free at the bottom, which keeps the frame off the symbol's
        // caption.
        PaintDrawing(painter, box.adjusted(0, 0, 0, -RowHeight()), model, style.Settings);
        break;
      case ChapterBlock::Kind::Symbol:
        fault = PaintSymbol(painter, box, model, style);
        break;
      case ChapterBlock::Kind::Caption:
        PaintCaption(painter, box, table, block.Continued);
        break;
      case ChapterBlock::Kind::Row:
        PaintRow(painter, box, table, block.Row);
        break;
      case ChapterBlock::Kind::Fault:
        PaintNote(painter, box, "This model cannot be shown: " + model.Fault, true);
        break;
    }
  }
  return fault;
}

}  // namespace kalvaro
