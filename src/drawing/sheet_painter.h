#pragma once

#include <QSize>
#include <cstdint>

#include "drawing/page_state.h"
#include "model/view_settings.h"

class QPainter;

namespace kalvaro {

// How the sheet meets the view: the view image is the sheet's size where the sheet fits,
// else the view area's; the scroll range on each axis is the real overflow in pixels.
struct SheetFit {
  QSize ImageSize;
  std::int64_t OverflowX = 0;  // 0: the sheet fits across and the bar is hidden
  std::int64_t OverflowY = 0;
};

// The sheet's size in pixels at a zoom: Ceil(zoom / 5) per description unit.
std::int64_t SheetPixelWidth(const PageState& state, std::int32_t zoom);
std::int64_t SheetPixelHeight(const PageState& state, std::int32_t zoom);

// Sizes the view image for a view area and keeps the scroll offsets inside the overflow
// (0 on an axis where the sheet fits).
SheetFit FitSheetToView(PageState& state, std::int32_t zoom, QSize viewArea);

// Paints the sheet background over the image's top-left imageSize pixels: white, the frame,
// the sheet in SheetColor, the dot grid or the grid lines (above zoom 10, when switched
// on), the border and the rulers, all shifted by the scroll offsets. Only what falls in the
// image is drawn, so a large sheet costs no more than a small one.
void PaintSheet(QPainter& painter, QSize imageSize, const PageState& state,
                const ViewSettings& settings);

}  // namespace kalvaro
