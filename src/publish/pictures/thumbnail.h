#pragma once

#include <QSize>
#include <string>

#include "drawing/page_state.h"
#include "model/formats/model_record.h"
#include "model/formats/view_settings.h"
#include "model/symbols/symbol_orientation.h"

class QPainter;

namespace kalvaro {

// A model's page made small for a file manager: the drawing alone (no frame, rulers or grid)
// on the sheet's colour, as large as fits in size x size pixels, its sides in proportion.
class Thumbnail {
 public:
  // Lays the page out at the zoom that fits (at most 400), then scales it down to the size; the
  // work grows with the page's parts, never with its sheet's size or its coordinates. FormatError
  // when the page cannot be read.
  Thumbnail(const ModelRecord& model, const ViewSettings& settings, int size,
            const TextMeasure& measure);

  QSize Size() const { return size_; }
  void Paint(QPainter& painter);

 private:
  ViewSettings settings_;
  Page page_;
  QSize size_;
  QSize view_;  // the part of the sheet shown, in its pixels
  double scale_ = 1;
};

}  // namespace kalvaro
