#include <QPainter>
#include <algorithm>
#include <cctype>
#include <optional>

#include "cli/command.h"
#include "cli/gui_session.h"
#include "cli/render_input.h"
#include "cli/render_review.h"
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

// The model to draw and the view settings to draw it with.
ModelRecord ReadInput(const Request& request, const Args& args, ViewSettings& settings) {
  return ReadRenderInput(request.Input, args.Value("model"), settings);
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
  if (const std::string* against = args.Value("against")) {
    if (method) throw UsageError("--against draws a page, not a block symbol");
    ReviewInputs inputs = ReadReviewInputs(request.Input, *against, args.Value("model"), settings);
    ApplyOptions(args, *against, settings);
    GuiSession gui;
    RenderReview(request.Output, request.Format, inputs, settings,
                 MakeTextMeasure(gui.LogicalDpiY()));
    return kExitOk;
  }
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
      "[--alone-color RGB] [--no-grid] [--against NEW]",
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
      "  --no-grid              neither dots nor grid lines\n"
      "  --against NEW          a review of the page from INPUT (the old version) to NEW (a\n"
      "                         .mod, or a .mtr like INPUT): unchanged drawing in grey, removed\n"
      "                         in red, added in green, components moved, turned or changed in\n"
      "                         orange at their new place with a dashed outline at the old one.\n"
      "                         Libraries without --model show their first changed model;\n"
      "                         NEW's settings are used\n",
      {"zoom", "model", "symbol", "alone-color", "against"},
      {"no-grid"},
      1,
      3,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
