#pragma once

#include <QSize>
#include <cstdint>
#include <string>

#include "drawing/picture_label.h"
#include "model/formats/library_file.h"
#include "model/formats/model_record.h"
#include "model/formats/view_settings.h"

namespace kalvaro::cli {

// The model a render command draws: a .mod file, or with name the model of that name in a
// .mtr library (letter case aside, ".mod" added when missing), whose settings then replace
// settings. UsageError when a library comes without a name or a model file with one.
ModelRecord ReadRenderInput(const std::string& path, const std::string* name,
                            ViewSettings& settings);

// Where ReadRenderInput found model when it read it from path, for the picture's title: the
// model's file in the library at path, or the model file path.
ModelOrigin RenderedModelOrigin(const std::string& path, const ModelRecord& model);

// The model file of that name in a library, or an Error naming the library.
const LibraryChunk& FindLibraryModel(const LibraryImage& library, const std::string& libraryPath,
                                     std::string name);

// A picture size, or an Error naming input when it is empty or would take gigabytes.
QSize CheckedSize(std::int64_t width, std::int64_t height, const std::string& input);

bool IsLibraryPath(const std::string& path);

}  // namespace kalvaro::cli
