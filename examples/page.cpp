/*
 * Collects the symbols and wires of a schematic page and turns them into the part table, port
 * table and schematic lines of a model file. Place and Wire record what is drawn, and WriteTo
 * later derives the rest from those records. Connections are never stated separately: they follow
 * from equal coordinates, so the pin positions PlacedSpec hands out for drawing wires are computed
 * again in the same way when nets are numbered. Symbols are held by address and must outlive the
 * page and its PlacedSpec values.
 */
#include "page.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "support/model_file_builder.h"

namespace kalvaro::demo {
namespace {

std::string Num(int value) {
  return std::to_string(value);
}
std::string Flag(bool value) {
  return value ? "1" : "0";
}

// Sizes round up to whole grid steps, as the viewer mirrors about them.
int GridCeil(int units) {
  // A size of 33 gives 37 / 5 * 5 = 35, and 35 stays 35. This holds for sizes of zero or more.
  return (units + 4) / 5 * 5;
}

using PointKey = std::pair<int, int>;
PointKey Key(Pt point) {
  return {point.X, point.Y};
}

// Points joined by a wire share a net.
class Nets {
 public:
  // A new point gets the next free index and starts as its own root, while a known point keeps its
  // index. Index_ and Parent_ therefore grow together.
  int Node(Pt point) {
    auto [it, added] = Index_.emplace(Key(point), static_cast<int>(Parent_.size()));
    if (added) Parent_.push_back(it->second);
    return it->second;
  }
  // The right side of an assignment is evaluated first, so any growth of Parent_ through Node(b)
  // is over before the left side takes a reference into the vector. Joining a point to itself
  // changes nothing.
  void Join(Pt a, Pt b) { Parent_[Root(Node(a))] = Root(Node(b)); }
  int Root(int node) {
    // Each step links the node to its grandparent and moves there, which shortens the path for
    // later lookups. With 0 under 1 and 1 under the root 2, a lookup of 0 links it straight to 2.
    while (Parent_[node] != node)
      node = Parent_[node] = Parent_[Parent_[node]];
    return node;
  }
  const std::map<PointKey, int>& Nodes() const { return Index_; }

