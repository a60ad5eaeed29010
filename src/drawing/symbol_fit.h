#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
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

}  // namespace kalvaro
