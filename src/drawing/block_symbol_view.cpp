/*
 * Draws a model's block symbol inside a framed panel, either fitted into a picture of given size
 * or whole at a zoom, in a picture sized to its ink. The symbol's text is the saved one or is
 * built from the model, and its header gives the size; with a width or height of zero or less the
 * panel shows its frames without a symbol. For a whole symbol, LayOutWholeBlockSymbol comes first,
 * and DrawWholeBlockSymbol must get its layout with the same description and settings, or the ink
 * would not match the picture.
 */
#include "drawing/block_symbol_view.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>

#include "drawing/element_renderer.h"
#include "drawing/page_rectangle.h"
#include "drawing/symbol_fit.h"
#include "model/formats/model_record.h"
#include "model/symbols/block_symbol.h"
#include "model/symbols/symbol_description.h"
#include "model/symbols/units.h"
#include "model/text/errors.h"
#include "model/text/field_lists.h"
#include "model/text/numbers.h"

namespace kalvaro {
namespace {

constexpr std::size_t kHeaderSlots = 181;
// Used for the panel without a symbol, whose sides are 4 * 15 = 60 pixels.
constexpr int kMargin = 15;
// The inner frame's distance from the picture's edges, from which the symbol's room and the note's
// place are also worked out.
constexpr int kOrigin = 8;
// The panel's symbol keeps this many pixels clear of the inner frame.
constexpr int kSymbolMargin = 4;
const QColor kMoneyGreen(192, 220, 192);

struct SymbolSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// Reads the size straight from the header record, so an empty symbol is noticed before its
// elements are parsed. The width is converted first, so when both fields are bad the error names
// the width.
SymbolSize ReadSymbolSize(const std::string& header) {
  std::array<std::string, kHeaderSlots> fields;
  SplitFields(header, fields);
  auto field = [&](std::size_t k, const char* name) {
    return StrToInt(fields[k], [&] {
      return "record 0 (header), field " + std::to_string(k) + " (" + name + ")";
    });
  };
  return {field(2, "symbol width"), field(3, "symbol height")};
}

// Both rectangles are filled white, so this must run before the symbol is drawn or it would cover
// it.
void DrawFrames(QPainter& painter, QSize picture) {
  const int w = picture.width(), h = picture.height();
  QPen pen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  DrawCanvasRectangle(painter, QRectF(0, 0, w, h), pen, QBrush(Qt::white));
  pen.setColor(kMoneyGreen);
  DrawCanvasRectangle(painter, QRectF(QPointF(5, 5), QPointF(w - 5, h - 5)), pen,
                      QBrush(Qt::white));
}

// Drawn after the symbol and without a fill, so the line stays whole where ink reaches it and the
// symbol stays visible.
void DrawInnerFrame(QPainter& painter, QSize picture) {
  DrawCanvasRectangle(painter,
                      QRectF(QPointF(kOrigin, kOrigin),
                             QPointF(picture.width() - kOrigin, picture.height() - kOrigin)),
                      QPen(kMoneyGreen, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin),
                      QBrush(Qt::NoBrush));
}

// A small grey note in the panel's bottom-left corner, in a strip of its own below the
// symbol's room.
QFont NoteFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(10);
  return font;
}

// Measured with the font DrawCornerNote uses, so the strip kept free is as high as the note.
int NoteHeight() {
  return QFontMetrics(NoteFont()).height();
}

void DrawCornerNote(QPainter& painter, QSize picture, const char* note) {
  painter.save();
  const QFont font = NoteFont();
  painter.setFont(font);
  const QFontMetrics metrics(font);
  const QString text = QString::fromUtf8(note);
  // In a picture 100 pixels high with a text height of 12, the box covers rows 79 to 90, just
  // above the inner frame at 92. The 4 extra pixels of width leave 2 on either side of the centred
  // text.
  const QRect box(kOrigin + 1, picture.height() - kOrigin - metrics.height() - 1,
                  metrics.horizontalAdvance(text) + 4, metrics.height());
  painter.setPen(Qt::darkGray);
  painter.drawText(box, Qt::AlignCenter, text);
  painter.restore();
}

// The panel with its symbol fitted into room, the panel's own room or a part of it.
void DrawFittedIn(QPainter& painter, QSize picture, QRect room, const std::string& description,
                  const ViewSettings& settings) {
  SymbolDescription symbol;
  symbol.FillRecordList(description);
  const SymbolSize size = ReadSymbolSize(symbol.Records[0]);
  const QPaintDevice* device = painter.device();
  // The symbol is fitted in the device's own pixels, so a picture at a device pixel ratio of
  // 2 gets a symbol drawn twice as fine, not one scaled up.
  const qreal ratio = device != nullptr ? device->devicePixelRatioF() : 1.0;
  // A room of 100 x 50 at a ratio of 2 is fitted as 200 x 100 device pixels.
  const QSize deviceRoom = (QSizeF(room.size()) * ratio).toSize();
  // Stays without ink when the header gives no size, and then the image step below is skipped.
  FittedSymbol fitted;
  if (size.Width > 0 && size.Height > 0)
    fitted = FitSymbol(description, deviceRoom,
                       RenderSettings{kZoomBase, settings.AloneMode, settings.AloneColor},
                       device != nullptr ? device->logicalDpiY() : 96);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  DrawFrames(painter, picture);
  if (!fitted.Ink.isEmpty()) {
    QRect ink = fitted.Ink;
    // Ink larger than the room is cut at its right and bottom, so it cannot spill over the frame.
    ink.setSize(ink.size().boundedTo(deviceRoom));
    fitted.Picture.setDevicePixelRatio(ratio);
    // From here two units are in play: ink counts the image's own pixels, while shown and corner
    // are in the painter's units.
    const QSizeF shown = QSizeF(ink.size()) / ratio;
    const QPointF corner = QPointF(room.topLeft()) + QPointF((room.width() - shown.width()) / 2,
                                                             (room.height() - shown.height()) / 2);
    // The corner is rounded to a whole device pixel to keep the lines sharp. At a ratio of 2, x =
    // 10.3 becomes 20.6, then 21, and is drawn at 10.5.
    painter.drawImage(
        QPointF(qRound(corner.x() * ratio) / ratio, qRound(corner.y() * ratio) / ratio),
        fitted.Picture, ink);
  }
  DrawInnerFrame(painter, picture);
  painter.restore();
}

}  // namespace

