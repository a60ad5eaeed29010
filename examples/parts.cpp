/*
 * Draws the demo symbols as ordered element lists and hands out references to objects that stay
 * alive until the program ends. Shape helpers build the gates and ports from a few parameters; the
 * other parts are put together in place. A function-local static builds its symbol on the first
 * call, while Frame fills a map with one entry per size and style. The order of the Add and AddPin
 * calls matters twice: later elements are drawn over earlier ones, and the viewer finds moving
 * parts by element number.
 */
#include "parts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kalvaro::demo::parts {
namespace {

constexpr std::int32_t kAndFill = Rgb(255, 250, 205);
constexpr std::int32_t kOrFill = Rgb(220, 235, 255);
constexpr std::int32_t kXorFill = Rgb(225, 250, 225);
constexpr std::int32_t kNotFill = Rgb(255, 228, 225);

PinSpec In(const std::string& name) {
  return {.Name = name, .Type = PinType::Input};
}
PinSpec Out(const std::string& name, bool inverted = false) {
  return {.Name = name, .Type = PinType::Output, .Inverted = inverted};
}

// Degrees run counter-clockwise from the right as seen on the page; y grows downwards, so the sine
// is subtracted. With centre (30, 30) and radii 14, 90 degrees gives (30, 16) and 0 degrees gives
// (44, 30).
Pt OnEllipse(double cx, double cy, double rx, double ry, double degrees) {
  const double radians = degrees * std::numbers::pi / 180.0;
  return {static_cast<int>(std::lround(cx + rx * std::cos(radians))),
          static_cast<int>(std::lround(cy - ry * std::sin(radians)))};
}

SymbolSpec GateSymbol(const std::string& name, int kindCode) {
  SymbolSpec symbol(name, 60, 40);
  symbol.Skipped(std::to_string(kindCode) + ",1," + name, "0,0");
  return symbol;
}

// A flat back, a half-round front: the fill first, then the outline over it.
SymbolSpec AndShape(const std::string& name, int kindCode, int inputs, bool inverted) {
  SymbolSpec symbol = GateSymbol(name, kindCode);
  // The fill is a circle about (30, 20) plus a rectangle that squares off its left half. Both lack
  // an outline, so no line shows where they meet at x 30. The polyline stays open on the right,
  // and the arc closes it from (30, 40) through (50, 20) to (30, 0).
  symbol.Add(Ellipse({10, 0}, {50, 40}, Flat(kAndFill)))
      .Add(Rectangle({10, 0}, {30, 40}, Flat(kAndFill)))
      .Add(Polyline({{30, 0}, {10, 0}, {10, 40}, {30, 40}}, kBlack))
      .Add(Arc({10, 0}, {50, 40}, {30, 40}, {30, 0}, kBlack))
      .AddPin({0, 10}, {10, 10}, In("A"));
  // Names follow the position from top to bottom, so the pin at y 30 is C with three inputs and B
  // otherwise.
  if (inputs == 3) symbol.AddPin({0, 20}, {10, 20}, In("B"));
  symbol.AddPin({0, 30}, {10, 30}, In(inputs == 3 ? "C" : "B"))
      .AddPin({60, 20}, {50, 20}, Out("Y", inverted));
  return symbol;
}

// The OR body: a shallow concave back (centre (10, 20)) and two front arcs meeting at the tip
// (50, 20), one of the ellipse about (10, 40), one of the ellipse about (10, 0).
std::vector<Pt> OrOutline() {
  std::vector<Pt> points;
  // The upper front, from (10, 0) to the tip: at 30 degrees x is 10 + 46 * 0.866 = 49.8, rounded
  // to 50, and y is 40 - 40 * 0.5 = 20.
  for (int step = 0; step <= 6; ++step)
    points.push_back(OnEllipse(10, 40, 46, 40, 90 - 10 * step));
  // The lower front, from the tip to (10, 40). The tip is listed a second time, which adds an edge
  // of no length.
  for (int step = 0; step <= 6; ++step)
    points.push_back(OnEllipse(10, 0, 46, 40, -30 - 10 * step));
  // The back, from bottom to top, deepest at (18, 20) in step 4. Steps 0 and 8 would repeat (10,
  // 40) and (10, 0), which the front arcs already gave.
  for (int step = 1; step < 8; ++step)
    points.push_back(OnEllipse(10, 20, 8, 20, -90 + 22.5 * step));
  return points;
}

SymbolSpec OrShape(const std::string& name, int kindCode, bool exclusive, bool inverted) {
  SymbolSpec symbol = GateSymbol(name, kindCode);
  // The outline arcs use the ellipses of OrOutline written as boxes: centre (10, 40) with radii 46
  // and 40 is (-36, 0) to (56, 80). Change both together, or the lines leave the edge of the fill.
  symbol.Add(Polygon(OrOutline(), Flat(exclusive ? kXorFill : kOrFill)))
      .Add(Arc({2, 0}, {18, 40}, {10, 40}, {10, 0}, kBlack))
      .Add(Arc({-36, 0}, {56, 80}, {50, 20}, {10, 0}, kBlack))
      .Add(Arc({-36, -40}, {56, 40}, {10, 40}, {50, 20}, kBlack));
  if (exclusive) symbol.Add(Arc({-3, 0}, {13, 40}, {5, 40}, {5, 0}, kBlack));
  // The inputs end on the curved back, which at y 10 and 30 stands at x 10 + 8 * 0.866 = 16.9,
  // hence 17.
  symbol.AddPin({0, 10}, {17, 10}, In("A"))
      .AddPin({0, 30}, {17, 30}, In("B"))
      .AddPin({60, 20}, {50, 20}, Out("Y", inverted));
  return symbol;
}

SymbolSpec Triangle(const std::string& name, int kindCode, bool inverted) {
  SymbolSpec symbol(name, 50, 20);
  symbol.Skipped(std::to_string(kindCode) + ",1," + name, "0,0")
      .Add(Polygon({{10, 0}, {10, 20}, {40, 10}}, {kNotFill, kBlack}))
      .AddPin({0, 10}, {10, 10}, In("A"))
      .AddPin({50, 10}, {40, 10}, Out("Y", inverted));
  return symbol;
}

SymbolSpec PortShape(const std::string& name, const std::vector<Pt>& outline, std::int32_t fill,
                     Pt outer, Pt inner, const PinSpec& pin) {
  // The width must take in both pin and outline: for InPort the pin's 30 passes the outline's 25,
  // for OutPort the outline's 30 decides. The height is fixed, so outlines must stay within y 0 to
  // 10.
  int width = outer.X;
  for (const Pt& point : outline)
    width = std::max(width, point.X);
  SymbolSpec symbol(name, width, 10);
  symbol.Skipped("0,1," + name, "0,0").Add(Polygon(outline, {fill, kBlack}));
  symbol.AddPin(outer, inner, pin);
  return symbol;
}

}  // namespace

