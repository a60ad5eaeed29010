#include <QPainter>
#include <algorithm>
#include <cctype>
#include <optional>

#include "cli/command.h"
#include "cli/gui_session.h"
#include "drawing/element_painter.h"
#include "drawing/page_picture.h"
#include "drawing/page_reader.h"
#include "drawing/sheet_painter.h"
#include "drawing/sub_block.h"
#include "drawing/text_measure.h"
#include "model/errors.h"
#include "model/file_names.h"
#include "model/library_file.h"
#include "model/model_record.h"
#include "model/numbers.h"
#include "model/view_settings.h"

namespace kalvaro::cli {
namespace {

// A picture larger than this would take gigabytes before anything is drawn.
constexpr std::int64_t kMaxPixels = 100'000'000;
constexpr std::int64_t kMaxSide = 32'000;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

struct Request {
  std::string Input;
  std::string Output;
  PictureFormat Format = PictureFormat::Png;
};

// "-o OUT" comes among the positionals: the option parser keeps long options only.
Request ReadRequest(const Args& args) {
  Request request;
  const auto& p = args.Positionals;
  auto o = std::find(p.begin(), p.end(), "-o");
  if (o == p.end() || o + 1 == p.end()) throw UsageError("render needs -o OUT.png|.svg|.pdf");
  request.Output = *(o + 1);
  std::vector<std::string> rest(p.begin(), o);
  rest.insert(rest.end(), o + 2, p.end());
  if (rest.size() != 1) throw UsageError("render takes one INPUT, a .mod or a .mtr file");
  request.Input = rest[0];
  std::optional<PictureFormat> format = PictureFormatOf(request.Output);
  if (!format)
    throw UsageError("the output must end in .png, .svg or .pdf, not \"" + request.Output + "\"");
  request.Format = *format;
  return request;
}

// A colour word in decimal (0x00BBGGRR, red in the low byte), or #RRGGBB as on the web.
std::int32_t ColorOption(const std::string& text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
  };
  if (text.size() == 7 && text[0] == '#') {
    std::int32_t parts[3];
    for (std::size_t i = 0; i < 3; ++i) {
      int high = hex(text[1 + 2 * i]), low = hex(text[2 + 2 * i]);
      if (high < 0 || low < 0) break;
      parts[i] = high * 16 + low;
      if (i == 2) return parts[0] | parts[1] << 8 | parts[2] << 16;
    }
  } else if (std::optional<std::int32_t> word = TryStrToInt(text);
             word && *word >= 0 && *word <= 0xFFFFFF) {
    return *word;
  }
  throw UsageError("--alone-color takes #RRGGBB or a colour word 0 to 16777215, not \"" + text +
                   "\"");
}

std::optional<SubBlockMethod> SymbolOption(const Args& args) {
  const std::string* text = args.Value("symbol");
  if (text == nullptr) return std::nullopt;
  std::string method = Lower(*text);
  if (method == "save") return SubBlockMethod::Save;
  if (method == "data") return SubBlockMethod::Data;
  if (method == "sample") return SubBlockMethod::Sample;
  throw UsageError("--symbol takes save, data or sample, not \"" + *text + "\"");
}

// The model file in a library, named without regard to case, ".mod" added when missing.
const LibraryChunk& FindModel(const LibraryImage& library, const std::string& libraryPath,
                              std::string name) {
  if (!HasModelExtension(name)) name += ".mod";
  if (const LibraryChunk* chunk = library.FindFile(name)) return *chunk;
  throw Error(libraryPath + ": the library holds no model file " + QuoteForMessage(name));
}

// The model to draw and the view settings to draw it with.
ModelRecord ReadInput(const Request& request, const Args& args, ViewSettings& settings) {
  const std::string* name = args.Value("model");
  if (!Lower(request.Input).ends_with(".mtr")) {
    if (name != nullptr) throw UsageError("--model names a model inside a .mtr library");
    return LoadModelRecord(request.Input);
  }
  if (name == nullptr) throw UsageError("a library INPUT needs --model NAME");
  LibraryImage library = ReadLibraryFile(request.Input);
  settings = ApplySettingsLines(library.SettingsLines, settings);
  const LibraryChunk& chunk = FindModel(library, request.Input, *name);
  return ReadModelRecord(std::string(library.Content(chunk)), request.Input + ": " + chunk.Name);
}

void ApplyOptions(const Args& args, const std::string& input, ViewSettings& settings) {
  settings.Zoom = IntOption(args, "zoom", settings.Zoom, 1, 1000);
  if (settings.Zoom <= 0)
    throw Error(input + ": the stored zoom " + std::to_string(settings.Zoom) +
                " is not above 0; give --zoom");
  if (const std::string* color = args.Value("alone-color")) {
    settings.AloneMode = true;
    settings.AloneColor = ColorOption(*color);
  }
  if (args.Has("no-grid")) settings.ShowGrid = settings.ShowGridLines = false;
}

QSize CheckedSize(std::int64_t width, std::int64_t height, const std::string& input) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      width * height > kMaxPixels)
    throw Error(input + ": the picture would be " + std::to_string(width) + " x " +
                std::to_string(height) + " pixels; it must be 1 to " + std::to_string(kMaxSide) +
                " on each side and at most " + std::to_string(kMaxPixels) + " in all");
  return QSize(static_cast<int>(width), static_cast<int>(height));
}

