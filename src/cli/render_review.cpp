/*
 * Reads two versions of a model and draws their changes as one picture. ReadReviewInputs opens
 * both paths, settles which model is meant, takes over a library's settings and parses both
 * records. RenderReview then compares the records, lays out both pages at the same zoom and paints
 * them together. It must get the settings ReadReviewInputs has updated, since they hold that zoom.
 */
#include "cli/render_review.h"

#include <QPainter>
#include <algorithm>
#include <optional>

#include "cli/command.h"
#include "cli/render_input.h"
#include "drawing/page_painter.h"
#include "drawing/page_reader.h"
#include "drawing/picture_label.h"
#include "drawing/sheet_painter.h"
#include "model/compare/page_review.h"
#include "model/files/file_names.h"
#include "model/formats/library_file.h"
#include "model/text/errors.h"

namespace kalvaro::cli {
namespace {

// Library is empty for a plain model file, and that is how the functions below tell the two kinds
// of input apart.
struct Source {
  std::string Path;
  std::optional<LibraryImage> Library;
};

Source Open(const std::string& path) {
  if (!IsLibraryPath(path)) return {path, std::nullopt};
  return {path, ReadLibraryFile(path)};
}

// The first model file, by name, that both libraries pack with other bytes.
std::string FirstChangedModel(const Source& old, const Source& now) {
  // Pointers are sorted instead of the chunks, so the library keeps its own order. They stay valid
  // because now outlives this list.
  std::vector<const LibraryChunk*> files;
  for (const LibraryChunk& chunk : now.Library->Files)
    if (HasModelExtension(chunk.Name)) files.push_back(&chunk);
  std::sort(files.begin(), files.end(), [](const LibraryChunk* a, const LibraryChunk* b) {
    return FileNameLess(a->Name, b->Name);
  });
  // A model without an old version is passed over, as there is nothing to compare it with. If
  // A.mod is equal in both, B.mod is new and C.mod differs, the result is C.mod.
  for (const LibraryChunk* chunk : files) {
    const LibraryChunk* before = old.Library->FindFile(chunk->Name);
    if (before != nullptr && old.Library->Content(*before) != now.Library->Content(*chunk))
      return chunk->Name;
  }
  throw Error(old.Path + " and " + now.Path +
              " hold no model file that changed; name one with --model");
}

ModelRecord ReadModel(const Source& source, const std::string* name) {
  if (!source.Library) {
    if (name != nullptr) throw UsageError("--model names a model inside a .mtr library");
    return LoadModelRecord(source.Path);
  }
  if (name == nullptr) throw UsageError("a library needs --model NAME unless both are libraries");
  const LibraryChunk& chunk = FindLibraryModel(*source.Library, source.Path, *name);
  return ReadModelRecord(std::string(source.Library->Content(chunk)),
                         source.Path + ": " + chunk.Name);
}

std::string FileNameOf(const std::string& path) {
  // "libs/new.mtr" gives "new.mtr", and a path without a slash is kept whole.
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ReviewInputs ReadReviewInputs(const std::string& oldPath, const std::string& newPath,
                              const std::string* name, ViewSettings& settings) {
  const Source old = Open(oldPath), now = Open(newPath);
  // Declared outside the if because name may point to it until both models are read.
  std::string changed;
  if (name == nullptr && old.Library && now.Library) {
    changed = FirstChangedModel(old, now);
    name = &changed;
  }
  // The new library is asked first and the loop stops at the first one found, so the settings of
  // two libraries are never mixed.
  for (const Source* source : {&now, &old}) {
    if (source->Library) {
      settings = ApplySettingsLines(source->Library->SettingsLines, settings);
      break;
    }
  }
  ReviewInputs inputs{ReadModel(old, name), ReadModel(now, name), {}};
  const std::string sources = FileNameOf(oldPath) + " against " + FileNameOf(newPath);
  inputs.Title = PictureTitle({RenderedModelOrigin(newPath, inputs.New).Model, sources}, "changes");
  return inputs;
}

void RenderReview(const std::string& output, PictureFormat format, const ReviewInputs& inputs,
                  const ViewSettings& settings, const TextMeasure& measure) {
  const PageReview review = ReviewPages(inputs.Old, inputs.New);
  const Page oldPage = ReadModelPage(inputs.Old, settings.Zoom, measure);
  Page newPage = ReadModelPage(inputs.New, settings.Zoom, measure);
  // The picture begins at the corner of the new sheet, not at the scroll position read with its
  // page.
  newPage.State.ScrollX = newPage.State.ScrollY = 0;
  // Width and height are taken separately: sheets of 800 x 600 and 600 x 900 pixels need a picture
  // of 800 x 900.
  const QSize size = CheckedSize(std::max(SheetPixelWidth(oldPage.State, settings.Zoom),
                                          SheetPixelWidth(newPage.State, settings.Zoom)),
                                 std::max(SheetPixelHeight(oldPage.State, settings.Zoom),
                                          SheetPixelHeight(newPage.State, settings.Zoom)),
                                 inputs.New.FileName);
  WritePicture(output, format, size,
               [&](QPainter& painter) {
                 PaintReviewPage(painter, size, oldPage, newPage, &review, settings);
               },
               {inputs.Title});
}

}  // namespace kalvaro::cli