// Page keeps a pointer to the symbol, which the static object outlives. The literal kind codes
// equal the constants in page.h, and Place takes the code again as its own argument, so a changed
// code has to be changed in both places.
const SymbolSpec& And2() {
  static const SymbolSpec symbol = AndShape("AND2", 102, 2, false);
  return symbol;
}

const SymbolSpec& Nand2() {
  static const SymbolSpec symbol = AndShape("NAND2", 105, 2, true);
  return symbol;
}

const SymbolSpec& Nand3() {
  static const SymbolSpec symbol = AndShape("NAND3", 105, 3, true);
  return symbol;
}

const SymbolSpec& Or2() {
  static const SymbolSpec symbol = OrShape("OR2", 103, false, false);
  return symbol;
}

const SymbolSpec& Nor2() {
  static const SymbolSpec symbol = OrShape("NOR2", 106, false, true);
  return symbol;
}

const SymbolSpec& Xor2() {
  static const SymbolSpec symbol = OrShape("XOR2", 104, true, false);
  return symbol;
}

const SymbolSpec& Not() {
  static const SymbolSpec symbol = Triangle("NOT", 108, true);
  return symbol;
}

const SymbolSpec& Buffer() {
  static const SymbolSpec symbol = Triangle("BUF", 187, false);
  return symbol;
}

const SymbolSpec& Delay() {
  static const SymbolSpec symbol = [] {
    SymbolSpec delay("DELAY", 60, 20);
    delay.Skipped("155,1,DELAY", "0,0")
        .Add(Rectangle({10, 0}, {50, 20}, {kSilver, kBlack, FillPattern::ForwardDiagonal}))
        .Add(Rectangle({15, 4}, {45, 16}, {kWhite, kBlack}))
        .Add(Polyline({{18, 13}, {30, 13}, {30, 7}, {42, 7}}, kNavy))
        .Add(Polyline({{18, 7}, {22, 7}, {22, 13}}, kGrey, Wire::Dot))
        .AddPin({0, 10}, {10, 10}, In("A"))
        .AddPin({60, 10}, {50, 10}, Out("Y"));
    return delay;
  }();
  return symbol;
}

