#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>
#include <cstdint>

#include "drawing/page_state.h"
#include "model/formats/view_settings.h"

class QPainter;

namespace kalvaro {

// How the sheet meets the view: the sheet's part of the view starts at Origin, past what the
// view shows before the sheet's edges, and is ImageSize pixels: the sheet's size where the
// sheet fits, else the view area's; the scroll range on each axis is the real overflow in
// pixels.
struct SheetFit {
  QPoint Origin;
  QSize ImageSize;
  std::int64_t OverflowX = 0;  // 0: the sheet fits across and the bar is hidden
  std::int64_t OverflowY = 0;
};

// The sheet's size in pixels at a zoom: Ceil(zoom / 5) per description unit.
std::int64_t SheetPixelWidth(const PageState& state, std::int32_t zoom);
std::int64_t SheetPixelHeight(const PageState& state, std::int32_t zoom);

// Sizes the sheet's part of a view area and keeps the scroll offsets inside the overflow (0
// on an axis where the sheet fits). slack is how far the view may show beyond the sheet's
// edges, so that a drawing near them can stand in the view's middle: the offsets may go down
// to minus its left and top, and up to the overflow plus its right and bottom.
SheetFit FitSheetToView(PageState& state, std::int32_t zoom, QSize viewArea, QMargins slack = {});

// Paints the sheet background over the image's top-left imageSize pixels: white, the frame,
// the sheet in SheetColor, the dot grid or the grid lines (above zoom 10, when switched
// on), the border and the rulers, all shifted by the scroll offsets. Only what falls in the
// image is drawn, so a large sheet costs no more than a small one.
void PaintSheet(QPainter& painter, QSize imageSize, const PageState& state,
                const ViewSettings& settings);

}  // namespace kalvaro
