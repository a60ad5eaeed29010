#pragma once

#include <QRectF>

#include "drawing/text_measure.h"
#include "model/formats/model_record.h"
#include "model/formats/view_settings.h"

class QPainter;

namespace kalvaro {

// Paints the block symbol the sub-block panel shows for a model, as `render --symbols` draws
// it whole (its frames, every label and pin name), scaled to fit box and centred there. It is
// painted as shapes and texts, so that a printed book shows it sharp and its pin names can be
// searched and copied. When it stands in for a missing saved symbol, a note under it says so.
// FormatError naming the model's file when the symbol does not parse; nothing is painted then.
void PaintBookSymbol(QPainter& painter, const QRectF& box, const ModelRecord& model,
                     const ViewSettings& settings, const TextMeasure& measure);

}  // namespace kalvaro
