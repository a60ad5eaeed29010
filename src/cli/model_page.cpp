#include <type_traits>

#include "cli/command.h"
#include "cli/gui_session.h"
#include "cli/json.h"
#include "drawing/page_reader.h"
#include "drawing/text_measure.h"

namespace kalvaro::cli {
namespace {

template <class PointType>
Json Points(const std::vector<PointType>& points) {
  Json::Array array;
  for (const PointType& point : points)
    array.push_back(Json::Point(point));
  return array;
}

template <class T>
Json Values(const std::vector<T>& values) {
  Json::Array array;
  for (const T& value : values)
    array.push_back(
        Json(static_cast<std::conditional_t<std::is_same_v<T, bool>, bool, int>>(value)));
  return array;
}

Json PinsJson(const ComponentPins& pins) {
  return Json::Object{{"LastPin", pins.LastPin},
                      {"PinPoints", Points(pins.PinPoints)},
                      {"PinStates", Values(pins.PinStates)},
                      {"PinElements", Values(pins.PinElements)},
                      {"PinTypes", Values(pins.PinTypes)}};
}

Json VarsJson(const ValueTexts& vars) {
  return Json::Object{{"VarCount", vars.VarCount},
                      {"VarTexts", Json::Strings(vars.VarTexts)},
                      {"VarShown", Values(vars.VarShown)},
                      {"VarPoints", Points(vars.VarPoints)}};
}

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
      {"ElementCount", c.ElementCount},
  };
}

Json WireJson(const Wire& wire) {
  return Json::Object{{"LastLinePoint", wire.LastLinePoint},
                      {"LinePoints", Points(wire.LinePoints)},
                      {"IsBus", wire.IsBus}};
}

Json PageJson(const Page& page) {
  Json::Array components, wires;
  for (const PlacedComponent& c : page.Data.Components)
    components.push_back(ComponentJson(c));
  for (const Wire& wire : page.Data.Wires)
    wires.push_back(WireJson(wire));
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
  int zoom = IntOption(args, "zoom", 5, 1, 1000);
  GuiSession gui;
  Page page = LoadModelPage(args.Positionals[0], zoom, MakeTextMeasure(gui.LogicalDpiY()));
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
