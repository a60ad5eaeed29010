/*
 * Sets the painting order of a page: sheet first, elements or review over it. PaintPage writes the
 * page through PrepareElements and then hands over to PaintPreparedPage, which takes it as const.
 */
#include "drawing/page_painter.h"

#include <QPainter>

#include "drawing/review_painter.h"
#include "drawing/sheet_painter.h"

namespace kalvaro {

void PaintPage(QPainter& painter, Page& page, const ViewSettings& settings, QSize size,
               const PageLook& look) {
  PrepareElements(page, settings);
  PaintPreparedPage(painter, page, settings, page.State, size, look);
}

void PaintPreparedPage(QPainter& painter, const Page& page, const ViewSettings& settings,
                       const PageState& state, QSize size, const PageLook& look) {
  if (look.Sheet) PaintSheet(painter, size, state, settings);
  // Set after the sheet, which is therefore not cut by it. Intersecting keeps a narrower clip the
  // caller set, and the clip remains on the painter afterwards.
  if (look.ClipElements) painter.setClipRect(QRect(QPoint(0, 0), size), Qt::IntersectClip);
  PaintPreparedElements(painter, page, settings, state, size, look.Style);
}

void PaintReviewPage(QPainter& painter, QSize size, const Page& oldPage, const Page& newPage,
                     const PageReview* review, const ViewSettings& settings) {
  PaintSheet(painter, size, newPage.State, settings);
  if (review != nullptr) {
    PaintReview(painter, size, oldPage, newPage, *review, settings);
    return;
  }
  // The copy takes the new version's scroll offsets, so oldPage itself stays unchanged.
  Page old = oldPage;
  old.State.ScrollX = newPage.State.ScrollX;
  old.State.ScrollY = newPage.State.ScrollY;
  PaintElements(painter, old, settings, size);
}

}  // namespace kalvaro
