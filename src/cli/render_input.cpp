/*
 * Turns a render command's input path and model name into one parsed model record, telling a
 * library from a plain model file by the path's ending alone. For a library, the stored settings
 * are applied over the caller's before the chosen model is looked up. The record is then named
 * "LIBRARY: FILE", which RenderedModelOrigin later splits again, so both must keep that form.
 */
#include "cli/render_input.h"

#include "cli/command.h"
#include "drawing/page_picture.h"
#include "model/files/file_names.h"
#include "model/formats/library_file.h"
#include "model/text/ascii.h"
#include "model/text/errors.h"

namespace kalvaro::cli {
bool IsLibraryPath(const std::string& path) {
  return EndsWithAsciiFolded(path, ".mtr");
}

const LibraryChunk& FindLibraryModel(const LibraryImage& library, const std::string& libraryPath,
                                     std::string name) {
  // "Top" becomes "Top.mod" in this function's own copy of the name, and the error below quotes
  // the completed form.
  if (!HasModelExtension(name)) name += ".mod";
  if (const LibraryChunk* chunk = library.FindFile(name)) return *chunk;
  throw Error(libraryPath + ": the library holds no model file " + QuoteForMessage(name));
}

ModelRecord ReadRenderInput(const std::string& path, const std::string* name,
                            ViewSettings& settings) {
  if (!IsLibraryPath(path)) {
    if (name != nullptr) throw UsageError("--model names a model inside a .mtr library");
    return LoadModelRecord(path);
  }
  if (name == nullptr) throw UsageError("a library INPUT needs --model NAME");
  LibraryImage library = ReadLibraryFile(path);
  settings = ApplySettingsLines(library.SettingsLines, settings);
  // The chunk is a reference into library, which ends with this function, so its bytes are copied
  // into a string for the reader.
  const LibraryChunk& chunk = FindLibraryModel(library, path, *name);
  return ReadModelRecord(std::string(library.Content(chunk)), path + ": " + chunk.Name);
}

// A library's model is read with "LIBRARY: FILE" as its name (see above).
ModelOrigin RenderedModelOrigin(const std::string& path, const ModelRecord& model) {
  const std::string prefix = path + ": ";
  if (!IsLibraryPath(path) || !model.FileName.starts_with(prefix)) return {path, {}};
  return {model.FileName.substr(prefix.size()), path};
}

QSize CheckedSize(std::int64_t width, std::int64_t height, const std::string& input) {
  return CheckedPictureSize(width, height, input);
}

}  // namespace kalvaro::cli
