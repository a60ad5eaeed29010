#pragma once

#include <QSize>

#include "drawing/element_painter.h"
#include "drawing/page_state.h"
#include "model/compare/page_review.h"
#include "model/formats/view_settings.h"

class QPainter;

namespace kalvaro {

// What a picture of a page holds besides its elements, and how they are put on it.
struct PageLook {
  // The sheet under the elements: its colour, grid, border and rulers.
  bool Sheet = true;
  ElementStyle Style = ElementStyle::Screen;
  // The elements stay inside the picture's size: a part of a view painted on its own, where
  // the painter reaches further.
  bool ClipElements = false;
};

// Puts a page together for every output, the window, a print, an export, the command line's
// pictures, the book and the site: the sheet, then the elements over it. The elements are
// prepared first (the colour pass and the special-part states write the page).
void PaintPage(QPainter& painter, Page& page, const ViewSettings& settings, QSize size,
               const PageLook& look = {});

// The same for a page prepared before, seen through state: a view painted in parts, a print
// of what the screen showed last.
void PaintPreparedPage(QPainter& painter, const Page& page, const ViewSettings& settings,
                       const PageState& state, QSize size, const PageLook& look = {});

// Two versions of a page over the new version's sheet, seen through its scroll offsets: the
// review of the old against the new (see PaintReview), or, without a review, the old version
// alone in its own colours.
void PaintReviewPage(QPainter& painter, QSize size, const Page& oldPage, const Page& newPage,
                     const PageReview* review, const ViewSettings& settings);

}  // namespace kalvaro