const SymbolSpec& InPort() {
  // The pin type is seen from the page: an input port drives its net, so its pin is an Output, and
  // OutPort's pin is an Input.
  static const SymbolSpec symbol =
      PortShape("IN", {{0, 0}, {20, 0}, {25, 5}, {20, 10}, {0, 10}}, Rgb(200, 255, 200), {30, 5},
                {25, 5}, {.Name = "P", .Type = PinType::Output, .Port = true});
  return symbol;
}

const SymbolSpec& OutPort() {
  static const SymbolSpec symbol =
      PortShape("OUT", {{5, 0}, {25, 0}, {30, 5}, {25, 10}, {5, 10}}, Rgb(255, 220, 200), {0, 5},
                {5, 5}, {.Name = "P", .Type = PinType::Input, .Port = true});
  return symbol;
}

const SymbolSpec& BidirPort() {
  static const SymbolSpec symbol = PortShape(
      "BIDIR", {{5, 5}, {10, 0}, {30, 0}, {35, 5}, {30, 10}, {10, 10}}, Rgb(230, 220, 255), {0, 5},
      {5, 5}, {.Name = "P", .Type = PinType::Bidirectional, .Port = true});
  return symbol;
}

const SymbolSpec& OutBusPort() {
  // Port stays false, unlike on the single-line ports, because a bus pin marked as a port is drawn
  // thin. The range 0 to 3 makes four lines.
  static const SymbolSpec symbol =
      PortShape("OUTBUS", {{10, 0}, {40, 0}, {45, 5}, {40, 10}, {10, 10}}, Rgb(255, 220, 200),
                {0, 5}, {10, 5}, {.Name = "P", .Type = PinType::InputBus, .First = 0, .Last = 3});
  return symbol;
}

const SymbolSpec& BidirBusPort() {
  static const SymbolSpec symbol = PortShape(
      "BIDIRBUS", {{10, 5}, {15, 0}, {45, 0}, {50, 5}, {45, 10}, {15, 10}}, Rgb(230, 220, 255),
      {0, 5}, {10, 5}, {.Name = "P", .Type = PinType::BidirectionalBus, .First = 0, .Last = 3});
  return symbol;
}

const SymbolSpec& TestPoint() {
  static const SymbolSpec symbol = [] {
    SymbolSpec point("TP", 10, 20);
    point.Skipped("0,1,TP", "0,0")
        .Add(Ellipse({0, 0}, {10, 10}, {Rgb(255, 255, 0), kBlack}))
        .Add(Polyline({{2, 2}, {8, 8}}, kBlack))
        .Add(Polyline({{8, 2}, {2, 8}}, kBlack))
        .AddPin({5, 20}, {5, 10}, In("P"));
    return point;
  }();
  return symbol;
}

const SymbolSpec& Junction4() {
  static const SymbolSpec symbol = [] {
    SymbolSpec junction("JUNCTION4", 20, 20);
    // Outer and inner ends coincide, so the pins have no length and the wires meet at one point.
    // The names must differ because AddPin throws on a repeated key.
    for (const char* name : {"W", "E", "N", "S"})
      junction.AddPin({10, 10}, {10, 10}, {.Name = name, .Type = PinType::Bidirectional});
    junction.Add(Ellipse({8, 8}, {12, 12}, {kBlack, kBlack}));
    return junction;
  }();
  return symbol;
}

const SymbolSpec& Junction3() {
  static const SymbolSpec symbol = [] {
    SymbolSpec junction("JUNCTION3", 20, 20);
    for (const char* name : {"W", "E", "S"})
      junction.AddPin({10, 10}, {10, 10}, {.Name = name, .Type = PinType::Bidirectional});
    junction.Add(Ellipse({9, 9}, {11, 11}, {kBlack, kBlack}));
    return junction;
  }();
  return symbol;
}

const SymbolSpec& BusEntry() {
  static const SymbolSpec symbol = [] {
    SymbolSpec entry("BUSENTRY", 10, 10);
    entry.AddPin({0, 0}, {0, 0}, {.Name = "BUS", .Type = PinType::BidirectionalBus, .Last = 3})
        .AddPin({10, 10}, {10, 10}, {.Name = "BIT", .Type = PinType::Bidirectional})
        .Add(Ellipse({-1, -1}, {1, 1}, Flat(kNavy)))
        .Add(Polyline({{0, 0}, {10, 10}}, kBlack));
    return entry;
  }();
  return symbol;
}

