#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>
#include <string>

#include "model/block_symbol.h"
#include "model/model_record.h"
#include "model/symbol_orientation.h"
#include "model/view_settings.h"

class QPainter;

namespace kalvaro {

// Label widths as the sub-block panel measures them: "Arial" at 2 points.
LabelWidth SubBlockLabelWidth(const TextMeasure& measure);

// The block symbol the panel shows: the saved one whenever the model has symbol extras
// records, else the one the method asks for.
std::string SubBlockSymbolText(const ModelRecord& model, SubBlockMethod method,
                               const LabelWidth& width);

// The symbol the panel shows and whether it stands in for a saved symbol the model lacks.
struct SubBlockChoice {
  std::string Text;
  bool SavedSymbolMissing = false;
};

// As SubBlockSymbolText, but a model without a saved symbol, where one is asked for, shows
// its Data symbol instead: having none is ordinary.
SubBlockChoice ChooseSubBlockSymbol(const ModelRecord& model, SubBlockMethod method,
                                    const LabelWidth& width);

// The note the panel shows in its corner when it stands in for a missing saved symbol.
inline constexpr const char* kNoSavedSymbolNote = "No saved symbol: Data symbol shown";

// The zoom that fits a symbol of width by height description units into a picture, at
// least 5; 0 when the symbol has no width or no height (nothing to fit).
std::int32_t SubBlockZoom(QSize picture, std::int32_t symbolWidth, std::int32_t symbolHeight);

// A picture in which a block symbol description fits at zoom (at least 5): the fit zoom of
// that picture is zoom again. A symbol of no width or height gets a small empty picture.
QSize SubBlockPictureFor(const std::string& description, std::int32_t zoom);

// Draws a block symbol description into a picture of the given size: white ground, the
// money-green frames, the symbol at (8, 8) at the fit zoom. The description is parsed
// before anything is drawn, so a fault (FormatError) leaves the picture as it was; a
// symbol of no width or height leaves the frames empty.
void DrawSubBlock(QPainter& painter, QSize picture, const std::string& description,
                  const ViewSettings& settings);

// The room the panel gives its symbol: inside the inner frame, less a margin.
QRect SubBlockRoom(QSize picture);

// Draws a block symbol description as the panel shows it: the frames of DrawSubBlock, and the
// symbol as large as it fits into the room, counting all it draws (labels, arrows, stubs and
// pin decorations included), centred there. The description is parsed before anything is
// drawn; a symbol of no width or height leaves the frames empty.
void DrawFittedSubBlock(QPainter& painter, QSize picture, const std::string& description,
                        const ViewSettings& settings);

// The whole panel of a model: chooses the symbol and draws it fitted, with the note when it
// stands in for a missing saved symbol.
void BuildSubBlockView(QPainter& painter, QSize picture, const ModelRecord& model,
                       const ViewSettings& settings, const TextMeasure& measure);

}  // namespace kalvaro
