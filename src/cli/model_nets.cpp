/*
 * Finds which pins and wires of a model's page are joined and prints the result as text or JSON.
 * Run reads the model from a model file or a library, lays its page out at the fixed zoom
 * kNetZoom, and hands the placed components and wires to FindNets. The text form needs the
 * components again beside the nets, while the JSON form is built from the nets alone.
 */
#include <string>

#include "cli/command.h"
#include "cli/gui_session.h"
#include "cli/json.h"
#include "cli/render_input.h"
#include "drawing/page_reader.h"
#include "drawing/text_measure.h"
#include "model/nets/net_text.h"
#include "model/nets/page_nets.h"
#include "model/nets/page_text_nets.h"

namespace kalvaro::cli {
namespace {

// Shared by the pins inside a net and the unconnected pins, so both lists have the same fields.
// The casts give the JSON plain int values.
Json PinsJson(const std::vector<NetPin>& pins) {
  Json::Array array;
  for (const NetPin& pin : pins)
    array.push_back(Json::Object{{"Component", static_cast<int>(pin.Component)},
                                 {"Reference", pin.Reference},
                                 {"Pin", static_cast<int>(pin.Pin)},
                                 {"Name", pin.Name}});
  return array;
}

// Wires and Segments are counts, not lists. Zoom is written as kNetZoom, the zoom Run lays the
// page out at, so a reader can scale the At points of the dangling ends.
Json NetsJson(const PageNets& nets) {
  Json::Array list, ends;
  for (const Net& net : nets.Nets)
    list.push_back(Json::Object{{"Name", net.Name},
                                {"NamedByPort", net.NamedByPort},
                                {"IsBus", net.IsBus},
                                {"Pins", PinsJson(net.Pins)},
                                {"Wires", static_cast<int>(WireCount(net))},
                                {"Segments", static_cast<int>(net.Segments.size())}});
  for (const DanglingEnd& end : nets.DanglingEnds)
    ends.push_back(Json::Object{{"Wire", static_cast<int>(end.Wire)},
                                {"Point", static_cast<int>(end.Point)},
                                {"At", Json::Point(end.At)}});
  return Json::Object{{"Zoom", kNetZoom},
                      {"Nets", std::move(list)},
                      {"UnconnectedPins", PinsJson(nets.UnconnectedPins)},
                      {"DanglingEnds", std::move(ends)}};
}

int Run(const Args& args, Output& output) {
  // ReadRenderInput needs somewhere to put view settings; nothing below reads them, so a library's
  // stored zoom has no effect on the nets.
  ViewSettings settings;
  const ModelRecord model = ReadRenderInput(args.Positionals[0], args.Value("model"), settings);
  // Has to exist before the text measure is made, since the screen's DPI comes from it.
  GuiSession gui;
  const Page page = ReadModelPage(model, kNetZoom, MakeTextMeasure(gui.LogicalDpiY()));
  // Passes the page's own zoom, because the laid-out wire points are in pixels at that zoom.
  const PageNets nets = FindNets(page.Data.Components, page.Data.Wires, page.Zoom);
  if (args.Has("json"))
    output.Out << NetsJson(nets) << "\n";
  else
    output.Out << NetsText(nets, page.Data.Components, page.Zoom);
  return kExitOk;
}

}  // namespace

const Command& ModelNetsCommand() {
  static const Command command{
      {"model", "nets"},
      "FILE.mod [--json] | LIB.mtr --model NAME [--json]",
      "the page's nets: what each wire joins",
      "Prints the nets of the model's page, one per line: its name (the port on it, else N1,\n"
      "N2 ...), \"(bus)\" for a bus, its pins as REFERENCE.PIN (the component's reference or\n"
      "name, the pin's name or #number) and its count of wires. Wires join where an end of one\n"
      "lies on another (a crossing does not join), pins join the wires they lie on and pins\n"
      "at the same point; a bus never joins a plain wire. Then the pins on no wire and the\n"
      "wire ends that meet nothing, at their grid place.\n"
      "  --model NAME  the model of that name in the library LIB.mtr\n"
      "  --json        the same as JSON: Zoom, Nets (Name, NamedByPort, IsBus, Pins\n"
      "                (Component, Reference, Pin, Name), Wires, Segments), UnconnectedPins,\n"
      "                DanglingEnds (Wire, Point, At in sheet pixels at Zoom)\n",
      {"model"},
      {"json"},
      1,
      1,
      &Run};
  return command;
}

}  // namespace kalvaro::cli