const SymbolSpec& NetLabel() {
  static const SymbolSpec symbol = [] {
    SymbolSpec label("NETLABEL", 30, 10);
    label.Add(Polygon({{0, 5}, {5, 0}, {30, 0}, {30, 10}, {5, 10}}, {Rgb(255, 255, 200), kGrey}))
        .Add(PinLabel({5, 5}, {10, 5}, "NET", {.Size = 3, .Weight = 700, .Colour = kNavy}))
        .AddPin({0, 5}, {0, 5}, {.Name = "P", .Type = PinType::Bidirectional});
    return label;
  }();
  return symbol;
}

const SymbolSpec& Note() {
  static const SymbolSpec symbol("NOTE", 5, 5);
  return symbol;
}

const SymbolSpec& Frame(int width, int height, Wire style) {
  // Frames differ by size and style; keep every one asked for alive for the run.
  static std::map<std::tuple<int, int, Wire>, SymbolSpec> frames;
  auto key = std::make_tuple(width, height, style);
  auto found = frames.find(key);
  if (found != frames.end()) return found->second;
  SymbolSpec frame("FRAME", width, height);
  frame.Add(Rectangle({0, 0}, {width, height}, {kWhite, kGrey, FillPattern::Clear, style}));
  // Adding to a std::map does not move the entries it already holds, so references handed out
  // earlier stay valid; a growing vector would break them.
  return frames.emplace(key, std::move(frame)).first->second;
}

// Elements 3 and 4 are the two lever positions; the viewer blacks out the one not taken.
const SymbolSpec& ToggleSwitch() {
  static const SymbolSpec symbol = [] {
    SymbolSpec toggle("TOGGLE", 40, 20);
    // Skipped adds no element, so counting starts at the body: 0 body, 1 pin, 2 fixed contact, 3
    // the lever down towards "0", 4 the lever up towards "1". Anything inserted before the levers
    // shifts their numbers.
    toggle.Skipped("137,1,TOGGLE", "0,0")
        .Add(Rectangle({0, 0}, {30, 20}, {kWhite, kBlack}))
        .AddPin({40, 10}, {30, 10}, Out("Y"))
        .Add(Polyline({{22, 4}, {26, 4}, {26, 10}, {30, 10}}, kBlack))
        .Add(Polyline({{8, 10}, {21, 16}}, kBlack))
        .Add(Polyline({{8, 10}, {22, 5}}, kBlack))
        .Add(Ellipse({6, 8}, {10, 12}, {kBlack, kBlack}))
        .Add(Text({3, 14}, "0", 2, kGrey))
        .Add(Text({3, 1}, "1", 2, kGrey));
    return toggle;
  }();
  return symbol;
}

// Elements 2p and 2p + 1 are the off and on knobs of switch p.
const SymbolSpec& DipSwitch3() {
  static const SymbolSpec symbol = [] {
    SymbolSpec dip("DIP3", 40, 35);
    dip.Skipped("141,1,DIP3", "0,0");
    const PaintSpec knob{kWhite, kBlack, FillPattern::Clear};
    // The knobs come before the body so that their numbers start at 0. Switch 1, at x 20, has
    // element 2 as its off knob at y 14 to 19 and element 3 as its on knob above it, at y 6 to 11.
    for (int x : {10, 20, 30}) {
      dip.Add(Rectangle({x - 2, 14}, {x + 2, 19}, knob))
          .Add(Rectangle({x - 2, 6}, {x + 2, 11}, knob));
    }
    dip.Add(Rectangle({0, 0}, {40, 25}, {Rgb(200, 40, 40), kBlack, FillPattern::Clear}));
    for (int x : {10, 20, 30})
      dip.Add(Rectangle({x - 3, 5}, {x + 3, 20}, {kWhite, kGrey, FillPattern::Clear}));
    dip.Add(Text({1, 1}, "ON", 2, kBlack));
    const char* names[] = {"A", "B", "C"};
    // The pins use the same columns as the knobs, x 10, 20 and 30, so output A belongs to switch
    // 0.
    for (int p = 0; p < 3; ++p)
      dip.AddPin({10 + 10 * p, 35}, {10 + 10 * p, 25}, Out(names[p]));
    return dip;
  }();
  return symbol;
}

