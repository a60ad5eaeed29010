/*
 * Lays out the page of a model file at a chosen zoom and prints the whole layout as one JSON
 * object. Run checks the zoom, loads the record and reads the page; PageJson then walks components
 * and wires and leaves their parts to ComponentJson, WireJson, PinsJson and VarsJson. Lists of
 * structs are turned into parallel lists, one per field, so the entries at one index belong
 * together.
 */
#include <type_traits>

#include "cli/command.h"
#include "cli/gui_session.h"
#include "cli/json.h"
#include "drawing/page_reader.h"
#include "drawing/text_measure.h"
#include "model/formats/model_record.h"

namespace kalvaro::cli {
namespace {

template <class PointType>
Json Points(const std::vector<PointType>& points) {
  Json::Array array;
  for (const PointType& point : points)
    array.push_back(Json::Point(point));
  return array;
}

// Bools stay JSON true or false and other element types become int. T is named by the vector, so
// this also works for std::vector<bool>, whose elements are read through proxies and bind here as
// plain bool values.
template <class T>
Json Values(const std::vector<T>& values) {
  Json::Array array;
  for (const T& value : values)
    array.push_back(
        Json(static_cast<std::conditional_t<std::is_same_v<T, bool>, bool, int>>(value)));
  return array;
}

// The last index of a list, as the format counts: -1 when it is empty.
int LastIndex(std::size_t size) {
  // The cast comes before the subtraction: an empty list gives 0 - 1 = -1, where unsigned
  // arithmetic would wrap to a huge number.
  return static_cast<int>(size) - 1;
}

// The pins as the format lays them out: one list per field.
Json PinsJson(const std::vector<ComponentPin>& pins) {
  std::vector<UnitPoint> ends;
  std::vector<bool> states;
  std::vector<std::int32_t> elements, types;
  for (const ComponentPin& pin : pins) {
    ends.push_back(pin.End);
    states.push_back(pin.State);
    elements.push_back(pin.Element);
    types.push_back(pin.Type);
  }
  return Json::Object{{"LastPin", LastIndex(pins.size())},
                      {"PinPoints", Points(ends)},
                      {"PinStates", Values(states)},
                      {"PinElements", Values(elements)},
                      {"PinTypes", Values(types)}};
}

// The value texts as the format lays them out: one list per field, each with a spare empty
// entry after the texts.
Json VarsJson(const std::vector<ValueText>& vars) {
  std::vector<std::string> texts;
  std::vector<bool> shown;
  std::vector<UnitPoint> offsets;
  for (const ValueText& var : vars) {
    texts.push_back(var.Text);
    shown.push_back(var.Shown);
    offsets.push_back(var.Offset);
  }
  // The spare entry goes onto all three lists, to keep them equally long. VarCount below is taken
  // from vars and leaves it out: two value texts give VarCount 2 and three entries in each list.
  texts.emplace_back();
  shown.push_back(false);
  offsets.emplace_back();
  return Json::Object{{"VarCount", static_cast<int>(vars.size())},
                      {"VarTexts", Json::Strings(texts)},
                      {"VarShown", Values(shown)},
                      {"VarPoints", Points(offsets)}};
}

// Mixes two units: Bounds is in sheet pixels at the page's zoom, Position and Extent in
// description units. Of the component's elements only the count is written.
Json ComponentJson(const PlacedComponent& c) {
  const Orientation& o = c.Orientation;
  return Json::Object{
      {"Name", c.Name},
      {"SymbolIndex", c.SymbolIndex},
      {"KindCode", c.KindCode},
      {"Position", Json::Point(c.Position)},
      {"Extent", Json::Point(c.Extent)},
      {"Bounds", Json::Rect(c.Bounds)},
      {"Orientation",
       Json::Object{{"MirrorX", o.MirrorX}, {"MirrorY", o.MirrorY}, {"SwapAxes", o.SwapAxes}}},
      {"Pins", PinsJson(c.Pins)},
      {"Vars", VarsJson(c.Vars)},
      {"ElementCount", static_cast<int>(c.Elements.size())},
  };
}

// Follows the same counting as the pins: a wire with two points has LastLinePoint 1, and one
// without points has -1.
Json WireJson(const Wire& wire) {
  return Json::Object{{"LastLinePoint", LastIndex(wire.LinePoints.size())},
                      {"LinePoints", Points(wire.LinePoints)},
                      {"IsBus", wire.IsBus}};
}

Json PageJson(const Page& page) {
  Json::Array components, wires;
  for (const PlacedComponent& c : page.Data.Components)
    components.push_back(ComponentJson(c));
  for (const Wire& wire : page.Data.Wires)
    wires.push_back(WireJson(wire));
  // The scroll position is written as the page state holds it; nothing here resets it to the
  // sheet's corner.
  const PageState& s = page.State;
  return Json::Object{
      {"Zoom", page.Zoom},
      {"TextColor", s.TextColor},
      {"SheetWidth", s.SheetWidth},
      {"SheetHeight", s.SheetHeight},
      {"ScrollX", s.ScrollX},
      {"ScrollY", s.ScrollY},
      {"ShowTexts", s.ShowTexts},
      {"ShowValue", s.ShowValue},
      {"Components", std::move(components)},
      {"Wires", std::move(wires)},
      {"SymbolLines", Json::Strings(page.Data.SymbolLines)},
  };
}

int Run(const Args& args, Output& output) {
  // Checked first, so a bad zoom is reported before the GUI session starts or the file is read.
  int zoom = IntOption(args, "zoom", 5, 1, 1000);
  GuiSession gui;
  const ModelRecord model = LoadModelRecord(args.Positionals[0]);
  // The measure depends on the screen's DPI, so the text extents it yields can differ between
  // screens even for the same file and zoom.
  Page page = ReadModelPage(model, zoom, MakeTextMeasure(gui.LogicalDpiY()));
  output.Out << PageJson(page) << "\n";
  return kExitOk;
}

}  // namespace

const Command& ModelPageCommand() {
  static const Command command{
      {"model", "page"},
      "FILE.mod [--zoom Z] --json",
      "the laid-out page as JSON",
      "Reads the schematic text of the model file, lays the page out at zoom Z (default 5)\n"
      "as the sheet shows it, and prints it as JSON: Zoom, the page state (TextColor,\n"
      "SheetWidth, SheetHeight, ScrollX, ScrollY, ShowTexts, ShowValue), Components (Name,\n"
      "SymbolIndex, KindCode, Position, Extent, Bounds, Orientation, Pins, Vars,\n"
      "ElementCount), Wires (LastLinePoint, LinePoints, IsBus) and SymbolLines. Bounds and\n"
      "wire points are sheet pixels at the zoom; Position, Extent, pin points and value text\n"
      "points are description units. Points are [x, y], rectangles [left, top, right,\n"
      "bottom].\n"
      "  --zoom Z   pixels per 5 description units, 1 to 1000\n"
      "  --json     JSON output, the only form this command has\n",
      {"zoom"},
      {"json"},
      1,
      1,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