 private:
  std::map<PointKey, int> Index_;
  std::vector<int> Parent_;
};

// A part is known by its first shown text (switches keep their state in a hidden text 0).
std::string PartName(const std::vector<ValueSpec>& values) {
  for (const ValueSpec& value : values) {
    if (value.Shown) return value.Text;
  }
  // With nothing shown the first hidden text serves as the name, and a part without texts gets an
  // empty one.
  return values.empty() ? std::string() : values.front().Text;
}

}  // namespace

PlacedSpec::PlacedSpec(const SymbolSpec& symbol, Pt at, OrientSpec orient)
    : Symbol_(&symbol), At_(at), Orient_(orient) {}

// Mirroring comes before the swap because it uses the width and height of the unturned symbol. In
// a symbol 60 wide, {10, 30} with MirrorX and Swap becomes {50, 30} and then {30, 50}; swapping
// first would mirror the wrong coordinate.
Pt PlacedSpec::Orient(Pt point) const {
  if (Orient_.MirrorY) point.Y = std::abs(point.Y - GridCeil(Symbol_->Height()));
  if (Orient_.MirrorX) point.X = std::abs(point.X - GridCeil(Symbol_->Width()));
  if (Orient_.Swap) std::swap(point.X, point.Y);
  return point;
}

// The flip-flop symbol has CLK at {10, 25}, so a copy placed unturned at {140, 80} has that pin at
// {150, 105}.
Pt PlacedSpec::Pin(const std::string& name) const {
  const Pt local = Orient(Symbol_->PinPoint(name));
  return {At_.X + local.X, At_.Y + local.Y};
}

Page::Page(int sheetWidth, int sheetHeight, std::int32_t textColour, std::string textMode)
    : SheetWidth_(sheetWidth),
      SheetHeight_(sheetHeight),
      TextColour_(textColour),
      TextMode_(std::move(textMode)) {}

PlacedSpec Page::Place(const SymbolSpec& symbol, int kindCode, Pt at, std::vector<ValueSpec> values,
                       OrientSpec orient) {
  if (at.X % 5 != 0 || at.Y % 5 != 0)
    throw std::invalid_argument(symbol.Name() + " placed off the grid");
  // Symbols with equal descriptions share one symbol line. The index found here is what
  // ComponentLine writes, so SymbolLines_ may be appended to but not reordered.
  const std::string description = symbol.Description();
  int index = 0;
  while (index < static_cast<int>(SymbolLines_.size()) && SymbolLines_[index] != description)
    ++index;
  if (index == static_cast<int>(SymbolLines_.size())) SymbolLines_.push_back(description);
  Components_.push_back({&symbol, kindCode, at, orient, std::move(values), index});
  return PlacedSpec(symbol, at, orient);
}

void Page::Wire(std::vector<Pt> points, bool thick) {
  for (const Pt& point : points) {
    if (point.X % 5 != 0 || point.Y % 5 != 0)
      throw std::invalid_argument("wire point off the grid");
  }
  Wires_.push_back({std::move(points), thick});
}

std::string Page::ComponentLine(const ComponentSpec& component) const {
  // The box is written as left, top, bottom, right: a 60 by 40 symbol at {140, 80} gives
  // 140,80,120,200. A swapped part exchanges its width and height first.
  int width = component.Symbol->Width();
  int height = component.Symbol->Height();
  if (component.Orient.Swap) std::swap(width, height);
  std::string values = Num(static_cast<int>(component.Values.size()));
  for (const ValueSpec& value : component.Values)
    values += "," + Flag(value.Shown) + "," + value.Text + "," + Num(value.X) + "," + Num(value.Y);
  return Num(component.SymbolIndex) + ";" + Num(component.Kind) + ";" + Num(component.At.X) + "," +
         Num(component.At.Y) + "," + Num(component.At.Y + height) + "," +
         Num(component.At.X + width) + ";" + Flag(component.Orient.MirrorX) + "," +
         Flag(component.Orient.MirrorY) + "," + Flag(component.Orient.Swap) + ";" + values + ";";
}

std::vector<std::string> Page::SchematicLines() const {
  // The header holds the last index of each list, not its length, so an empty list is written as
  // -1.
  const int lastComponent = static_cast<int>(Components_.size()) - 1;
  const int lastWire = static_cast<int>(Wires_.size()) - 1;
  // Wire points are stored at scale 5, one unit per pixel, as the editor saves at zoom 5.
  std::vector<std::string> lines{"5," + Num(lastComponent) + "," + Num(lastWire) + ",0," +
                                 Num(TextColour_) + ",0," + Num(SheetWidth_) + "," +
                                 Num(SheetHeight_) + ",0,0,0,0,0,0,0,0," + TextMode_};
  for (const ComponentSpec& component : Components_)
    lines.push_back(ComponentLine(component));
  for (const WireSpec& wire : Wires_) {
    // A wire line opens with its last point index, then 0 for a thick wire or 1 for a thin one: a
    // two-point bus starts with "1;0;".
    std::string line =
        Num(static_cast<int>(wire.Points.size()) - 1) + ";" + (wire.Thick ? "0" : "1") + ";";
    for (const Pt& point : wire.Points)
      line += Num(point.X) + "," + Num(point.Y) + ";";
    lines.push_back(line);
  }
  lines.insert(lines.end(), SymbolLines_.begin(), SymbolLines_.end());
  return lines;
}

std::map<std::pair<int, int>, int> Page::NetNumbers() const {
  Nets nets;
  for (const WireSpec& wire : Wires_) {
    for (std::size_t i = 1; i < wire.Points.size(); ++i)
      nets.Join(wire.Points[i - 1], wire.Points[i]);
  }
  // Junctions and bus entries tie their pins together.
  for (const ComponentSpec& component : Components_) {
    // Registering the pins gives an unwired pin a net of its own, and lets the lookup in
    // WriteParts find it.
    const PlacedSpec placed(*component.Symbol, component.At, component.Orient);
    const auto& names = component.Symbol->PinNames();
    for (const std::string& name : names)
      nets.Node(placed.Pin(name));
    if (component.Kind == kind::kJunction) {
      for (const std::string& name : names)
        nets.Join(placed.Pin(names.front()), placed.Pin(name));
    }
  }
  std::map<int, int> numberOfRoot;
  std::map<PointKey, int> numbers;
  // The map runs by X and then Y, and a net takes the next number, from 1, when its first point
  // comes up. Numbers thus do not depend on the order of drawing. If {0, 0} and {5, 0} are joined
  // and {0, 5} is alone, the three points get 1, 1 and 2.
  for (const auto& [key, node] : nets.Nodes()) {
    const int root = nets.Root(node);
    auto [it, added] = numberOfRoot.emplace(root, static_cast<int>(numberOfRoot.size()) + 1);
    numbers[key] = it->second;
  }
  return numbers;
}

void Page::WriteParts(testing::ModelFileBuilder& model) const {
  const auto nets = NetNumbers();
  for (const ComponentSpec& component : Components_) {
    // The upper bound also keeps the code within the 8-bit cast below.
    if (component.Kind <= 0 || component.Kind > 255) continue;  // drawings, ports, sub-models
    const PlacedSpec placed(*component.Symbol, component.At, component.Orient);
    std::vector<std::int32_t> pins;
    for (const std::string& name : component.Symbol->PinNames())
      pins.push_back(nets.at(Key(placed.Pin(name))));
    std::vector<double> reals;
    std::vector<bool> flags;
    if (component.Kind == kind::kDelay) reals = {5.0};  // nanoseconds
    // This relies on the numeric order of the kind codes: a code added between these two gets the
    // flag as well.
    if (component.Kind >= kind::kToggleSwitch && component.Kind <= kind::kSelector)
      flags = {true};  // shown on the panel
    model.Part(PartName(component.Values), static_cast<std::uint8_t>(component.Kind), pins, reals,
               flags);
  }
}

void Page::WritePorts(testing::ModelFileBuilder& model) const {
  for (const ComponentSpec& component : Components_) {
    // Ports are the five consecutive codes ending at kOutPort, and the table stores them negated.
    // A port needs at least one text, since at(0) throws without it.
    if (component.Kind > kind::kOutPort || component.Kind < kind::kOutPort - 4) continue;
    const auto portKind = static_cast<std::uint8_t>(-component.Kind);
    const std::string& name = component.Values.at(0).Text;
    const auto range = name.find("=[");
    if (range == std::string::npos) {
      model.Port(name, portKind);
      continue;
    }
    // "CNT=[0..3]": one port per index, as the block symbol joins them again.
    const std::string stem = name.substr(0, range);
    // std::stoi stops at the first character that is not part of the number, so "0..3]" reads as 0
    // and "3]" as 3. Both ends are included, giving CNT0 to CNT3.
    const int first = std::stoi(name.substr(range + 2));
    const int last = std::stoi(name.substr(name.find("..") + 2));
    for (int index = first; index <= last; ++index)
      model.Port(stem + Num(index), portKind);
  }
}

void Page::WriteTo(testing::ModelFileBuilder& model) const {
  WriteParts(model);
  WritePorts(model);
  for (std::string& line : SchematicLines())
    model.Schematic(std::move(line));
}

std::vector<ValueSpec> NoteTexts(const std::string& text, int red, int green, int blue) {
  // The text comes first and is shown; the hidden ones after it carry the colour as decimal red,
  // green and blue, in that order.
  return {{text, 0, 0},
          {std::to_string(red), 0, 0, false},
          {std::to_string(green), 0, 0, false},
          {std::to_string(blue), 0, 0, false}};
}

std::vector<Pt> Route(Pt from, Pt to) {
  if (from.X == to.X || from.Y == to.Y) return {from, to};
  // The bend lies level with the start: {10, 20} to {40, 60} turns at {40, 20}.
  return {from, {to.X, from.Y}, to};
}

std::vector<Pt> RouteVia(Pt from, int x, Pt to) {
  // Runs across, then up or down at x, then across again. The x must be a multiple of 5 for
  // Page::Wire to accept the route.
  return {from, {x, from.Y}, {x, to.Y}, to};
}

std::vector<Pt> RouteViaY(Pt from, int y, Pt to) {
  // The same with the axes exchanged: {10, 20} to {40, 90} through y = 50 turns at {10, 50} and
  // {40, 50}.
  return {from, {from.X, y}, {to.X, y}, to};
}

}  // namespace kalvaro::demo
