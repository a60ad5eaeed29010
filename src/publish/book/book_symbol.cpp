#include "publish/book/book_symbol.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "drawing/block_symbol_view.h"
#include "model/symbols/units.h"
#include "model/text/errors.h"
#include "publish/book/book_paper.h"

namespace kalvaro {
namespace {

constexpr double kNotePoints = 7;
// As the panel's fit: beyond this many grid steps a symbol gains nothing on paper.
constexpr double kMostSteps = 1000;

// The whole symbol at the zoom of whole grid steps nearest above the one that fills box: its
// texts keep the size against its boxes that the label widths were measured for, and the
// picture is then scaled down a little to fit, never up. The frames keep their width in
// pixels at every zoom, so they are left out of the growth.
WholeBlockSymbol LayOutToFit(const std::string& text, QSizeF box, const ViewSettings& settings) {
  const WholeBlockSymbol small = LayOutWholeBlockSymbol(text, kZoomBase, settings, kBookDpi);
  const QSizeF ink = BlockSymbolRoom(small.Picture).size();
  const QSizeF frames = QSizeF(small.Picture) - ink;
  if (ink.isEmpty()) return small;
  const double steps = std::min((box.width() - frames.width()) / ink.width(),
                                (box.height() - frames.height()) / ink.height());
  const auto zoom =
      static_cast<std::int32_t>(std::clamp(std::ceil(steps), 1.0, kMostSteps)) * kZoomBase;
  return zoom == kZoomBase ? small : LayOutWholeBlockSymbol(text, zoom, settings, kBookDpi);
}

void PaintNote(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setFont(BookFont(kNotePoints));
  painter.setPen(Qt::darkGray);
  DrawTextLine(painter, box, kNoSavedSymbolNote);
  painter.restore();
}

}  // namespace

void PaintBookSymbol(QPainter& painter, const QRectF& box, const ModelRecord& model,
                     const ViewSettings& settings, const TextMeasure& measure) {
  const BlockSymbolChoice choice =
      ChooseBlockSymbol(model, settings.Method, BlockSymbolLabelWidth(measure));
  QRectF room = box;
  // The note takes a strip of its own below the symbol.
  if (choice.SavedSymbolMissing) room.setBottom(box.bottom() - LineHeight(kNotePoints));
  painter.save();
  try {
    const WholeBlockSymbol layout = LayOutToFit(choice.Text, room.size(), settings);
    const QSizeF picture(layout.Picture);
    const double scale =
        std::min({room.width() / picture.width(), room.height() / picture.height(), 1.0});
    painter.translate(room.center() - QPointF(picture.width(), picture.height()) * scale / 2);
    painter.scale(scale, scale);
    DrawWholeBlockSymbol(painter, layout, choice.Text, settings);
  } catch (const FormatError& error) {
    painter.restore();
    throw error.Within("block symbol").In(model.FileName);
  }
  painter.restore();
  if (choice.SavedSymbolMissing)
    PaintNote(painter,
              QRectF(box.left(), room.bottom(), box.width(), box.bottom() - room.bottom()));
}

}  // namespace kalvaro
