#pragma once

#include <QSize>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "drawing/page_picture.h"
#include "model/formats/view_settings.h"
#include "model/work/task_progress.h"
#include "publish/export_result.h"
#include "publish/publish_source.h"

namespace kalvaro {

struct PictureExportOptions {
  std::filesystem::path Folder;  // made when missing; files of the same names are replaced
  PictureFormat Format = PictureFormat::Png;
  // How the pages are drawn, as the sheet draws them: the library's settings, or changed.
  ViewSettings Settings;
  // Instead of Settings.Zoom, each page at the largest zoom (5 to 1000) at which the whole
  // sheet fits in this many pixels; a sheet too large for that even at zoom 5 is drawn at
  // zoom 5 and scaled down to fit.
  std::optional<QSize> Fit;
  // Also each model's block symbol as the sub-block panel shows it ("Mux2.symbol.png"),
  // whole, drawn at SymbolZoom, or at the zoom of its page when that is 0; at least 5.
  bool Symbols = false;
  std::int32_t SymbolZoom = 0;
  // Models drawn at the same time; 0 for one per core.
  unsigned Threads = 0;
  // Logical DPI at which texts are measured for the layout.
  int TextDpi = 96;
};

// The ending of a picture file of that format: ".png", ".svg" or ".pdf".
std::string PictureEnding(PictureFormat format);

// Writes one picture of each model's page (and symbol) into folders that follow the
// library's tree (see PlanPictures), drawing models on several threads. A model that cannot
// be read or drawn, or whose file cannot be written, is reported in Faults and the others
// are still written. Every file is written whole or not at all, also when progress asks to
// stop: no model is started after that, and the pictures written so far stay. Step is called from
// the drawing threads, once per model, with the model's place in the tree
// ("Gates/Combinational/Mux2.mod"). A FileError when the folder cannot be made. Needs a
// QGuiApplication on the calling thread's process.
ExportResult ExportPictures(const PublishSource& source, const PictureExportOptions& options,
                            TaskProgress& progress);

}  // namespace kalvaro
