#pragma once

#include <string>

#include "drawing/picture_label.h"
#include "model/formats/model_record.h"
#include "model/symbols/symbol_orientation.h"
#include "publish/pictures/picture_export.h"

namespace kalvaro {

// The encoded pictures of one model: its page, and its block symbol when asked (else empty).
struct ModelPictureBytes {
  std::string Page;
  std::string Symbol;
};

// Draws a model's page as `render` does (the whole sheet from its top-left corner), at the
// zoom of the options or the one that fits, titled after origin. FormatError or Error naming
// the model file.
ModelPictureBytes DrawModelPictures(const ModelRecord& model, const ModelOrigin& origin,
                                    const PictureExportOptions& options,
                                    const TextMeasure& measure);

}  // namespace kalvaro
