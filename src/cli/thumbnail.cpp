// kalvaro-cli thumbnail: the small picture a file manager shows of a library or a model.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command.h"
#include "cli/gui_session.h"
#include "cli/render_input.h"
#include "drawing/page_picture.h"
#include "drawing/text_measure.h"
#include "model/files/file_names.h"
#include "model/formats/library_file.h"
#include "model/formats/tree_file.h"
#include "model/text/errors.h"
#include "model/text/utf8_path.h"
#include "publish/pictures/thumbnail.h"

namespace kalvaro::cli {
namespace {

constexpr int kDefaultSize = 256;
// Far beyond the largest thumbnail a desktop asks for (1024).
constexpr int kLargestSize = 2048;
// Ten times the largest libraries in use.
constexpr std::uintmax_t kLargestInput = std::uintmax_t{1} << 30;

struct Request {
  std::string Input;
  std::string Output;
  int Size = kDefaultSize;
};

// "-s SIZE" comes among the positionals, as the desktop's thumbnailers write it.
Request ReadRequest(const Args& args) {
  std::vector<std::string> rest = args.Positionals;
  Request request;
  request.Size = IntOption(args, "size", kDefaultSize, 1, kLargestSize);
  auto s = std::find(rest.begin(), rest.end(), "-s");
  if (s != rest.end()) {
    if (args.Value("size") != nullptr) throw UsageError("give the size once: -s or --size");
    if (s + 1 == rest.end()) throw UsageError("-s needs a size");
    Args size;
    size.Values["size"] = *(s + 1);
    request.Size = IntOption(size, "size", kDefaultSize, 1, kLargestSize);
    rest.erase(s, s + 2);
  }
  if (rest.size() != 2) throw UsageError("thumbnail takes INPUT and OUTPUT.png");
  request.Input = rest[0];
  request.Output = rest[1];
  return request;
}

// The model a library shows first: the tree's first entry that names one of its model files,
// else its first model file.
const LibraryChunk& FirstModel(const LibraryImage& library, const std::string& path) {
  if (const LibraryChunk* tree = library.FindFile(kTreeFileName)) {
    const TreeReadResult read = ReadTreeText(library.Content(*tree), path);
    for (const TreeLine& line : read.Lines)
      if (HasModelExtension(line.Text))
        if (const LibraryChunk* chunk = library.FindFile(line.Text)) return *chunk;
  }
  for (const LibraryChunk& chunk : library.Files)
    if (HasModelExtension(chunk.Name)) return chunk;
  throw Error(path + ": the library holds no model file");
}

// A file manager asks for a picture of any file it lists: one far larger than any library is
// refused before it is read.
void CheckInputSize(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(PathFromUtf8(path), error);
  if (!error && size > kLargestInput)
    throw Error(path + ": " + std::to_string(size) + " bytes, more than a thumbnail reads (" +
                std::to_string(kLargestInput) + ")");
}

ModelRecord ReadThumbnailInput(const std::string& path, ViewSettings& settings) {
  CheckInputSize(path);
  if (!IsLibraryPath(path)) return LoadModelRecord(path);
  LibraryImage library = ReadLibraryFile(path);
  settings = ApplySettingsLines(library.SettingsLines, settings);
  const LibraryChunk& chunk = FirstModel(library, path);
  return ReadModelRecord(std::string(library.Content(chunk)), path + ": " + chunk.Name);
}

int Run(const Args& args, Output& /*output*/) {
  const Request request = ReadRequest(args);
  ViewSettings settings;
  const ModelRecord model = ReadThumbnailInput(request.Input, settings);
  GuiSession gui;
  Thumbnail thumbnail(model, settings, request.Size, MakeTextMeasure(gui.LogicalDpiY()));
  WritePicture(request.Output, PictureFormat::Png, thumbnail.Size(),
               [&](QPainter& painter) { thumbnail.Paint(painter); });
  return kExitOk;
}

}  // namespace

const Command& ThumbnailCommand() {
  static const Command command{
      {"thumbnail"},
      "[-s SIZE] INPUT OUTPUT.png [--force]",
      "a small picture of a library or a model, for file managers",
      "Draws the page of a model small, as a file manager shows it: the drawing alone (no\n"
      "frame, rulers or grid) on the sheet's colour, as large as fits in SIZE x SIZE pixels,\n"
      "its sides in proportion. INPUT is a model file (.mod), or a library (.mtr), of which the\n"
      "model the tree names first is drawn (its first model file when the tree names none).\n"
      "OUTPUT is always a PNG picture. The time and memory it takes grow with the parts of\n"
      "the one page drawn, not with the sheet's size.\n"
      "  -s SIZE, --size SIZE   the largest side in pixels, 1 to 2048 (default 256)\n"
      "  --force                replace a file made read-only (chmod a-w)\n",
      {"size"},
      {"force"},
      2,
      4,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
