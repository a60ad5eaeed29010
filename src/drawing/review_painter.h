#pragma once

#include <QColor>
#include <QSize>

#include "drawing/page_state.h"
#include "model/compare/page_review.h"
#include "model/formats/view_settings.h"

class QPainter;

namespace kalvaro {

// The colours of a review picture.
struct ReviewColors {
  QColor Unchanged{150, 150, 150};
  QColor Removed{220, 0, 0};
  QColor Added{0, 170, 0};
  QColor Changed{255, 140, 0};
};

// Paints a review of two versions of a page over a sheet already painted: the new page's
// drawing in grey, what the old page had and the new one lacks in red, what the new one
// added in green, and the components that moved, turned or changed in orange at their new
// place with a dashed orange outline at their old one. Each component is drawn in one colour
// with all its shown texts (a part's value text too, which the sheet draws in red). Both
// pages are laid out at one zoom and seen through the new page's scroll offsets.
void PaintReview(QPainter& painter, QSize size, const Page& oldPage, const Page& newPage,
                 const PageReview& review, const ViewSettings& settings,
                 const ReviewColors& colors = {});

}  // namespace kalvaro
