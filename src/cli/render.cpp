/*
 * Draws a model's page or block symbol into a picture file, and hands --all over to the library
 * export. Run settles the command line first, then reads the model together with its view
 * settings, lays the options over those settings, and only then starts the GUI session and draws.
 * A review of two versions with --against branches off before the single model is read.
 * ViewSettings is the state passed along: reading the input fills it, ApplyOptions changes it, and
 * the drawing functions use it.
 */
#include <QPainter>
#include <algorithm>
#include <optional>

#include "cli/command.h"
#include "cli/gui_session.h"
#include "cli/render_all.h"
#include "cli/render_input.h"
#include "cli/render_review.h"
#include "drawing/block_symbol_view.h"
#include "drawing/page_painter.h"
#include "drawing/page_picture.h"
#include "drawing/page_reader.h"
#include "drawing/sheet_painter.h"
#include "drawing/text_measure.h"
#include "model/files/file_names.h"
#include "model/formats/library_file.h"
#include "model/formats/model_record.h"
#include "model/formats/view_settings.h"
#include "model/text/ascii.h"
#include "model/text/errors.h"
#include "model/text/numbers.h"

namespace kalvaro::cli {
namespace {

// What to read, where to write and in which format. With --all, Output is a folder and Format
// keeps its default unused, since the export reads --format itself.
struct Request {
  std::string Input;
  std::string Output;
  PictureFormat Format = PictureFormat::Png;
};

// "-o OUT" comes among the positionals: the option parser keeps long options only.
Request ReadInputAndOutput(const Args& args, const char* output, const char* inputs) {
  Request request;
  const auto& p = args.Positionals;
  auto o = std::find(p.begin(), p.end(), "-o");
  // Also catches -o as the last word. This check makes the o + 1 and o + 2 below valid positions.
  if (o == p.end() || o + 1 == p.end()) throw UsageError(std::string("render needs -o ") + output);
  request.Output = *(o + 1);
  std::vector<std::string> rest(p.begin(), o);
  rest.insert(rest.end(), o + 2, p.end());
  if (rest.size() != 1) throw UsageError(std::string("render takes one INPUT, ") + inputs);
  request.Input = rest[0];
  return request;
}

// For a single picture the format comes from the ending of the output name, so an unknown ending
// is refused before anything is read.
Request ReadRequest(const Args& args) {
  Request request = ReadInputAndOutput(args, "OUT.png|.svg|.pdf", "a .mod or a .mtr file");
  std::optional<PictureFormat> format = PictureFormatOf(request.Output);
  if (!format)
    throw UsageError("the output must end in .png, .svg or .pdf, not \"" + request.Output + "\"");
  request.Format = *format;
  return request;
}

// A colour word in decimal (0x00BBGGRR, red in the low byte), or #RRGGBB as on the web.
std::int32_t ColorOption(const std::string& text) {
  // Gives the value of a hex digit in either letter case, or -1 for any other character.
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    c = AsciiLower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
  };
  if (text.size() == 7 && text[0] == '#') {
    std::int32_t parts[3];
    for (std::size_t i = 0; i < 3; ++i) {
      int high = hex(text[1 + 2 * i]), low = hex(text[2 + 2 * i]);
      // Leaves the loop without a result, and control then reaches the throw at the end of the
      // function.
      if (high < 0 || low < 0) break;
      parts[i] = high * 16 + low;
      // Puts red in the low byte, the reverse of the order in the text: #FF0000 gives 255 and
      // #0000FF gives 255 << 16 = 16711680.
      if (i == 2) return parts[0] | parts[1] << 8 | parts[2] << 16;
    }
  } else if (std::optional<std::int32_t> word = TryStrToInt(text);
             word && *word >= 0 && *word <= 0xFFFFFF) {
    return *word;
  }
  throw UsageError("--alone-color takes #RRGGBB or a colour word 0 to 16777215, not \"" + text +
                   "\"");
}

// No value means that the page is drawn, not a block symbol. Letter case is ignored in the match,
// but the error quotes the text as typed.
std::optional<BlockSymbolMethod> SymbolOption(const Args& args) {
  const std::string* text = args.Value("symbol");
  if (text == nullptr) return std::nullopt;
  std::string method = AsciiLowered(*text);
  if (method == "save") return BlockSymbolMethod::Save;
  if (method == "data") return BlockSymbolMethod::Data;
  if (method == "sample") return BlockSymbolMethod::Sample;
  throw UsageError("--symbol takes save, data or sample, not \"" + *text + "\"");
}

// The model to draw and the view settings to draw it with.
ModelRecord ReadInput(const Request& request, const Args& args, ViewSettings& settings) {
  return ReadRenderInput(request.Input, args.Value("model"), settings);
}

// The drawing options a single page and --all share.
void ApplyLook(const Args& args, ViewSettings& settings) {
  // Giving a colour also turns single-colour mode on. Without the option, both the mode and the
  // colour stay as the settings have them.
  if (const std::string* color = args.Value("alone-color")) {
    settings.AloneMode = true;
    settings.AloneColor = ColorOption(*color);
  }
  // Dots and lines are two separate settings, and --no-grid switches both off.
  if (args.Has("no-grid")) settings.ShowGrid = settings.ShowGridLines = false;
}

// Has to run after the input is read, because the zoom already in settings is the fallback and
// reading afterwards would overwrite the options.
void ApplyOptions(const Args& args, const std::string& input, ViewSettings& settings) {
  settings.Zoom = IntOption(args, "zoom", settings.Zoom, 1, 1000);
  // A zoom from the command line is at least 1 by now, so this can fail only for a stored one,
  // which IntOption returns as fallback without checking. The input name tells the user which file
  // holds it.
  if (settings.Zoom <= 0)
    throw Error(input + ": the stored zoom " + std::to_string(settings.Zoom) +
                " is not above 0; give --zoom");
  ApplyLook(args, settings);
}

int RunAll(const Args& args, Output& output) {
  const Request request = ReadInputAndOutput(args, "DIR", "a .mtr library");
  // Both calls here are made for their errors alone and their results are dropped: a bad colour or
  // zoom is reported before the library is read. The 5 is just a stand-by fallback; the real zoom
  // is settled in RenderAll.
  if (args.Value("alone-color") != nullptr) ColorOption(*args.Value("alone-color"));
  IntOption(args, "zoom", 5, 1, 1000);
  // RenderAll calls the function while it runs, after it has loaded the library's settings, so
  // capturing args by reference is sound.
  return RenderAll(
      args, request.Input, request.Output,
      [&](ViewSettings& settings) { ApplyLook(args, settings); }, output);
}

// Layout, picture size and painting use the same zoom, settings.Zoom. If one of them used another,
// the page would be cut off or leave blank space in the picture.
void RenderPage(const Request& request, const ModelRecord& model, const ViewSettings& settings,
                const TextMeasure& measure) {
  const PictureLabel label{PictureTitle(RenderedModelOrigin(request.Input, model))};
  Page page = ReadModelPage(model, settings.Zoom, measure);
  // The whole sheet, from its top-left corner.
  page.State.ScrollX = page.State.ScrollY = 0;
  QSize size = CheckedSize(SheetPixelWidth(page.State, settings.Zoom),
                           SheetPixelHeight(page.State, settings.Zoom), request.Input);
  WritePicture(
      request.Output, request.Format, size,
      [&](QPainter& painter) { PaintPage(painter, page, settings, size); }, label);
}

// Makes the page description text first, lays it out to learn the picture size, then draws from
// that same layout and text.
void RenderSymbol(const Request& request, const ModelRecord& model, ViewSettings settings,
                  BlockSymbolMethod method, const TextMeasure& measure) {
  // Stands outside the try block, so errors raised here go out without the block symbol and file
  // name added below.
  std::string text = BlockSymbolText(model, method, BlockSymbolLabelWidth(measure));
  try {
    // The size is taken from the finished layout, unlike a page, whose size follows from the sheet
    // and the zoom.
    const WholeBlockSymbol layout =
        LayOutWholeBlockSymbol(text, settings.Zoom, settings, kPictureDpi);
    const QSize size = CheckedSize(layout.Picture.width(), layout.Picture.height(), request.Input);
    const PictureLabel label{
        PictureTitle(RenderedModelOrigin(request.Input, model), "block symbol")};
    WritePicture(
        request.Output, request.Format, size,
        [&](QPainter& painter) { DrawWholeBlockSymbol(painter, layout, text, settings); }, label);
  } catch (const FormatError& error) {
    // A fault in the symbol's description would otherwise not say that it concerns the block
    // symbol or which model it is in. Other kinds of error pass through unchanged.
    throw error.Within("block symbol").In(model.FileName);
  }
}

int Run(const Args& args, Output& output) {
  // Comes first because -o names a folder with --all, and ReadRequest would refuse it for lacking
  // a picture ending.
  if (args.Has("all")) return RunAll(args, output);
  // Reached only without --all, so these options would have no effect; they are refused instead of
  // ignored.
  if (HasAllOptions(args))
    throw UsageError("--format, --fit, --jobs, --symbols and --symbol-zoom go with --all");
  Request request = ReadRequest(args);
  std::optional<BlockSymbolMethod> method = SymbolOption(args);
  ViewSettings settings;
  // As in RunAll, these two calls only check. The values are read again in ApplyOptions, once the
  // settings of the input are known.
  if (args.Value("alone-color") != nullptr) ColorOption(*args.Value("alone-color"));
  IntOption(args, "zoom", 5, 1, 1000);
  if (const std::string* against = args.Value("against")) {
    // The method has already been parsed, so a misspelt --symbol is reported ahead of this
    // conflict.
    if (method) throw UsageError("--against draws a page, not a block symbol");
    ReviewInputs inputs = ReadReviewInputs(request.Input, *against, args.Value("model"), settings);
    // Names the new file in a zoom error, because the review is drawn with that file's settings.
    ApplyOptions(args, *against, settings);
    GuiSession gui;
    RenderReview(request.Output, request.Format, inputs, settings,
                 MakeTextMeasure(gui.LogicalDpiY()));
    return kExitOk;
  }
  const ModelRecord model = ReadInput(request, args, settings);
  ApplyOptions(args, request.Input, settings);
  GuiSession gui;
  // Made from the session's DPI and handed to either kind of drawing, so the session is kept until
  // Run returns.
  TextMeasure measure = MakeTextMeasure(gui.LogicalDpiY());
  if (method)
    RenderSymbol(request, model, settings, *method, measure);
  else
    RenderPage(request, model, settings, measure);
  return kExitOk;
}

}  // namespace