void RenderPage(const Request& request, const ModelRecord& model, const ViewSettings& settings,
                const TextMeasure& measure) {
  Page page = ReadModelPage(model, settings.Zoom, measure);
  // The whole sheet, from its top-left corner.
  page.State.ScrollX = page.State.ScrollY = 0;
  QSize size = CheckedSize(SheetPixelWidth(page.State, settings.Zoom),
                           SheetPixelHeight(page.State, settings.Zoom), request.Input);
  WritePicture(request.Output, request.Format, size, [&](QPainter& painter) {
    PaintSheet(painter, size, page.State, settings);
    PaintElements(painter, page, settings, size);
  });
}

void RenderSymbol(const Request& request, const ModelRecord& model, ViewSettings settings,
                  SubBlockMethod method, const TextMeasure& measure) {
  std::string text = SubBlockSymbolText(model, method, SubBlockLabelWidth(measure));
  try {
    QSize fit = SubBlockPictureFor(text, settings.Zoom);
    QSize size = CheckedSize(fit.width(), fit.height(), request.Input);
    WritePicture(request.Output, request.Format, size,
                 [&](QPainter& painter) { DrawSubBlock(painter, size, text, settings); });
  } catch (const FormatError& error) {
    throw error.Within("block symbol").In(model.FileName);
  }
}

int Run(const Args& args, Output&) {
  Request request = ReadRequest(args);
  std::optional<SubBlockMethod> method = SymbolOption(args);
  ViewSettings settings;
  if (args.Value("alone-color") != nullptr) ColorOption(*args.Value("alone-color"));
  IntOption(args, "zoom", 5, 1, 1000);
  const ModelRecord model = ReadInput(request, args, settings);
  ApplyOptions(args, request.Input, settings);
  GuiSession gui;
  TextMeasure measure = MakeTextMeasure(gui.LogicalDpiY());
  if (method)
    RenderSymbol(request, model, settings, *method, measure);
  else
    RenderPage(request, model, settings, measure);
  return kExitOk;
}

}  // namespace

const Command& RenderCommand() {
  static const Command command{
      {"render"},
      "INPUT -o OUT.png|.svg|.pdf [--zoom Z] [--model NAME] [--symbol save|data|sample] "
      "[--alone-color RGB] [--no-grid]",
      "draws a page or a block symbol to PNG, SVG or PDF",
      "Draws the page of a model as the sheet shows it (frame, sheet, grid, rulers,\n"
      "components, value texts and wires, the whole sheet from its top-left corner), or with\n"
      "--symbol the model's block symbol as the sub-block panel shows it. INPUT is a model\n"
      "file (.mod), or a library (.mtr) with --model naming one of its models; a library's\n"
      "view settings (colours, zoom, grid, single-colour mode) are used. The output format\n"
      "follows the ending of OUT; SVG and PDF pages are sized at 96 pixels per inch.\n"
      "  -o OUT                 the picture to write: .png, .svg or .pdf\n"
      "  --zoom Z               pixels per 5 description units, 1 to 1000 (default: the\n"
      "                         library's zoom, or 5); the block symbol is drawn at Z, at least 5\n"
      "  --model NAME           the model of the library, found without regard to case,\n"
      "                         \".mod\" added when missing\n"
      "  --symbol METHOD        the block symbol instead of the page: save (the saved one),\n"
      "                         data or sample (built from the ports); a model with symbol\n"
      "                         extras always shows its saved symbol\n"
      "  --alone-color RGB      single-colour mode in that colour: #RRGGBB (#FF0000 is red), or\n"
      "                         a colour word in decimal, 0x00BBGGRR with red in the low byte\n"
      "                         (255 is red)\n"
      "  --no-grid              neither dots nor grid lines\n",
      {"zoom", "model", "symbol", "alone-color"},
      {"no-grid"},
      1,
      3,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
