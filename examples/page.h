#pragma once

// A model's page as the demo generator builds it: components placed on the 5-unit grid,
// wires between their pins, and from these the schematic text, the part table and the port
// table of the model file.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "symbols.h"

namespace kalvaro::testing {
class ModelFileBuilder;
}

namespace kalvaro::demo {

// Component kind codes the viewer treats specially.
namespace kind {
inline constexpr int kOutPort = -10;
inline constexpr int kInPort = -11;
inline constexpr int kBidirPort = -12;
inline constexpr int kDataPort = -13;
inline constexpr int kNetLabel = -15;  // its label shows its first text
inline constexpr int kNote = -21;      // first text on a box coloured by texts 1 to 3
inline constexpr int kJunction = -1;   // drawn in the wire colour; a dot with four pins
inline constexpr int kBusEntry = -2;   // its slant drawn in the wire colour
inline constexpr int kDrawing = 0;     // frames and title blocks: no part
inline constexpr int kAnd = 102;
inline constexpr int kOr = 103;
inline constexpr int kXor = 104;
inline constexpr int kNand = 105;
inline constexpr int kNor = 106;
inline constexpr int kNot = 108;
inline constexpr int kDelay = 155;
inline constexpr int kBuffer = 187;
inline constexpr int kToggleSwitch = 137;  // lever from text 0
inline constexpr int kHexSwitch = 138;     // position mark from text 0
inline constexpr int kHexDisplay = 139;    // shows text 0
inline constexpr int kDipSwitch = 141;     // levers from the characters of text 1
inline constexpr int kProbe = 146;         // shows text 0
inline constexpr int kSelector = 147;      // contact from text 0
inline constexpr int kSubModel = 600;
inline constexpr int kSubModelAlt = 601;
}  // namespace kind

struct OrientSpec {
  bool MirrorX = false;
  bool MirrorY = false;
  bool Swap = false;
};

struct ValueSpec {
  std::string Text;
  int X = 0;  // relative to the component, description units
  int Y = 0;
  bool Shown = true;
};

// A component on the page; answers where its pins ended up after mirroring and turning.
class PlacedSpec {
 public:
  PlacedSpec(const SymbolSpec& symbol, Pt at, OrientSpec orient);
  Pt Pin(const std::string& name) const;
  Pt At() const { return At_; }

 private:
  Pt Orient(Pt point) const;
  const SymbolSpec* Symbol_;
  Pt At_;
  OrientSpec Orient_;
};

class Page {
 public:
  // textMode is header field 16: "1" texts and values, "2" texts, "3" values.
  Page(int sheetWidth, int sheetHeight, std::int32_t textColour, std::string textMode);

  // The symbol must outlive the page.
  PlacedSpec Place(const SymbolSpec& symbol, int kindCode, Pt at,
                   std::vector<ValueSpec> values = {}, OrientSpec orient = {});
  void Wire(std::vector<Pt> points, bool thick = false);

  // Section 7: header, components, wires, symbol descriptions.
  std::vector<std::string> SchematicLines() const;
  // Adds the schematic, the parts (every component of a gate or special part kind, named by
  // its first text, with the net numbers of its pins) and the ports (every port component,
  // a bus port "X=[a..b]" as the ports Xa to Xb) to the model file.
  void WriteTo(testing::ModelFileBuilder& model) const;

 private:
  struct ComponentSpec {
    const SymbolSpec* Symbol;
    int Kind;
    Pt At;
    OrientSpec Orient;
    std::vector<ValueSpec> Values;
    int SymbolIndex;
  };
  struct WireSpec {
    std::vector<Pt> Points;
    bool Thick;
  };

  std::string ComponentLine(const ComponentSpec& component) const;
  std::map<std::pair<int, int>, int> NetNumbers() const;
  void WriteParts(testing::ModelFileBuilder& model) const;
  void WritePorts(testing::ModelFileBuilder& model) const;

  int SheetWidth_;
  int SheetHeight_;
  std::int32_t TextColour_;
  std::string TextMode_;
  std::vector<ComponentSpec> Components_;
  std::vector<WireSpec> Wires_;
  std::vector<std::string> SymbolLines_;
};

// The texts of a note: the text, then the red, green and blue of its box.
std::vector<ValueSpec> NoteTexts(const std::string& text, int red, int green, int blue);

// Orthogonal routes between two points.
std::vector<Pt> Route(Pt from, Pt to);             // horizontal, then vertical
std::vector<Pt> RouteVia(Pt from, int x, Pt to);   // over, down or up at x, over
std::vector<Pt> RouteViaY(Pt from, int y, Pt to);  // up or down, over at y, down

}  // namespace kalvaro::demo