const Command& RenderCommand() {
  // Names read through args.Value stand in the first list below, and flags read through args.Has
  // in the second. Up to three positionals are allowed because -o and its value count among them
  // beside INPUT.
  static const Command command{
      {"render"},
      "INPUT -o OUT.png|.svg|.pdf [--zoom Z] [--model NAME] [--symbol save|data|sample] "
      "[--alone-color RGB] [--no-grid] [--against NEW] [--force]\n"
      "      or: kalvaro-cli render LIB.mtr --all -o DIR [--format png|svg|pdf] [--zoom Z | "
      "--fit WxH] [--symbols [--symbol-zoom Z]] [--jobs N] [--alone-color RGB] [--no-grid] "
      "[--force]",
      "draws a page or a block symbol to PNG, SVG or PDF; with --all every model of a library",
      "Draws the page of a model as the sheet shows it (frame, sheet, grid, rulers,\n"
      "components, value texts and wires, the whole sheet from its top-left corner), or with\n"
      "--symbol the model's block symbol as the sub-block panel shows it. INPUT is a model\n"
      "file (.mod), or a library (.mtr) with --model naming one of its models; a library's\n"
      "view settings (colours, zoom, grid, single-colour mode) are used. The output format\n"
      "follows the ending of OUT; SVG and PDF pages are sized at 96 pixels per inch.\n"
      "  -o OUT                 the picture to write: .png, .svg or .pdf\n"
      "  --zoom Z               pixels per 5 description units, 1 to 1000 (default: the\n"
      "                         library's zoom, or 5); the block symbol is drawn whole at Z, at\n"
      "                         least 5, with all its labels, arrows and stubs\n"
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
      "                         NEW's settings are used\n"
      "\n"
      "With --all, draws the page of every model of the library LIB.mtr into DIR (made when\n"
      "missing; files of the same names are replaced, other files stay), one picture per\n"
      "model in folders that follow the tree: DIR/Gates/Combinational/Mux2.png. A model the\n"
      "tree files in two groups is written into both folders; models the tree does not file\n"
      "go into the folder \"Not in the tree\" (at the top of DIR when the library has no\n"
      "model entries). Names are made safe for every file system: characters Windows\n"
      "forbids and control characters become \"_\", trailing dots and spaces go, device\n"
      "names such as CON get \"_\", names are cut to 255 bytes, and a name that another one\n"
      "in its folder already has (letter case aside) gets \" (2)\". Models are drawn in\n"
      "parallel; a model that cannot be read, drawn or written is reported on stderr (the\n"
      "file and the fault) and the others are still written; the exit code is then 1. A\n"
      "progress line is shown on stderr when it is a terminal.\n"
      "  --all                  every model of the library LIB.mtr; -o names the folder DIR\n"
      "  --format F             png (the default), svg or pdf\n"
      "  --zoom Z               as above, for every page\n"
      "  --fit WxH              instead of --zoom, each page at the largest zoom (5 to 1000)\n"
      "                         at which the whole sheet fits in W x H pixels (800x600); a\n"
      "                         sheet too large even at zoom 5 is drawn at 5 and scaled down\n"
      "  --symbols              also each model's block symbol as the sub-block panel shows\n"
      "                         it (the library's symbol method), beside its page:\n"
      "                         Mux2.symbol.png, whole, at the zoom of the page, at least 5\n"
      "  --symbol-zoom Z        the block symbols at zoom Z instead, 5 to 1000 (20 reads well)\n"
      "  --jobs N               models drawn at the same time, 1 to 256 (default: one per\n"
      "                         processor core)\n"
      "  --force                replace files made read-only (chmod a-w); without it such a\n"
      "                         file is refused and left as it is\n",
      {"zoom", "model", "symbol", "alone-color", "against", "format", "fit", "jobs", "symbol-zoom"},
      {"no-grid", "all", "symbols", "force"},
      1,
      3,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
