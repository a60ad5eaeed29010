#include "publish/site/site_nets.h"

#include "model/nets/component_pins.h"
#include "model/nets/net_text.h"
#include "publish/site/html_text.h"

namespace kalvaro {
namespace {

// A point of the drawing: the sheet point less the drawing's origin.
SheetPoint Drawn(SheetPoint at, QPoint origin) {
  return {at.X - origin.x(), at.Y - origin.y()};
}

std::string Pair(SheetPoint at) {
  return std::to_string(at.X) + " " + std::to_string(at.Y);
}

// One path for every segment of the net: a segment that goes on from the one before on the
// same wire adds only its end, and a level or upright one only the coordinate that changes,
// which keeps the nets of a big page small.
std::string WirePath(const Net& net, const std::vector<Wire>& wires, QPoint origin) {
  std::string d;
  const NetSegment* before = nullptr;
  for (const NetSegment& segment : net.Segments) {
    const std::vector<PixelPoint>& points = wires[segment.Wire].LinePoints;
    const PixelPoint& a = points[segment.Segment];
    const PixelPoint& b = points[segment.Segment + 1];
    const SheetPoint from = Drawn({a.X, a.Y}, origin);
    const SheetPoint to = Drawn({b.X, b.Y}, origin);
    const bool goesOn =
        before && before->Wire == segment.Wire && before->Segment + 1 == segment.Segment;
    if (!goesOn) d += "M" + Pair(from);
    if (from.Y == to.Y)
      d += "H" + std::to_string(to.X);
    else if (from.X == to.X)
      d += "V" + std::to_string(to.Y);
    else
      d += "L" + Pair(to);
    before = &segment;
  }
  return d;
}

// A path of no length at each pin, which a round cap draws as a dot.
std::string PinPath(const Net& net, const std::vector<PlacedComponent>& components,
                    std::int32_t zoom, QPoint origin) {
  std::string d;
  for (const NetPin& pin : net.Pins) {
    const PlacedComponent& component = components[pin.Component];
    d += "M" + Pair(Drawn(PinPoint(component, component.Pins[pin.Pin], zoom), origin)) + "h0";
  }
  return d;
}

std::string NetOption(const Net& net, const Page& page, QPoint origin, bool first) {
  std::string option = std::string("<g role=\"option\" tabindex=\"") + (first ? "0" : "-1") +
                       "\" aria-label=\"" + HtmlEscape(DescribeNet(net)) + "\"><path d=\"" +
                       WirePath(net, page.Data.Wires, origin) + "\"/>";
  if (!net.Pins.empty())
    option += "<path class=\"pins\" d=\"" + PinPath(net, page.Data.Components, page.Zoom, origin) +
              "\"/>";
  return option + "</g>";
}

}  // namespace

std::string NetLayer(const Page& page, QPoint origin) {
  const PageNets nets = FindNets(page.Data.Components, page.Data.Wires, page.Zoom);
  std::string layer;
  for (const Net& net : nets.Nets)
    if (!net.Segments.empty()) layer += NetOption(net, page, origin, layer.empty());
  if (layer.empty()) return layer;
  return "<g class=\"nets\" role=\"listbox\" aria-label=\"Nets\">" + layer + "</g>";
}

}  // namespace kalvaro
