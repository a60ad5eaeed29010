#include "publish/site/site_nets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/files/file_bytes.h"
#include "model/nets/net_fixtures.h"
#include "publish/publish_source.h"
#include "publish/site/library_site.h"
#include "support/temp_folder.h"

namespace kalvaro {
namespace {

using testing::BusWire;
using testing::ComponentWithPins;
using testing::PlainWire;

// At zoom 5 a grid unit is one pixel: pin ends and wire points read alike below.
constexpr std::int32_t kUnitZoom = 5;
constexpr std::int32_t kInPortKind = -11;

const std::string kLayerStart = "<g class=\"nets\" role=\"listbox\" aria-label=\"Nets\">";

// A gate with an input pin at its origin and an output pin (a bus pin when bus) 40 to the
// right.
PlacedComponent Gate(UnitPoint at, bool bus = false) {
  return ComponentWithPins(at, {{{0, 0}, "A"}, {{40, 0}, "Y", bus ? 4 : 0}}, 102,
                           {{"U1", true, {}}});
}

std::string Option(bool first, const std::string& label, const std::string& wires,
                   const std::string& pins) {
  std::string option = std::string("<g role=\"option\" tabindex=\"") + (first ? "0" : "-1") +
                       "\" aria-label=\"" + label + "\"><path d=\"" + wires + "\"/>";
  if (!pins.empty()) option += "<path class=\"pins\" d=\"" + pins + "\"/>";
  return option + "</g>";
}

// The layer as the drawing takes it: the drawing's origin is taken off every point, each
// net's segments come as one path (a wire's segments joined, level and upright ones by the
// coordinate that changes) with a dot at each pin, and each is named with its counts.
TEST(SiteNetLayer, DrawsEachWiredNetAsOneNamedOption) {
  struct Case {
    const char* Name;
    std::vector<PlacedComponent> Components;
    std::vector<Wire> Wires;
    QPoint Origin;
    std::string Layer;  // without the list box around the options; empty for no layer
  };
  const std::vector<Case> cases = {
      {"a bent wire between two pins, drawn from an origin off the sheet's",
       {Gate({0, 0}), Gate({100, 30})},
       {PlainWire({{40, 0}, {70, 0}, {70, 30}, {100, 30}})},
       {10, -5},
       Option(true, "Net N1: 2 pins, 1 wire", "M30 5H60V35H90", "M30 5h0M90 35h0")},
      {"a T of two wires named by its port, whose name is escaped; a slanted wire alone",
       {ComponentWithPins({0, 0}, {{{0, 0}, "P"}}, kInPortKind, {{"<A&B>", true, {}}})},
       {PlainWire({{200, 0}, {230, 20}}), PlainWire({{0, 0}, {60, 0}}),
        PlainWire({{30, 40}, {30, 0}})},
       {0, 0},
       Option(true, "Net N1: no pins, 1 wire", "M200 0L230 20", "") +
           Option(false, "Net &lt;A&amp;B&gt;: 1 pin, 2 wires", "M0 0H60M30 40V0", "M0 0h0")},
      {"a bus, and pins joined only to each other left out",
       {Gate({0, 0}, true), Gate({300, 0}), Gate({340, 0})},
       {BusWire({{40, 0}, {40, 50}})},
       {0, 0},
       Option(true, "Bus N1: 1 pin, 1 wire", "M40 0V50", "M40 0h0")},
      {"no wires", {Gate({0, 0}), Gate({40, 0})}, {}, {0, 0}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Page page;
    page.Zoom = kUnitZoom;
    page.Data.Components = c.Components;
    page.Data.Wires = c.Wires;
    EXPECT_EQ(NetLayer(page, c.Origin), c.Layer.empty() ? "" : kLayerStart + c.Layer + "</g>");
  }
}

using Points = std::vector<std::pair<long, long>>;

// The runs of a path as NetLayer writes it (M, L, H, V and h with whole numbers), each as its
// points.
std::vector<Points> Runs(const std::string& d) {
  std::vector<Points> runs;
  std::istringstream in(d);
  char command = 0;
  while (in >> command) {
    long x = 0;
    long y = 0;
    if (command == 'M') {
      in >> x >> y;
      runs.push_back({{x, y}});
      continue;
    }
    if (runs.empty()) break;
    auto [atX, atY] = runs.back().back();
    if (command == 'L')
      in >> atX >> atY;
    else if (command == 'H')
      in >> atX;
    else if (command == 'V')
      in >> atY;
    else if (command == 'h' && in >> x)
      atX += x;
    runs.back().emplace_back(atX, atY);
  }
  return runs;
}

// What the drawing of a page paints as lines: every polyline's points.
std::vector<Points> PaintedLines(const std::string& page) {
  static const std::regex kPolyline(R"re(<polyline [^>]*points="([^"]*)")re");
  std::vector<Points> lines;
  for (std::sregex_iterator it(page.begin(), page.end(), kPolyline), end; it != end; ++it) {
    std::istringstream in((*it)[1].str());
    Points points;
    long x = 0;
    long y = 0;
    char comma = 0;
    while (in >> x >> comma >> y)
      points.emplace_back(x, y);
    lines.push_back(std::move(points));
  }
  return lines;
}

// Whether the point lies on the edge of the part area whose title starts with reference.
bool OnTheEdgeOf(const std::string& page, const std::string& reference, std::pair<long, long> at) {
  static const std::regex kArea(
      R"re(<rect class="hit" id="c\d+" x="(-?\d+)" y="(-?\d+)" width="(\d+)" height="(\d+)"><title>([^<]*)<)re");
  for (std::sregex_iterator it(page.begin(), page.end(), kArea), end; it != end; ++it) {
    const std::smatch& area = *it;
    if (!area[5].str().starts_with(reference + " ")) continue;
    const long left = std::stol(area[1]);
    const long top = std::stol(area[2]);
    const long right = left + std::stol(area[3]);
    const long bottom = top + std::stol(area[4]);
    const auto [x, y] = at;
    const bool inside = x >= left && x <= right && y >= top && y <= bottom;
    if (inside && (x == left || x == right || y == top || y == bottom)) return true;
  }
  return false;
}

// The paths of the net option so named: its wires and its pin dots.
struct NetPaths {
  std::string Wires;
  std::string Pins;
};

std::optional<NetPaths> NetOption(const std::string& page, const std::string& label) {
  static const std::regex kPaths(
      R"re(<path d="([^"]*)"/>(?:<path class="pins" d="([^"]*)"/>)?</g>)re");
  const std::string named = "role=\"option\" tabindex=\"-1\" aria-label=\"" + label + "\">";
  const std::size_t at = page.find(named);
  std::smatch paths;
  if (at == std::string::npos ||
      !std::regex_search(page.begin() + static_cast<std::ptrdiff_t>(at + named.size()), page.end(),
                         paths, kPaths, std::regex_constants::match_continuous))
    return std::nullopt;
  return NetPaths{paths[1], paths[2]};
}

// The demo's pages name their nets as kalvaro-cli model nets lists them, and draw them where
// the drawing paints them: each run of a net's path is a wire the drawing paints, and its pin
// dots lie at wire ends on the edges of the parts the pins belong to.
TEST(SiteNetLayer, TheDemoPagesCarryTheirNetsOverTheirWires) {
  struct Case {
    const char* Model;
    std::string Label;
    std::size_t Wires;
    std::vector<std::string> PinsOn;  // the part of each pin, in the net's order
  };
  const std::vector<Case> cases = {
      {"Top", "Net CLKG: 2 pins, 2 wires", 2, {"U2", "CNT1"}},
      {"Counter4", "Net N1: 2 pins, 1 wire", 1, {"U1", "FF0"}},
  };
  testing::TempFolder folder;
  SilentProgress progress;
  WriteLibrarySite(ReadPublishSource(KALVARO_DEMO_LIBRARY), (folder / "site").string(), progress);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Model);
    const std::string page =
        ReadWholeFile(folder / "site/models" / (std::string(c.Model) + ".html"));
    const std::optional<NetPaths> net = NetOption(page, c.Label);
    ASSERT_TRUE(net.has_value()) << "no option " << c.Label;
    const std::vector<Points> wires = Runs(net->Wires);
    const std::vector<Points> painted = PaintedLines(page);
    EXPECT_EQ(wires.size(), c.Wires);
    for (const Points& wire : wires)
      EXPECT_NE(std::find(painted.begin(), painted.end(), wire), painted.end())
          << "a run that the drawing does not paint, from " << wire.front().first << ", "
          << wire.front().second;
    const std::vector<Points> pins = Runs(net->Pins);
    ASSERT_EQ(pins.size(), c.PinsOn.size());
    for (std::size_t i = 0; i < pins.size(); ++i) {
      const std::pair<long, long> pin = pins[i].front();
      EXPECT_TRUE(OnTheEdgeOf(page, c.PinsOn[i], pin)) << "pin " << i << " off " << c.PinsOn[i];
      EXPECT_TRUE(std::any_of(
          wires.begin(), wires.end(),
          [&](const Points& wire) { return wire.front() == pin || wire.back() == pin; }))
          << "pin " << i << " at no wire end";
    }
  }
}

}  // namespace
}  // namespace kalvaro