// The returned function holds its own copy of measure, so it may outlive the argument.
LabelWidth BlockSymbolLabelWidth(const TextMeasure& measure) {
  return [measure](const std::string& label) { return measure("Arial", 2, label).Width; };
}

std::string BlockSymbolText(const ModelRecord& model, BlockSymbolMethod method,
                            const LabelWidth& width) {
  // A LastExtra other than -1 calls for the saved symbol whatever method is set.
  if (model.LastExtra != -1) return model.RequireSavedSymbol();
  switch (method) {
    case BlockSymbolMethod::Data:
      return BuildDataSymbol(model, width);
    case BlockSymbolMethod::Sample:
      return BuildSampleSymbol(model, width);
    case BlockSymbolMethod::Save:
      break;
  }
  return model.RequireSavedSymbol();
}

BlockSymbolChoice ChooseBlockSymbol(const ModelRecord& model, BlockSymbolMethod method,
                                    const LabelWidth& width) {
  // This is the condition under which BlockSymbolText asks for the saved symbol, and the two must
  // change together. Testing it here lets a missing one be replaced by the data symbol, with the
  // flag set so that the caller can tell the user.
  const bool wantsSaved = model.LastExtra != -1 || method == BlockSymbolMethod::Save;
  if (wantsSaved && !model.SavedSymbol) return {BuildDataSymbol(model, width), true};
  return {BlockSymbolText(model, method, width), false};
}

