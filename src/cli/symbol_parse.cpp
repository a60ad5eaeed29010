/*
 * Parses one page description and prints its drawing elements as JSON. Run checks the options
 * before it reads the input, so a wrong --orient fails without waiting for standard input. One
 * SymbolDescription is then worked on in place: the text is split into records, the records are
 * parsed at the zoom, and the result is oriented, which also yields the bounds. That order is
 * fixed, as each step uses what the one before it left.
 */
#include <iostream>
#include <iterator>

#include "cli/command.h"
#include "cli/gui_session.h"
#include "cli/json.h"
#include "drawing/text_measure.h"
#include "model/files/file_bytes.h"
#include "model/symbols/symbol_description.h"
#include "model/symbols/symbol_orientation.h"
#include "model/text/errors.h"

namespace kalvaro::cli {
namespace {

struct Source {
  std::string Name;  // for messages
  std::string Text;  // the description: the first line of the input
};

Source ReadSource(const Args& args) {
  bool fromStdin = args.Positionals.empty() || args.Positionals[0] == "-";
  Source source{fromStdin ? std::string("<stdin>") : args.Positionals[0], ""};
  std::string bytes;
  if (fromStdin) {
    // Stream buffer iterators keep spaces and line ends, which formatted reading would skip; the
    // empty braces stand for the end of the stream.
    bytes.assign(std::istreambuf_iterator<char>(std::cin), {});
  } else {
    bytes = ReadWholeFile(source.Name);
  }
  // "ab\r\ncd" gives "ab". Without a line end the search returns npos and the whole input is
  // taken, and an empty input gives an empty description.
  source.Text = bytes.substr(0, bytes.find_first_of("\r\n"));
  return source;
}

Orientation OrientOption(const Args& args) {
  const std::string* text = args.Value("orient");
  if (text == nullptr) return {};
  const std::string flags = *text;
  // The form is exactly five characters, as in "1,0,1": flags at 0, 2 and 4, commas at 1 and 3.
  // The length is tested first so that the indexing stays in range, and spaces are refused.
  if (flags.size() != 5 || flags[1] != ',' || flags[3] != ',')
    throw UsageError("--orient takes three flags 0 or 1 as MX,MY,SWAP, not \"" + flags + "\"");
  bool values[3];
  for (std::size_t i = 0; i < 3; ++i) {
    // Index i = 0, 1, 2 reads positions 0, 2, 4, stepping over the commas.
    char c = flags[2 * i];
    if (c != '0' && c != '1')
      throw UsageError("--orient takes three flags 0 or 1 as MX,MY,SWAP, not \"" + flags + "\"");
    values[i] = c == '1';
  }
  return {values[0], values[1], values[2]};
}

// Every element of the format has room for two points; the kinds drawn from their corners
// (and unknown ones) use only the first, and the second stays at the origin.
bool HasSparePoint(ElementKind kind) {
  switch (kind) {
    case ElementKind::Text:
    case ElementKind::Rectangle:
    case ElementKind::Ellipse:
    case ElementKind::None:
      return true;
    default:
      return false;
  }
}

Json ElementJson(const SymbolElement& element) {
  Json::Array points;
  for (const PixelPoint& point : element.Points)
    points.push_back(Json::Point(point));
  // The padding goes into the JSON list alone and leaves the element as it was parsed.
  if (HasSparePoint(element.Kind))
    while (points.size() < 2)
      points.push_back(Json::Point(PixelPoint{}));
  // LastPoint counts the element's own points, not the padded list: a text with one point prints
  // two Points and a LastPoint of 0, and an element without points prints -1.
  return Json::Object{
      {"Kind", static_cast<int>(element.Kind)},
      {"Corner1", Json::Point(element.Corner1)},
      {"Corner2", Json::Point(element.Corner2)},
      {"Points", std::move(points)},
      {"LastPoint", static_cast<int>(element.Points.size()) - 1},
      {"Value1", element.Slots.Value1},
      {"Value2", element.Slots.Value2},
      {"Value3", element.Slots.Value3},
      {"Value4", element.Slots.Value4},
      {"Flag1", element.Slots.Flag1},
      {"Flag2", element.Slots.Flag2},
      {"Flag3", element.Slots.Flag3},
      {"Flag4", element.Slots.Flag4},
      {"Flag5", element.Slots.Flag5},
      {"Texts", Json::Strings(element.Texts)},
  };
}

Json SymbolJson(const SymbolDescription& symbol, const PixelRect& bounds) {
  Json::Array elements;
  for (const SymbolElement& element : symbol.Elements)
    elements.push_back(ElementJson(element));
  return Json::Object{
      {"SymbolName", symbol.SymbolName},   {"PartCount", static_cast<int>(symbol.Elements.size())},
      {"SymbolWidth", symbol.SymbolWidth}, {"SymbolHeight", symbol.SymbolHeight},
      {"Bounds", Json::Rect(bounds)},      {"Elements", std::move(elements)},
  };
}

int Run(const Args& args, Output& output) {
  int zoom = IntOption(args, "zoom", 5, 1, 1000);
  Orientation orientation = OrientOption(args);
  Source source = ReadSource(args);
  SymbolDescription symbol;
  PixelRect bounds;
  // Splitting, parsing and orienting can each meet a fault in the description, so one handler adds
  // the input's name to the error. The GUI session is made before the text measure, which needs
  // its screen resolution.
  try {
    symbol.FillRecordList(source.Text);
    symbol.ParseDescription(zoom);
    GuiSession gui;
    OrientSymbol(symbol, orientation, bounds, zoom, MakeTextMeasure(gui.LogicalDpiY()));
  } catch (const FormatError& error) {
    throw error.In(source.Name);
  }
  output.Out << SymbolJson(symbol, bounds) << "\n";
  return kExitOk;
}

}  // namespace

// Built on the first call and kept from then on, so the command table can hold its address. The
// two numbers before Run allow no positional, meaning standard input, or one.
const Command& SymbolParseCommand() {
  static const Command command{
      {"symbol", "parse"},
      "[--zoom Z] [--orient MX,MY,SWAP] [FILE|-]",
      "a page description parsed into drawing elements, as JSON",
      "Reads a page description (the first line of FILE, or of the standard input when FILE\n"
      "is - or absent), parses it at zoom Z (default 5), mirrors and turns it when asked, and\n"
      "prints SymbolName, PartCount, SymbolWidth, SymbolHeight, Bounds and Elements as JSON.\n"
      "Points are [x, y] and rectangles [left, top, right, bottom], in pixels at the zoom.\n"
      "  --zoom Z              pixels per 5 description units, 1 to 1000\n"
      "  --orient MX,MY,SWAP   mirror X, mirror Y and swap axes, each 0 or 1\n",
      {"zoom", "orient"},
      {},
      0,
      1,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
