#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <string>

#include "model/formats/model_record.h"
#include "model/formats/view_settings.h"
#include "model/symbols/block_symbol.h"
#include "model/symbols/symbol_orientation.h"

class QPainter;

namespace kalvaro {

// Label widths as the block symbol panel measures them: "Arial" at 2 points.
LabelWidth BlockSymbolLabelWidth(const TextMeasure& measure);

// The block symbol the panel shows: the saved one whenever the model has symbol extras
// records, else the one the method asks for.
std::string BlockSymbolText(const ModelRecord& model, BlockSymbolMethod method,
                            const LabelWidth& width);

// The symbol the panel shows and whether it stands in for a saved symbol the model lacks.
struct BlockSymbolChoice {
  std::string Text;
  bool SavedSymbolMissing = false;
};

// As BlockSymbolText, but a model without a saved symbol, where one is asked for, shows
// its Data symbol instead: having none is ordinary.
BlockSymbolChoice ChooseBlockSymbol(const ModelRecord& model, BlockSymbolMethod method,
                                    const LabelWidth& width);

// The note the panel shows in its corner when it stands in for a missing saved symbol.
inline constexpr const char* kNoSavedSymbolNote = "No saved symbol: Data symbol shown";

// A block symbol laid out whole at a zoom, for a picture of its own: the picture holds all
// the symbol inks (labels, arrows, stubs and pin decorations included) inside the panel's
// frames, the symbol's own (0, 0) at Origin.
struct WholeBlockSymbol {
  QSize Picture;
  QPoint Origin;
  std::int32_t Zoom = 5;
};

// Lays a block symbol description out whole at zoom (at least 5), measured as it is drawn at
// dpi. A symbol of no width or height, or one that inks nothing, gets a small empty picture.
// FormatError when the description does not parse.
WholeBlockSymbol LayOutWholeBlockSymbol(const std::string& description, std::int32_t zoom,
                                        const ViewSettings& settings, int dpi);

// Draws a block symbol description as laid out: white ground, the money-green frames and the
// symbol in them at the layout's zoom. The description is parsed before anything is drawn, so
// a fault (FormatError) leaves the picture as it was.
void DrawWholeBlockSymbol(QPainter& painter, const WholeBlockSymbol& layout,
                          const std::string& description, const ViewSettings& settings);

// The room the panel gives its symbol: inside the inner frame, less a margin.
QRect BlockSymbolRoom(QSize picture);

// Draws a block symbol description as the panel shows it: the frames of DrawWholeBlockSymbol, and
// the symbol as large as it fits into the room, counting all it draws (labels, arrows, stubs and
// pin decorations included), centred there. The description is parsed before anything is
// drawn; a symbol of no width or height leaves the frames empty.
void DrawFittedBlockSymbol(QPainter& painter, QSize picture, const std::string& description,
                           const ViewSettings& settings);

// The whole panel of a model: chooses the symbol and draws it fitted, with the note when it
// stands in for a missing saved symbol.
void BuildBlockSymbolView(QPainter& painter, QSize picture, const ModelRecord& model,
                          const ViewSettings& settings, const TextMeasure& measure);

}  // namespace kalvaro
