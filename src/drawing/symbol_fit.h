#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <string>

#include "drawing/pin_symbols.h"

namespace kalvaro {

// A symbol drawn to fill a room, ready to be copied onto a picture: what the symbol inks lies
// in Ink, on white.
struct FittedSymbol {
  QImage Picture;
  QRect Ink;  // empty when the symbol draws nothing or the room is empty
};

// Draws a page description as large as it fits into a room of pixels, counting everything it
// inks: boxes, labels, arrows, stubs and pin decorations, wherever they stand against the size
// its header declares. The symbol is parsed at a zoom of whole grid steps (5, 10, 15 ...), at
// which its texts keep the size against the boxes that the label widths were measured for, and
// scaled from there; lines stay one pixel. The fit is measured on pictures at dpi, the
// resolution of the picture it goes on, so the copy inks what was measured. FormatError when
// the description does not parse; nothing is drawn anywhere by then.
FittedSymbol FitSymbol(const std::string& description, QSize room, const RenderSettings& settings,
                       int dpi);

// The pixels a page description inks when parsed at zoom (at least 5), in the symbol's own
// pixels: boxes, labels, arrows, stubs and pin decorations, wherever they stand against the
// size its header declares. Measured on a picture at dpi; a symbol too large to draw for it is
// estimated from one grid step. Empty when the symbol inks nothing. FormatError when the
// description does not parse.
QRect SymbolInk(const std::string& description, std::int32_t zoom, const RenderSettings& settings,
                int dpi);

}  // namespace kalvaro