// Element 0 the knob, 1 to 16 the position marks, 17 to 32 their labels "0" to "F".
const SymbolSpec& HexSwitch() {
  static const SymbolSpec symbol = [] {
    SymbolSpec hex("HEXSW", 60, 65);
    hex.Skipped("138,1,HEXSW", "0,0")
        .Add(Ellipse({11, 11}, {49, 49}, {kSilver, kBlack, FillPattern::Cross}));
    for (int i = 0; i < 16; ++i) {
      // Positions go clockwise from the top in steps of 22.5 degrees: i = 0 is (30, 16), i = 4 is
      // (44, 30). Mark i is element 1 + i.
      const Pt mark = OnEllipse(30, 30, 14, 14, 90 - 22.5 * i);
      hex.Add(Ellipse({mark.X - 2, mark.Y - 2}, {mark.X + 2, mark.Y + 2}, {kWhite, kBlack}));
    }
    const std::string digits = "0123456789ABCDEF";
    // The labels need a loop of their own because the marks must be numbered without gaps; label i
    // is element 17 + i. Text is placed by its corner, hence the small shift.
    for (int i = 0; i < 16; ++i) {
      const Pt label = OnEllipse(30, 30, 24, 24, 90 - 22.5 * i);
      hex.Add(Text({label.X - 1, label.Y - 2}, digits.substr(i, 1), 2, kNavy, kBlue));
    }
    hex.AddPin({30, 65}, {30, 57},
               {.Name = "D", .Type = PinType::OutputBus, .First = 0, .Last = 3});
    return hex;
  }();
  return symbol;
}

// Element 2 is the digit the viewer writes.
const SymbolSpec& HexDisplay() {
  static const SymbolSpec symbol = [] {
    SymbolSpec display("HEXDISP", 35, 30);
    // Case and screen take numbers 0 and 1, so the digit must be the third element added.
    display.Skipped("139,1,HEXDISP", "0,0")
        .Add(Rectangle({5, 0}, {35, 30}, {Rgb(40, 40, 40), kBlack}))
        .Add(Rectangle({9, 4}, {31, 26}, {Rgb(10, 50, 10), Rgb(10, 50, 10)}))
        .Add(Text({17, 9}, "0", 8, Rgb(120, 255, 120)))
        .AddPin({0, 15}, {5, 15}, {.Name = "D", .Type = PinType::InputBus, .First = 0, .Last = 3});
    return display;
  }();
  return symbol;
}

// Element 2 is the level the viewer writes.
const SymbolSpec& Probe() {
  static const SymbolSpec symbol = [] {
    SymbolSpec probe("PROBE", 50, 20);
    probe.Skipped("146,1,PROBE", "0,0")
        .Add(
            Rectangle({15, 0}, {50, 20}, {Rgb(90, 90, 200), kBlack, FillPattern::BackwardDiagonal}))
        .Add(Rectangle({22, 4}, {43, 16}, {kWhite, kBlack}))
        .Add(Text({30, 6}, "0", 5, kRed))
        .Add(Polygon({{5, 10}, {15, 6}, {15, 14}}, {kGrey, kBlack}))
        .AddPin({0, 10}, {5, 10}, In("IN"));
    return probe;
  }();
  return symbol;
}

// Elements 0 to 3 are the lever on each contact; the viewer keeps the chosen one black.
const SymbolSpec& Selector4() {
  static const SymbolSpec symbol = [] {
    SymbolSpec selector("SEL4", 40, 40);
    selector.Skipped("147,1,SEL4", "0,0");
    // Lever p runs from the pivot (28, 20) to the contact at y 5 + 10 * p, level with input Ip.
    // The levers are added first so that their element numbers equal p.
    for (int y : {5, 15, 25, 35})
      selector.Add(Polyline({{28, 20}, {14, y}}, kBlack));
    selector.Add(Rectangle({6, 0}, {34, 40}, {kWhite, kGrey, FillPattern::Clear, Wire::DashDot}))
        .Add(Ellipse({26, 18}, {30, 22}, {kBlack, kBlack}));
    for (int y : {5, 15, 25, 35})
      selector.Add(Ellipse({10, y - 2}, {14, y + 2}, {kWhite, kBlack}));
    const char* names[] = {"I0", "I1", "I2", "I3"};
    for (int p = 0; p < 4; ++p)
      selector.AddPin({0, 5 + 10 * p}, {10, 5 + 10 * p}, In(names[p]));
    selector.AddPin({40, 20}, {30, 20}, Out("Y"));
    return selector;
  }();
  return symbol;
}

}  // namespace kalvaro::demo::parts