WholeBlockSymbol LayOutWholeBlockSymbol(const std::string& description, std::int32_t zoom,
                                        const ViewSettings& settings, int dpi) {
  SymbolDescription symbol;
  symbol.FillRecordList(description);
  const SymbolSize size = ReadSymbolSize(symbol.Records[0]);
  // This layout is also the answer for a symbol without size or ink. A zoom below kZoomBase is
  // raised to it, and drawing must use the raised value.
  WholeBlockSymbol layout{QSize(4 * kMargin, 4 * kMargin), QPoint(kOrigin, kOrigin),
                          std::max(zoom, kZoomBase)};
  if (size.Width <= 0 || size.Height <= 0) return layout;
  const QRect ink =
      SymbolInk(description, layout.Zoom,
                RenderSettings{layout.Zoom, settings.AloneMode, settings.AloneColor}, dpi);
  if (ink.isEmpty()) return layout;
  // 8 + 1 + 4 = 13 pixels lie between the picture's edge and the ink on each side, so ink of 100 x
  // 40 gives a picture of 126 x 66.
  const int clear = kOrigin + 1 + kSymbolMargin;
  layout.Picture = ink.size() + 2 * QSize(clear, clear);
  // Moves the ink's top left corner to (13, 13): ink starting at (-3, 5) puts the symbol's origin
  // at (16, 8).
  layout.Origin = QPoint(clear, clear) - ink.topLeft();
  return layout;
}

void DrawWholeBlockSymbol(QPainter& painter, const WholeBlockSymbol& layout,
                          const std::string& description, const ViewSettings& settings) {
  SymbolDescription symbol;
  symbol.FillRecordList(description);
  const SymbolSize size = ReadSymbolSize(symbol.Records[0]);
  const bool drawn = size.Width > 0 && size.Height > 0;
  // Parsed at the layout's zoom, the one its ink was measured at. A symbol without size is not
  // parsed.
  if (drawn) symbol.ParseDescription(layout.Zoom);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  DrawFrames(painter, layout.Picture);
  if (drawn) {
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    DrawSymbol(painter, symbol, layout.Origin,
               RenderSettings{layout.Zoom, settings.AloneMode, settings.AloneColor});
  }
  DrawInnerFrame(painter, layout.Picture);
  painter.restore();
}

// The reverse of the whole layout's sum: a picture of 126 x 66 leaves a room of 100 x 40. A
// picture of 26 pixels or less on a side leaves no room.
QRect BlockSymbolRoom(QSize picture) {
  const int clear = kOrigin + 1 + kSymbolMargin;
  return QRect(QPoint(0, 0), picture).adjusted(clear, clear, -clear, -clear);
}

void DrawFittedBlockSymbol(QPainter& painter, QSize picture, const std::string& description,
                           const ViewSettings& settings) {
  DrawFittedIn(painter, picture, BlockSymbolRoom(picture), description, settings);
}

void BuildBlockSymbolView(QPainter& painter, QSize picture, const ModelRecord& model,
                          const ViewSettings& settings, const TextMeasure& measure) {
  const BlockSymbolChoice choice =
      ChooseBlockSymbol(model, settings.Method, BlockSymbolLabelWidth(measure));
  // With a note, the room ends one row above the note's box: at a height of 100 and a text height
  // of 12 its last row is 78, and the note starts at 79.
  QRect room = BlockSymbolRoom(picture);
  // The note takes a strip below the symbol, which never runs under it.
  if (choice.SavedSymbolMissing) room.setBottom(picture.height() - kOrigin - 2 - NoteHeight());
  try {
    DrawFittedIn(painter, picture, room, choice.Text, settings);
  } catch (const FormatError& error) {
    throw error.Within("block symbol").In(model.FileName);
  }
  // The note comes last because DrawFittedIn fills the whole panel white and would wipe it out.
  if (choice.SavedSymbolMissing) DrawCornerNote(painter, picture, kNoSavedSymbolNote);
}

}  // namespace kalvaro
