#pragma once

#include <string>

#include "drawing/page_picture.h"
#include "drawing/text_measure.h"
#include "model/formats/model_record.h"
#include "model/formats/view_settings.h"

namespace kalvaro::cli {

struct ReviewInputs {
  ModelRecord Old;
  ModelRecord New;
  // "Top changes — old.mtr against new.mtr", the picture's title.
  std::string Title;
};

// The two versions of the model a review draws: each path a .mod, or a .mtr with the model
// name; two libraries without a name give their first changed model file (by name, letter
// case aside). The settings of the new library, else of the old one, replace settings.
ReviewInputs ReadReviewInputs(const std::string& oldPath, const std::string& newPath,
                              const std::string* name, ViewSettings& settings);

// Draws the review of the page (see PaintReview) on the sheet of the new version, sized to
// hold both versions' sheets.
void RenderReview(const std::string& output, PictureFormat format, const ReviewInputs& inputs,
                  const ViewSettings& settings, const TextMeasure& measure);

}  // namespace kalvaro::cli
