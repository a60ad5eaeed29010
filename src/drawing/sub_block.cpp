#include "drawing/sub_block.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>

#include "drawing/element_renderer.h"
#include "drawing/page_rectangle.h"
#include "drawing/symbol_fit.h"
#include "model/block_symbol.h"
#include "model/errors.h"
#include "model/field_lists.h"
#include "model/model_record.h"
#include "model/numbers.h"
#include "model/symbol_description.h"
#include "model/units.h"

namespace kalvaro {
namespace {

constexpr std::size_t kHeaderSlots = 181;
constexpr int kMargin = 15;
constexpr int kOrigin = 8;
// The panel's symbol keeps this many pixels clear of the inner frame.
constexpr int kSymbolMargin = 4;
const QColor kMoneyGreen(192, 220, 192);

struct SymbolSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// Splits the whole header record but converts only fields 2 and 3. The width is converted first,
// so when both are bad the width is the one reported.
SymbolSize ReadSymbolSize(const std::string& header) {
  std::array<std::string, kHeaderSlots> fields;
  SplitFields(header, fields);
  auto field = [&](std::size_t k, const char* name) {
    // The field's description is passed as a callable, so its text is put together only if
    // StrToInt calls it.
    return StrToInt(fields[k], [&] {
      return "record 0 (header), field " + std::to_string(k) + " (" + name + ")";
    });
  };
  return {field(2, "symbol width"), field(3, "symbol height")};
}

// The white box covers the whole picture and wipes what was there, so this has to run before the
// symbol is drawn.
void DrawFrames(QPainter& painter, QSize picture) {
  const int w = picture.width(), h = picture.height();
  QPen pen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  DrawCanvasRectangle(painter, QRectF(0, 0, w, h), pen, QBrush(Qt::white));
  pen.setColor(kMoneyGreen);
  DrawCanvasRectangle(painter, QRectF(QPointF(5, 5), QPointF(w - 5, h - 5)), pen,
                      QBrush(Qt::white));
}

// A small grey note in the panel's bottom-left corner, on white so that it stays legible
// over the symbol.
void DrawCornerNote(QPainter& painter, QSize picture, const char* note) {
  painter.save();
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(10);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  const QString text = QString::fromUtf8(note);
  // The box starts one pixel inside the inner frame's left line and ends as far above its bottom
  // line. The 4 extra pixels of width leave 2 on each side of the centred text.
  const QRect box(kOrigin + 1, picture.height() - kOrigin - metrics.height() - 1,
                  metrics.horizontalAdvance(text) + 4, metrics.height());
  painter.fillRect(box, Qt::white);
  painter.setPen(Qt::darkGray);
  painter.drawText(box, Qt::AlignCenter, text);
  painter.restore();
}

}  // namespace

LabelWidth SubBlockLabelWidth(const TextMeasure& measure) {
  // The measure is captured by value, so the returned function does not refer back to the caller's
  // parameter.
  return [measure](const std::string& label) { return measure("Arial", 2, label).Width; };
}

std::string SubBlockSymbolText(const ModelRecord& model, SubBlockMethod method,
                               const LabelWidth& width) {
  // Symbol extras override the method: even Data or Sample then gives the saved symbol.
  if (model.LastExtra != -1) return model.RequireSavedSymbol();
  switch (method) {
    case SubBlockMethod::Data:
      return BuildDataSymbol(model, width);
    case SubBlockMethod::Sample:
      return BuildSampleSymbol(model, width);
    case SubBlockMethod::Save:
      break;
  }
  return model.RequireSavedSymbol();
}

SubBlockChoice ChooseSubBlockSymbol(const ModelRecord& model, SubBlockMethod method,
                                    const LabelWidth& width) {
  // This must stay the same condition under which SubBlockSymbolText turns to the saved symbol;
  // otherwise a model without one would get past the fallback below.
  const bool wantsSaved = model.LastExtra != -1 || method == SubBlockMethod::Save;
  if (wantsSaved && !model.SavedSymbol) return {BuildDataSymbol(model, width), true};
  return {SubBlockSymbolText(model, method, width), false};
}

std::int32_t SubBlockZoom(QSize picture, std::int32_t symbolWidth, std::int32_t symbolHeight) {
  if (symbolWidth <= 0 || symbolHeight <= 0) return 0;
  // The tighter axis decides. A 215 by 115 picture and a 30 by 10 symbol give Ceil(1000 / 30) = 34
  // across and Ceil(500 / 10) = 50 down, so the zoom is 34. A picture narrower than the margin
  // gives a negative value, which the lower bound raises to 5.
  std::int64_t across = CeilDiv(5 * (std::int64_t{picture.width()} - kMargin), symbolWidth);
  std::int64_t down = CeilDiv(5 * (std::int64_t{picture.height()} - kMargin), symbolHeight);
  return static_cast<std::int32_t>(std::max<std::int64_t>(std::min(across, down), 5));
}

QSize SubBlockPictureFor(const std::string& description, std::int32_t zoom) {
  SymbolDescription symbol;
  symbol.FillRecordList(description);
  SymbolSize size = ReadSymbolSize(symbol.Records[0]);
  if (size.Width <= 0 || size.Height <= 0) return QSize(4 * kMargin, 4 * kMargin);
  const std::int64_t z = std::max(zoom, 5);
  // Ceil(5 * (w - 15) / W) = z for w - 15 = Floor(W * z / 5), as long as W is 5 or more.
  auto side = [z](std::int32_t units) {
    // For 7 units at zoom 12 the side is 15 + Floor(84 / 5) = 31, and SubBlockZoom gives back
    // Ceil(80 / 7) = 12. The product is taken in 64 bits, and a side cut to 1 << 20 no longer
    // gives the same zoom back.
    return static_cast<int>(std::min<std::int64_t>(kMargin + std::int64_t{units} * z / 5, 1 << 20));
  };
  return QSize(side(size.Width), side(size.Height));
}

void DrawSubBlock(QPainter& painter, QSize picture, const std::string& description,
                  const ViewSettings& settings) {
  SymbolDescription symbol;
  symbol.FillRecordList(description);
  SymbolSize size = ReadSymbolSize(symbol.Records[0]);
  std::int32_t zoom = SubBlockZoom(picture, size.Width, size.Height);
  // Parsing comes before painter.save(), so an exception leaves no saved state behind on the
  // painter.
  if (zoom > 0) symbol.ParseDescription(zoom);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  DrawFrames(painter, picture);
  const int w = picture.width(), h = picture.height();
  if (zoom > 0) {
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    DrawSymbol(painter, symbol, QPoint(kOrigin, kOrigin),
               RenderSettings{zoom, settings.AloneMode, settings.AloneColor});
  }
  // Drawn last and without a fill, so the frame line lies over any part of the symbol that reaches
  // it without hiding the rest.
  DrawCanvasRectangle(painter, QRectF(QPointF(kOrigin, kOrigin), QPointF(w - kOrigin, h - kOrigin)),
                      QPen(kMoneyGreen, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin),
                      QBrush(Qt::NoBrush));
  painter.restore();
}

QRect SubBlockRoom(QSize picture) {
  // 8 + 1 + 4 = 13 pixels go on every side, so a 200 by 100 picture leaves a room of 174 by 74 at
  // (13, 13).
  const int clear = kOrigin + 1 + kSymbolMargin;
  return QRect(QPoint(0, 0), picture).adjusted(clear, clear, -clear, -clear);
}

void DrawFittedSubBlock(QPainter& painter, QSize picture, const std::string& description,
                        const ViewSettings& settings) {
  SymbolDescription symbol;
  symbol.FillRecordList(description);
  const SymbolSize size = ReadSymbolSize(symbol.Records[0]);
  const QRect room = SubBlockRoom(picture);
  const QPaintDevice* device = painter.device();
  // The symbol is fitted in the device's own pixels, so a picture at a device pixel ratio of
  // 2 gets a symbol drawn twice as fine, not one scaled up.
  const qreal ratio = device != nullptr ? device->devicePixelRatioF() : 1.0;
  const QSize deviceRoom = (QSizeF(room.size()) * ratio).toSize();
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
    // Ink larger than the room is cropped at its right and bottom, not scaled down.
    ink.setSize(ink.size().boundedTo(deviceRoom));
    // With the ratio set, the ink's device pixels are drawn at 1 / ratio of their count in painter
    // units, which matches the size used for centring.
    fitted.Picture.setDevicePixelRatio(ratio);
    const QSizeF shown = QSizeF(ink.size()) / ratio;
    const QPointF corner = QPointF(room.topLeft()) + QPointF((room.width() - shown.width()) / 2,
                                                             (room.height() - shown.height()) / 2);
    // The corner is rounded to a whole device pixel. At ratio 2, ink 101 pixels wide in a room of
    // 174 starts at 13 + 61.75 = 74.75, which is 149.5 device pixels, rounded to 150 and so drawn
    // at 75.
    painter.drawImage(
        QPointF(qRound(corner.x() * ratio) / ratio, qRound(corner.y() * ratio) / ratio),
        fitted.Picture, ink);
  }
  DrawCanvasRectangle(painter,
                      QRectF(QPointF(kOrigin, kOrigin),
                             QPointF(picture.width() - kOrigin, picture.height() - kOrigin)),
                      QPen(kMoneyGreen, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin),
                      QBrush(Qt::NoBrush));
  painter.restore();
}

void BuildSubBlockView(QPainter& painter, QSize picture, const ModelRecord& model,
                       const ViewSettings& settings, const TextMeasure& measure) {
  // The choice is made outside the try block, so an error raised while building the text passes on
  // without the context added below.
  const SubBlockChoice choice =
      ChooseSubBlockSymbol(model, settings.Method, SubBlockLabelWidth(measure));
  try {
    DrawFittedSubBlock(painter, picture, choice.Text, settings);
  } catch (const FormatError& error) {
    throw error.Within("block symbol").In(model.FileName);
  }
  // The note goes on after the symbol, since its white box has to cover what lies beneath it.
  if (choice.SavedSymbolMissing) DrawCornerNote(painter, picture, kNoSavedSymbolNote);
}

}  // namespace kalvaro
